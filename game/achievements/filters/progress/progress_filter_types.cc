/*
 * Registers eight concrete filter classes with the asset loader, one call per type. TopPercentGoal
 * has no line of its own because it is abstract, and a new filter class needs one here before
 * asset files can name it.
 */
#include "game/achievements/filters/progress/progress_filter_types.h"

#include "engine/data/data_assets.h"
#include "game/achievements/filters/progress/judgement_count_filters.h"
#include "game/achievements/filters/progress/score_filters.h"
#include "game/achievements/filters/progress/top_percent_filters.h"

namespace tapline {

void RegisterProgressFilterTypes() {
  engine::DataAssets::RegisterType<PerfectFilter>();
  engine::DataAssets::RegisterType<GoodFilter>();
  engine::DataAssets::RegisterType<CoolFilter>();
  engine::DataAssets::RegisterType<MissFilter>();
  engine::DataAssets::RegisterType<ScoreFilter>();
  engine::DataAssets::RegisterType<AccuracyFilter>();
  engine::DataAssets::RegisterType<TopPercentFilter>();
  engine::DataAssets::RegisterType<MaxTopPercentFilter>();
}

}  // namespace tapline
