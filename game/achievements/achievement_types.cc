/*
 * Registers the record types of the achievement data with engine::DataAssets: the collection,
 * three kinds of achievement, and the filters, from combinators to single conditions. It keeps no
 * state of its own.
 */
#include "game/achievements/achievement_types.h"

#include "engine/data/data_assets.h"
#include "game/achievements/achievement_collection.h"
#include "game/achievements/filters/action_event_filter.h"
#include "game/achievements/filters/combinators/combined_filter.h"
#include "game/achievements/filters/combinators/multiple_filter.h"
#include "game/achievements/filters/combinators/or_filter.h"
#include "game/achievements/filters/conditions/difficulty_mode_filter.h"
#include "game/achievements/filters/conditions/game_mode_filter.h"
#include "game/achievements/filters/conditions/limit_lane_filter.h"
#include "game/achievements/filters/conditions/play_at_day_of_week_filter.h"
#include "game/achievements/filters/conditions/song_filter.h"
#include "game/achievements/filters/weeks/story_mode_week_filter.h"
#include "game/achievements/filters/weeks/week_filter.h"
#include "game/achievements/general_achievement.h"
#include "game/achievements/hidden_achievement.h"
#include "game/achievements/lost_game_achievement.h"

namespace tapline {

// AchievementCollection::Load reads through the same DataAssets, so this belongs before the first
// load. A further achievement or filter type that is to be authored as data needs its own line
// here and its header above.
void RegisterAchievementTypes() {
  using engine::DataAssets;
  DataAssets::RegisterType<AchievementCollection>();
  DataAssets::RegisterType<GeneralAchievement>();
  DataAssets::RegisterType<HiddenAchievement>();
  DataAssets::RegisterType<LostGameAchievement>();
  // Filters are registered one by one by concrete type; a combinator's line does not cover the
  // filters it may hold.
  DataAssets::RegisterType<CombinedFilter>();
  DataAssets::RegisterType<OrFilter>();
  DataAssets::RegisterType<MultipleFilter>();
  DataAssets::RegisterType<WeekFilter>();
  DataAssets::RegisterType<StoryModeWeekFilter>();
  DataAssets::RegisterType<GameModeFilter>();
  DataAssets::RegisterType<DifficultyModeFilter>();
  DataAssets::RegisterType<SongFilter>();
  DataAssets::RegisterType<PlayAtDayOfWeekFilter>();
  DataAssets::RegisterType<LimitLaneFilter>();
  DataAssets::RegisterType<ActionEventFilter>();
}

}  // namespace tapline
