#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "game/achievements/base_achievement.h"
#include "game/core/game_activity.h"

namespace tapline {

// The game's achievements: the five built-in mode unlocks, made anew on every read, then the authored
// ones, less those whose first story-week filter names a week without songs in the current list. Nothing
// is cached; collected states are read from the storage every time.
class AchievementCollection : public engine::DataAsset {
 public:
  // The lists share the records: an authored one lives with the asset, a built-in one as long as a list
  // (or anything copied from one) holds it.
  using Achievements = std::vector<std::shared_ptr<BaseAchievement>>;
  using Matched = std::vector<std::shared_ptr<IAchievement>>;

  // The game's own collection among the built-in resources.
  static constexpr const char* kBuiltInPath = "achievements/AchievementCollection";

  std::vector<engine::Ref<BaseAchievement>> allAchievements;

  Achievements AllAchievements() const;
  Matched UncollectedAchievements() const;
  // Every uncollected achievement, in order, is asked once; those the activity completes are stored as
  // collected and returned. An achievement that fails while it is judged is logged and not completed; the
  // others are judged on.
  Matched GetMatchedAchievements(const IGameActivity& activity) const;
  static Achievements FilterAvailable(const Achievements& achievements);

  const std::vector<engine::Ref<BaseAchievement>>& BaseAchievementsData() const { return allAchievements; }
  void SetBaseAchievementsData(std::vector<engine::Ref<BaseAchievement>> achievements) {
    allAchievements = std::move(achievements);
  }

  // The shared collection asset at `path`, null when it does not load. Authored achievements that cannot be
  // judged (a missing or missing-typed filter, a filter tree that refers back to itself or runs too deep)
  // are logged and left out, once, when it is first loaded.
  static engine::Ref<AchievementCollection> Load(std::string_view path);

  static void Describe(engine::RecordBuilder<AchievementCollection>& r);

 private:
  bool checked_ = false;
};

}  // namespace tapline
