/*
 * Turns an authored record into texts, pictures, progress and a verdict on an activity. Title and
 * content go through the language lookup first and the keyword filters second, so placeholders are
 * filled in the text of the chosen language. A verdict is gathered from all filters, and a full
 * match sets the collected flag in the achievement storage under the id. Filters remember the id
 * of the achievement that asked last, so it is written into them again before they are matched or
 * asked for progress.
 */
#include "game/achievements/base_achievement.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "game/achievements/filters/combinators/base_multiple_filter.h"
#include "game/achievements/filters/counting/base_countable_filter.h"
#include "game/achievements/filters_of_kind.h"
#include "game/achievements/game_activities.h"
#include "game/achievements/i_avatar_filter.h"
#include "game/catalogue/song.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/storage/storage_registry.h"

namespace tapline {

std::string BaseAchievement::ContentByLanguage() const {
  if (GameConfig::SETTING_LANGUAGE_ENABLE == 0) return content;
  const int language = SettingsStore::CurrentLanguage();
  // The sign is tested before the cast, since -1 as size_t would become a huge index. With three
  // entries, language 2 reads contents[2] and language 3 falls through to `content`; an entry that
  // exists but is empty is still returned.
  if (language >= 0 && static_cast<size_t>(language) < contents.size()) return contents[language];
  return textInLanguage ? textInLanguage(content) : content;
}

std::vector<const IKeywordFilter*> BaseAchievement::KeyworkFilters() const {
  return FiltersOfKind<IKeywordFilter>(filters);
}

std::string BaseAchievement::FillKeywords(std::string text) const {
  // `KeyworkFilters` is virtual, so a kind that adds a keyword source changes title and content
  // alike.
  return ReplaceKeywordsWith(KeyworkFilters(), std::move(text));
}

std::string BaseAchievement::Title() const {
  return FillKeywords(textInLanguage ? textInLanguage(title) : title);
}

std::string BaseAchievement::Content() const {
  return FillKeywords(ContentByLanguage());
}

FilterProgress BaseAchievement::Progress() const {
  int current = 0, target = 0;
  for (const engine::Ref<BaseAchievementFilter>& ref : filters) {
    BaseAchievementFilter* filter = ref.Get();
    if (!filter) continue;
    filter->SetAchievementId(id);
    const FilterProgress progress = filter->Progress();
    // Filters at 3 of 10 and 1 of 1 add up to 4 of 11; a filter with nothing to count adds 0 to
    // both sums.
    current += progress.Current();
    target += progress.Target();
  }
  return FilterProgress(current, target);
}

bool BaseAchievement::UseAvatarAchievementFilter() const {
  if (!usedSongOrWeekSprite) return false;
  return std::any_of(filters.begin(), filters.end(), [](const engine::Ref<BaseAchievementFilter>& filter) {
    return filter && filter->IsAvatarAchievementFilter();
  });
}

engine::Result<engine::Sprite*> BaseAchievement::SecondaryIcon() const {
  if (!UseAvatarAchievementFilter())
    return engine::Error{"Achievement " + id + " doesn't have any avatar achievement filter"};
  for (const engine::Ref<BaseAchievementFilter>& ref : filters) {
    const BaseAchievementFilter* filter = ref.Get();
    if (!filter || !filter->IsAvatarAchievementFilter()) continue;
    if (const auto* avatar = dynamic_cast<const IAvatarFilter*>(filter)) return avatar->Icon();
    // Counting and multiple filters lend the picture of their own first avatar target.
    if (const auto* counting = dynamic_cast<const BaseCountableFilter*>(filter)) return counting->Icon();
    if (const auto* multiple = dynamic_cast<const BaseMultipleFilter*>(filter)) return multiple->Icon();
    // The first flagged filter decides: when it is none of the kinds above, the result is a
    // success holding null, and later filters are not tried.
    return static_cast<engine::Sprite*>(nullptr);
  }
  return static_cast<engine::Sprite*>(nullptr);
}

bool BaseAchievement::Collected() const {
  return StorageRegistry::Instance().Achievements().IsCollected(id);
}

bool BaseAchievement::AskEveryFilter(const IGameActivity& activity) {
  // Starting from true means that an achievement without filters matches.
  bool matched = true;
  for (const engine::Ref<BaseAchievementFilter>& ref : filters) {
    BaseAchievementFilter* filter = ref.Get();
    if (!filter) {
      engine::Log::Error("Achievement " + id + " has a missing filter; the play does not meet it");
      matched = false;
      continue;
    }
    filter->SetAchievementId(id);
    const std::shared_ptr<IActivityPayload> payload = activity.CreatePayload();
    // `IsMatch` stands left of && so that it runs even when `matched` is already false; swapped, a
    // counting filter behind a failed one would miss the play.
    matched = filter->IsMatch(payload.get()) && matched;
  }
  return matched;
}

bool BaseAchievement::MatchAndCollect(const IGameActivity& activity) {
  if (!AskEveryFilter(activity)) return false;
  StorageRegistry::Instance().Achievements().MarkCollected(id);
  return true;
}

bool BaseAchievement::IsTutorialPlay(const FinishedSongActivity& activity) {
  return activity.MatchRecorder() && activity.MatchRecorder()->songId == Song::TutorialId;
}

void BaseAchievement::Describe(engine::RecordBuilder<BaseAchievement>& r) {
  r.Field("id", &BaseAchievement::id)
      .Field("icon", &BaseAchievement::icon)
      .Field("rewards", &BaseAchievement::rewards)
      .Field("usedSongOrWeekSprite", &BaseAchievement::usedSongOrWeekSprite)
      .Field("title", &BaseAchievement::title)
      .Field("content", &BaseAchievement::content)
      .Field("contents", &BaseAchievement::contents)
      .Field("filters", &BaseAchievement::filters);
}

}  // namespace tapline
