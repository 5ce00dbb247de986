/*
 * Builds the list of achievements in play and judges game activities against it. Load fetches the
 * authored collection and drops the records that cannot be judged, once per asset. Each later
 * query runs the same chain: AllAchievements joins built-in and authored records and passes them
 * through FilterAvailable, UncollectedAchievements removes the collected ones, and
 * GetMatchedAchievements asks the rest. The lists mix owning pointers to built-in records with
 * non-owning pointers to authored ones, so the collection asset must outlive any list taken from
 * it.
 */
#include "game/achievements/achievement_collection.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/data/data_assets.h"
#include "game/achievements/filter_tree.h"
#include "game/achievements/filters/weeks/story_mode_week_filter.h"
#include "game/achievements/general_achievement.h"
#include "game/catalogue/level_controller.h"

namespace tapline {
namespace {

// An authored record, shared without ownership: it lives with its asset.
std::shared_ptr<BaseAchievement> Borrowed(BaseAchievement* achievement) {
  // The aliasing constructor with an empty owner makes a pointer that counts nothing and deletes
  // nothing.
  return std::shared_ptr<BaseAchievement>(std::shared_ptr<BaseAchievement>(), achievement);
}

// Why the achievement cannot be judged; Ok when it can.
engine::Status Judgeable(const BaseAchievement& achievement) {
  for (const engine::Ref<BaseAchievementFilter>& filter : achievement.Filters()) {
    // Must come before the tree check, which dereferences the filter.
    if (!filter) return engine::Error{"a filter is missing"};
    if (engine::Status tree = CheckFilterTree(*filter); !tree) return tree;
  }
  return engine::OkStatus();
}

}  // namespace

AchievementCollection::Achievements AchievementCollection::AllAchievements() const {
  Achievements all = {
      GeneralAchievement::TwoMarlixModeAchievement(), GeneralAchievement::ShottingModeAchievement(),
      GeneralAchievement::RiduzIvuModeAchievement(), GeneralAchievement::ChallengeAchievement(),
      GeneralAchievement::NodeUpModeAchievement()};
  for (const engine::Ref<BaseAchievement>& authored : allAchievements)
    if (BaseAchievement* achievement = authored.Get()) all.push_back(Borrowed(achievement));
  return FilterAvailable(all);
}

AchievementCollection::Achievements AchievementCollection::FilterAvailable(const Achievements& achievements) {
  Achievements available;
  const LevelController* level = LevelController::ins.Get();
  for (const std::shared_ptr<BaseAchievement>& achievement : achievements) {
    const StoryModeWeekFilter* story = nullptr;
    // The search stops at the first story-week filter, so a second one has no say. A missing
    // filter casts to null and is passed over.
    for (const engine::Ref<BaseAchievementFilter>& filter : achievement->Filters())
      if ((story = dynamic_cast<const StoryModeWeekFilter*>(filter.Get()))) break;
    const tapline::WeekFilter* week = story ? story->WeekFilter() : nullptr;
    // An achievement without a story-week filter always stays. One with it needs a week filter, a
    // level controller and at least one song in that week; with no level controller yet, every
    // story-week achievement is left out.
    if (story && (!week || !level || level->GetWeekSong(week->Week()).empty())) continue;
    available.push_back(achievement);
  }
  return available;
}

AchievementCollection::Matched AchievementCollection::UncollectedAchievements() const {
  Matched uncollected;
  for (const std::shared_ptr<BaseAchievement>& achievement : AllAchievements())
    if (!achievement->Collected()) uncollected.push_back(achievement);
  return uncollected;
}

AchievementCollection::Matched AchievementCollection::GetMatchedAchievements(
    const IGameActivity& activity) const {
  Matched matched;
  for (const std::shared_ptr<IAchievement>& achievement : UncollectedAchievements()) {
    try {
      // The copied pointer keeps a built-in achievement alive once the temporary list of this loop
      // is gone.
      if (achievement->IsMatch(&activity)) matched.push_back(achievement);
    } catch (const std::exception& error) {
      // An authoring fault of one achievement; the others are still judged.
      engine::Log::Error("Achievement " + achievement->Id() + " cannot be judged: " + error.what());
    }
  }
  return matched;
}

engine::Ref<AchievementCollection> AchievementCollection::Load(std::string_view path) {
  engine::Ref<AchievementCollection> loaded = engine::DataAssets::Load<AchievementCollection>(path);
  AchievementCollection* collection = loaded.Get();
  if (!collection || collection->checked_) return loaded;
  // The mark sits on the asset itself, so a later load that yields the same asset returns its list
  // as it stands, including one replaced through SetBaseAchievementsData.
  collection->checked_ = true;
  std::erase_if(collection->allAchievements, [](const engine::Ref<BaseAchievement>& ref) {
    const BaseAchievement* achievement = ref.Get();
    if (!achievement) {
      engine::Log::Error("Achievement collection: an achievement is missing and is left out");
      return true;
    }
    const engine::Status judgeable = Judgeable(*achievement);
    if (!judgeable)
      engine::Log::Error("Achievement " + achievement->id + " is left out: " + judgeable.ErrorMessage());
    return !judgeable;
  });
  return loaded;
}

void AchievementCollection::Describe(engine::RecordBuilder<AchievementCollection>& r) {
  r.Field("allAchievements", &AchievementCollection::allAchievements);
}

}  // namespace tapline
