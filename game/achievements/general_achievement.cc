/*
 * Collects achievements from two kinds of activity and builds the mode unlock achievements in
 * code. Each public factory pairs fixed texts with a StoryModeWeekFilter preset and leaves the
 * assembly to ModeUnlock. The results go through the same IsMatch as achievements loaded from
 * assets.
 */
#include "game/achievements/general_achievement.h"

#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "game/achievements/filters/weeks/story_mode_week_filter.h"
#include "game/achievements/game_activities.h"

namespace tapline {

bool GeneralAchievement::IsMatch(const IGameActivity* activity) {
  if (const auto* won = dynamic_cast<const FinishedSongActivity*>(activity)) {
    // A tutorial win ends here with false and never reaches the filters.
    return !IsTutorialPlay(*won) && MatchAndCollect(*won);
  }
  if (const auto* action = dynamic_cast<const ActionEventActivity*>(activity))
    return MatchAndCollect(*action);
  // Other activities, a lost game among them, and a null activity match nothing, since both casts
  // give null.
  return false;
}

// Call the factories once the LevelController has its song list. Their filters fix the unlock week
// when they are built, capped at the last week known at that moment, and a later list does not
// move it.
std::shared_ptr<GeneralAchievement> GeneralAchievement::ModeUnlock(
    const char* id, const char* title, const char* content, std::shared_ptr<StoryModeWeekFilter> filter) {
  auto achievement = std::make_shared<GeneralAchievement>();
  achievement->show = false;
  // The id is separate from the displayed title and content, so those can be reworded without
  // touching it.
  achievement->id = id;
  achievement->title = title;
  achievement->content = content;
  achievement->icon = engine::Resources::Load<engine::Sprite>(kUnlockModeIcon);
  // The ref has to be made before the next line, because the move leaves `filter` null. The
  // achievement then takes over the shared pointer, as nothing else here keeps the filter.
  achievement->filters.emplace_back(filter.get());
  achievement->Own(std::move(filter));
  return achievement;
}

std::shared_ptr<GeneralAchievement> GeneralAchievement::TwoMarlixModeAchievement() {
  return ModeUnlock("TwoMarlixModeAchievement", "Two Marlix mode is unlocked",
                    "You unlock Two Marlix mode! Let's enjoy!", StoryModeWeekFilter::UnlockTwoMarlixFilter());
}
std::shared_ptr<GeneralAchievement> GeneralAchievement::ShottingModeAchievement() {
  return ModeUnlock("ShottingModeAchievement", "Shooting mode is unlocked",
                    "You unlock Shooting mode! Let's enjoy!",
                    StoryModeWeekFilter::UnlockShottingModeFilter());
}
std::shared_ptr<GeneralAchievement> GeneralAchievement::RiduzIvuModeAchievement() {
  return ModeUnlock("RiduzIvuModeAchievement", "Riduz Ivu mode is unlocked",
                    "You unlock Riduz Ivu mode! Let's enjoy!",
                    StoryModeWeekFilter::UnlockRiduzIvuModeFilter());
}
std::shared_ptr<GeneralAchievement> GeneralAchievement::ChallengeAchievement() {
  return ModeUnlock("ChallengeAchievement", "Challenge mode is unlocked",
                    "You unlock Challenge mode! Let's enjoy!",
                    StoryModeWeekFilter::UnlockChallengeModeFilter());
}
std::shared_ptr<GeneralAchievement> GeneralAchievement::NodeUpModeAchievement() {
  return ModeUnlock("NodeUpModeAchievement", "Note Up mode is unlocked",
                    "You unlock Note Up mode! Let's enjoy!", StoryModeWeekFilter::UnlockNoteUpModeFilter());
}

void GeneralAchievement::Describe(engine::RecordBuilder<GeneralAchievement>& r) {
  // The base fields are described first, then `show`, so an asset can set whether the achievement
  // is listed.
  r.Inherit<BaseAchievement>().Field("show", &GeneralAchievement::show);
}

}  // namespace tapline
