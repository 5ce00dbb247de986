/*
 * Fills one achievement row and works out where a tap on it leads. Show stores the achievement and
 * paints the widgets; OnClick later reads that stored achievement, gathers its filters and derives
 * a Destination of mode, song and week. The destination is passed on through shared state, a
 * player preference and LevelController's mode or week, which is written before the mode select is
 * asked to open a sub-screen. Collected achievements and those that are not a BaseAchievement
 * ignore taps.
 */
#include "game/menus/home/achievement_item_controller.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/strings.h"
#include "game/achievements/achievement_second_icon.h"
#include "game/achievements/base_achievement.h"
#include "game/achievements/filters/conditions/game_mode_filter.h"
#include "game/achievements/filters/conditions/song_filter.h"
#include "game/achievements/filters/counting/base_countable_filter.h"
#include "game/achievements/filters/weeks/story_mode_week_filter.h"
#include "game/achievements/filters/weeks/week_filter.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/core/mode_sub_screen.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/rewards/reward_system.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {
namespace {

// The record's filters, then the targets of each counting one among them: one level deep.
std::vector<const BaseAchievementFilter*> GatherFilters(const BaseAchievement& record) {
  std::vector<const BaseAchievementFilter*> gathered;
  for (const engine::Ref<BaseAchievementFilter>& filter : record.Filters())
    if (filter) gathered.push_back(filter.Get());
  // The count is fixed before targets are appended, so the targets are not expanded in turn. The
  // loop uses indices because push_back may reallocate the vector and invalidate iterators.
  const size_t own = gathered.size();
  for (size_t i = 0; i < own; ++i)
    if (const auto* counting = dynamic_cast<const BaseCountableFilter*>(gathered[i]))
      for (const engine::Ref<BaseAchievementFilter>& target : counting->GetTargets())
        if (target) gathered.push_back(target.Get());
  return gathered;
}

// Returns the earliest match, so a record's own filter wins over a counting filter's target. The
// dynamic_cast also accepts classes derived from Filter.
template <class Filter>
const Filter* First(const std::vector<const BaseAchievementFilter*>& filters) {
  for (const BaseAchievementFilter* filter : filters)
    if (const auto* match = dynamic_cast<const Filter*>(filter)) return match;
  return nullptr;
}

// Where a tap leads, and what it needs there.
struct Destination {
  // These defaults stand when no filter says otherwise: the plain free-play list and week 0.
  GameMode mode = GameMode::FreePlay;
  const SongFilter* songFilter = nullptr;
  int week = 0;
};

Destination DestinationOf(const BaseAchievement& record) {
  const std::vector<const BaseAchievementFilter*> filters = GatherFilters(record);
  Destination destination;
  destination.songFilter = First<SongFilter>(filters);
  if (const WeekFilter* week = First<WeekFilter>(filters)) destination.week = week->Week();
  const StoryModeWeekFilter* story = First<StoryModeWeekFilter>(filters);
  if (story) {
    // The story filter's inner week is asked for directly, since GatherFilters unwraps only
    // counting filters. It overrides a separate week filter: with 2 there and 5 here, the
    // destination is week 5.
    if (const WeekFilter* week = story->WeekFilter()) destination.week = week->Week();
    // Provisional: a game-mode filter below replaces it, and one that excludes its mode leads to
    // free play even for a story record.
    destination.mode = GameMode::StoryMode;
  }
  // The first game-mode filter decides alone.
  if (const GameModeFilter* mode = First<GameModeFilter>(filters))
    destination.mode = mode->PlayedInMode() ? mode->Mode() : GameMode::FreePlay;
  return destination;
}

}  // namespace

void AchievementItemController::Describe(engine::TypeBuilder<AchievementItemController>& type) {
  type.Field("txtTitle", &AchievementItemController::txtTitle)
      .Field("icon", &AchievementItemController::icon)
      .Field("secondaryIcon", &AchievementItemController::secondaryIcon)
      .Field("txtContent", &AchievementItemController::txtContent)
      .Field("locked", &AchievementItemController::locked)
      .Field("blur", &AchievementItemController::blur)
      .Field("badge", &AchievementItemController::badge)
      .Field("progressContainer", &AchievementItemController::progressContainer)
      .Field("progress", &AchievementItemController::progress)
      .Field("txtProgressDetail", &AchievementItemController::txtProgressDetail)
      .Field("txtReward", &AchievementItemController::txtReward)
      .Operation("OnClick", &AchievementItemController::OnClick);
}

void AchievementItemController::Show(const std::shared_ptr<IAchievement>& achievement) {
  // Stored before the null check, so a row given null also drops its former achievement and
  // OnClick does nothing.
  shownAchievement_ = achievement;
  if (!achievement) return;
  const bool collected = achievement->Collected();
  if (engine::UiText* title = txtTitle.Get()) title->SetText(achievement->Title());
  if (engine::UiText* content = txtContent.Get()) content->SetText(achievement->Content());
  for (const engine::Ref<engine::GameObject>& overlay : {locked, blur})
    if (engine::GameObject* shown = overlay.Get()) shown->SetActive(!collected);
  if (engine::GameObject* seal = badge.Get()) seal->SetActive(collected);
  if (engine::UiImage* picture = icon.Get()) picture->SetSprite(achievement->Icon());
  ShowProgress(*achievement, collected);
  if (engine::UiImage* second = secondaryIcon.Get())
    ShowSecondaryIcon(*second, *achievement, "Achievement row");
  if (engine::UiText* rewards = txtReward.Get()) rewards->SetText(RewardText(*achievement));
  // Activated last, so the row appears only once its widgets are filled.
  GetGameObject()->SetActive(true);
}

void AchievementItemController::ShowProgress(const IAchievement& achievement, bool collected) {
  const FilterProgress counted = achievement.Progress();
  // Requiring a target above 0 also keeps the division below from dividing by zero.
  const bool visible = !collected && counted.Target() > 0;
  if (engine::GameObject* container = progressContainer.Get()) container->SetActive(visible);
  if (!visible) return;
  // 3 of 10 fills 0.3 of the bar; 12 of 10 gives 1.2, which the clamp brings down to 1.
  const float share = static_cast<float>(counted.Current()) / static_cast<float>(counted.Target());
  if (engine::UiImage* bar = progress.Get()) bar->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
  // The numbers as they are: a count past its target still reads so, over a full bar.
  if (engine::UiText* detail = txtProgressDetail.Get())
    detail->SetText(std::to_string(counted.Current()) + " / " + std::to_string(counted.Target()));
}

std::string AchievementItemController::RewardText(const IAchievement& achievement) {
  if (GameConfig::IS_REWARD_ACHIEVEMENT_ENABLED < 1 || achievement.Rewards().empty()) return {};
  const bool noCustomContent = GameConfig::CUSTOM_MAP_OR_SONG_ENABLE == GameConfig::DISABLE_ALL;
  const bool customSongs = GameConfig::CUSTOM_MAP_OR_SONG_ENABLE == GameConfig::CUSTOM_SONG_ENABLE;
  const TextTranslator& table = *TextTranslator::Instance();
  // The heading is built first but returned only if a reward gets listed. When custom content is
  // disabled and the rewards are all backgrounds or songs, the result is empty rather than a lone
  // heading.
  std::string text = table.GetCurrentLanguageTextByContentDefault("Reward:");
  bool listed = false;
  for (const IReward* reward : RewardsOf(achievement.Rewards())) {
    const RewardType type = reward->Type();
    if (noCustomContent && (type == RewardType::UNLOCK_BACKGROUND || type == RewardType::UNLOCK_MUSIC_SONG))
      continue;
    // The custom-song wording is English only, as the table has no row for it.
    const std::string description =
        customSongs ? engine::Strings::Replace(reward->Description(), "Background", kCustomSongWord)
                    : table.GetCurrentLanguageTextByContentDefault(reward->Description());
    // The line break comes before each entry, so the text has no trailing blank line.
    text += "\n" + description;
    listed = true;
  }
  return listed ? text : std::string();
}

void AchievementItemController::OnClick() {
  const IAchievement* achievement = shownAchievement_.get();
  if (!achievement || achievement->Collected()) return;
  // Filters are read from BaseAchievement, so any other IAchievement has no destination to derive.
  const auto* record = dynamic_cast<const BaseAchievement*>(achievement);
  LevelController* level = LevelController::ins.Get();
  if (!record || !level) return;
  const Destination destination = DestinationOf(*record);
  ModeSelectController* modeSelect = ModeSelectController::ins.Get();

  if (destination.mode == GameMode::FreePlay) {
    std::string subScreen = engine::EnumToName(ModeSubScreen::FreePlay);
    if (const SongFilter* filter = destination.songFilter) {
      const SongPtr song = filter->TargetSong();
      // Leaving here happens before anything is stored or the game mode changes, so a missing song
      // has no effect beyond the log entry.
      if (!song) {
        engine::Log::Error("Achievement " + achievement->Id() + ": its song is not in the song list");
        return;
      }
      // The prefix and the song name replace the plain sub-screen name, so the stored value
      // carries the search with it.
      subScreen = FreePlayController::kSearchPrefix + song->songName;
    }
    // Stored under the mode select's own key, so it opens there also when no mode select is open now.
    engine::PlayerPrefs::SetString(SceneController::SCENE_MODE_SELECT() + SceneController::kSubSceneKeySuffix,
                                   subScreen);
    // The preference and the game mode are both set before OpenSubScreen, so the screen it opens
    // can rely on them.
    level->SetGameMode(GameMode::FreePlay);
    if (modeSelect) modeSelect->OpenSubScreen("");
    return;
  }
  // A destination in any mode other than free play or story is ignored.
  if (destination.mode == GameMode::StoryMode) {
    // A story record without a week filter sets week 0. This is the same field the week-event rows
    // compare against to tell cleared weeks from the current one.
    level->currentWeek = destination.week;
    if (modeSelect) modeSelect->OpenSubScreen(engine::EnumToName(ModeSubScreen::StoryMode));
  }
}

}  // namespace tapline
