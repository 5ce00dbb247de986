#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/achievements/achievement_collection.h"
#include "game/achievements/filters/combinators/combined_filter.h"
#include "game/achievements/filters/conditions/game_mode_filter.h"
#include "game/achievements/filters/counting/countable_filters.h"
#include "game/achievements/filters/progress/judgement_count_filters.h"
#include "game/achievements/filters/progress/score_filters.h"
#include "game/achievements/filters/progress/top_percent_filters.h"
#include "game/achievements/filters/weeks/story_mode_week_filter.h"
#include "game/achievements/filters/weeks/week_filter.h"
#include "game/achievements/game_activities.h"
#include "game/achievements/general_achievement.h"
#include "game/catalogue/level_controller.h"
#include "game/storage/storage_registry.h"

namespace tapline {
namespace {

// 1,000 authored achievements over a catalogue of three weeks, a third each of week, story-week and
// counting records, every other one collected; the play judged is a free-play win in week 3 that none of
// them completes, so every run judges the same list (the counters grow, far from their goal).
class ThousandAchievements {
 public:
  ThousandAchievements() {
    engine::PlayerPrefs::Use(nullptr);
    level_ = engine::GameObject::Create("level")->AddComponent<LevelController>();
    LevelController::ins = level_;
    for (int week = 1; week <= 3; ++week)
      for (int i = 0; i < 4; ++i) {
        auto song = std::make_shared<Song>();
        song->id = "w" + std::to_string(week) + "s" + std::to_string(i);
        song->week = week;
        level_->listSong.push_back(song);
      }
    auto* freePlay = Own<GameModeFilter>();
    auto* miss = Own<MissFilter>();
    miss->totalMiss = 5;
    miss->compareModes = ComparisonKind::LESS_THAN;
    for (int i = 0; i < 1000; ++i) {
      auto* achievement = Own<GeneralAchievement>();
      achievement->id = "a" + std::to_string(i);
      auto* week = Own<WeekFilter>();
      week->week = 1 + i % 2;
      if (i % 3 == 0) {
        achievement->filters.emplace_back(week);
      } else if (i % 3 == 1) {
        auto* story = Own<StoryModeWeekFilter>();
        story->weekFilter = week;
        story->missFilter = miss;
        achievement->filters.emplace_back(story);
      } else {
        auto* counting = Own<NoneVolatineCountableFilter>();
        counting->count = 1 << 30;
        counting->targets.emplace_back(freePlay);
        achievement->filters.emplace_back(counting);
      }
      if (i % 2 == 0) StorageRegistry::Instance().Achievements().MarkCollected(achievement->id);
      collection_.allAchievements.emplace_back(achievement);
    }
    play_->songId = "w3s1";
    play_->week = 3;
  }

  AchievementCollection collection_;
  std::shared_ptr<MatchRecorder> play_ = std::make_shared<MatchRecorder>();

 private:
  template <class T>
  T* Own() {
    owned_.push_back(std::make_unique<T>());
    return static_cast<T*>(owned_.back().get());
  }

  engine::World world_;
  LevelController* level_ = nullptr;
  std::vector<std::unique_ptr<engine::Object>> owned_;
};

// One won song judged against the whole collection: the five mode unlocks made, the story weeks checked,
// 1,005 collected flags read and 500 achievements asked.
void BM_OneActivityOver1000Achievements(benchmark::State& state) {
  ThousandAchievements fixture;
  for (auto _ : state) {
    const FinishedSongActivity won(fixture.play_);
    benchmark::DoNotOptimize(fixture.collection_.GetMatchedAchievements(won));
  }
}
BENCHMARK(BM_OneActivityOver1000Achievements)->Unit(benchmark::kMicrosecond);

// The preference reads of that evaluation alone: the list and one collected flag per achievement.
void BM_UncollectedOf1000Achievements(benchmark::State& state) {
  ThousandAchievements fixture;
  for (auto _ : state) benchmark::DoNotOptimize(fixture.collection_.UncollectedAchievements());
}
BENCHMARK(BM_UncollectedOf1000Achievements)->Unit(benchmark::kMicrosecond);

// A challenge step's twelve conditions in one AND, judged on a running play as the in-play text asks each
// frame: the broken test and the progress lines.
void BM_BrokenAndProgressTextOf12FilterTree(benchmark::State& state) {
  std::vector<std::unique_ptr<BaseAchievementFilter>> owned;
  CombinedFilter tree;
  for (int i = 0; i < 12; ++i) {
    std::unique_ptr<BaseAchievementFilter> filter;
    switch (i % 4) {
      case 0: {
        auto miss = std::make_unique<MissFilter>();
        miss->totalMiss = 10 + i;
        miss->compareModes = ComparisonKind::LESS_THAN;
        filter = std::move(miss);
        break;
      }
      case 1: {
        auto score = std::make_unique<ScoreFilter>();
        score->score = 100000 * i;
        score->compareModes = ComparisonKind::MORE_THAN;
        filter = std::move(score);
        break;
      }
      case 2: {
        auto accuracy = std::make_unique<AccuracyFilter>();
        accuracy->accuracy = 90.5f;
        accuracy->compareModes = ComparisonKind::MORE_THAN;
        filter = std::move(accuracy);
        break;
      }
      default:
        filter = std::make_unique<MaxTopPercentFilter>();
    }
    tree.filters.emplace_back(filter.get());
    owned.push_back(std::move(filter));
  }
  MatchRecorder play;
  play.score = 250000;
  play.missCount = 4;
  play.accuracy = 93.25f;
  play.topPercent = 12;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tree.IsBroken(play));
    benchmark::DoNotOptimize(tree.GetProgressText(play));
  }
}
BENCHMARK(BM_BrokenAndProgressTextOf12FilterTree)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapline
