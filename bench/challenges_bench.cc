/*
 * Measures what a running challenge play costs per frame and how long a walk over a large
 * challenge map takes. The frame benchmarks share ChallengePlay, whose constructor builds the
 * scene and whose Frame pushes one report and steps the world; the run with the idle handler is
 * the baseline for the run with the two challenge handlers. The map benchmark builds its graph
 * once, then walks it with a builder that counts nodes. Setup comes before the state loop, so it
 * is not timed.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/guid.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/ui_text.h"
#include "game/achievements/filters/progress/judgement_count_filters.h"
#include "game/achievements/filters/progress/score_filters.h"
#include "game/achievements/game_activities.h"
#include "game/core/game_activity_center.h"
#include "game/progression/challenges/challenge_event_handler.h"
#include "game/progression/challenges/challenge_game_live_update.h"
#include "game/progression/challenges/challenge_kinds.h"
#include "game/progression/challenges/road_map_walk.h"

namespace tapline {
namespace {

// Takes the running-play report and does nothing: the bus's own cost.
class IdleHandler : public IGameActivityHandler {
 public:
  const std::string& Id() const override { return id_; }
  engine::Status Handle(const std::shared_ptr<IGameActivity>&) override { return engine::OkStatus(); }
  void Dispose() override {}
  const HandledActivitiesAttribute& HandledActivities() const override {
    static const auto declared = HandledActivitiesAttribute::Of<IdleHandler, ChallengePlayActivity>();
    return declared;
  }

 private:
  std::string id_ = engine::Guid::NewText();
};

// A challenge play's frame: one running-play report through the bus, with or without the challenge
// handlers, the step being played holding twelve progress filters (misses, score, judgement counts) that
// the play never breaks.
class ChallengePlay {
 public:
  explicit ChallengePlay(bool withHandlers) {
    engine::PlayerPrefs::Use(nullptr);
    step_.id = "s";
    // The kinds rotate by i % 3, four of each: 0, 3, 6 and 9 give miss filters, 1, 4, 7 and 10
    // score filters, the rest perfect-count filters.
    for (int i = 0; i < 12; ++i) {
      std::unique_ptr<BaseAchievementFilter> filter;
      if (i % 3 == 0) {
        auto miss = std::make_unique<MissFilter>();
        miss->totalMiss = 1000;
        filter = std::move(miss);
      } else if (i % 3 == 1) {
        auto score = std::make_unique<ScoreFilter>();
        score->score = 10;
        score->compareModes = ComparisonKind::MORE_THAN;
        filter = std::move(score);
      } else {
        auto perfect = std::make_unique<PerfectFilter>();
        perfect->compareModes = ComparisonKind::MORE_THAN;
        filter = std::move(perfect);
      }
      // The step gets the filter's address while filters_ takes ownership, so get() has to come
      // before the move, which leaves filter null. The object itself stays put on the heap when
      // filters_ grows.
      step_.filters.emplace_back(filter.get());
      filters_.push_back(std::move(filter));
    }
    challenge_.id = "c";
    challenge_.challengeAchievements.emplace_back(&step_);
    challenge_.SetPlayingChallenge(&step_);
    if (withHandlers) {
      engine::GameObject::Create("Tracking")->AddComponent<ChallengeEventHandler>();
      auto* live = engine::GameObject::Create("Live")->AddComponent<ChallengeGameLiveUpdate>();
      live->txtChallengeGameInformation = engine::GameObject::Create("Text")->AddComponent<engine::UiText>();
    } else {
      GameActivityCenter::Instance()->Register(idle_);
    }
    // This frame runs in the constructor, so first-frame work of the new components stays out of
    // the timed loop.
    world_.Step(1.0 / 60);
    play_->score = 500;
    play_->perfectCount = 40;
  }

  void Frame() {
    // The report is allocated anew each frame in both setups, so that cost cancels when the two
    // results are compared.
    GameActivityCenter::Instance()->PushActivity(std::make_shared<ChallengePlayActivity>(play_));
    world_.Step(1.0 / 60);
  }

 private:
  // Members are destroyed in reverse order: challenge_ goes before step_, step_ before filters_,
  // and world_ last. Keep that order, since the earlier ones are referred to by the later.
  engine::World world_;
  std::vector<std::unique_ptr<BaseAchievementFilter>> filters_;
  ChallengeAchievement step_;
  GeneralChallenge challenge_;
  IdleHandler idle_;
  std::shared_ptr<MatchRecorder> play_ = std::make_shared<MatchRecorder>();
};

void BM_RunningPlayReportThroughBothHandlers(benchmark::State& state) {
  ChallengePlay play(true);
  for (auto _ : state) play.Frame();
}
BENCHMARK(BM_RunningPlayReportThroughBothHandlers)->Unit(benchmark::kMicrosecond);

void BM_RunningPlayReportBareDispatch(benchmark::State& state) {
  ChallengePlay play(false);
  for (auto _ : state) play.Frame();
}
BENCHMARK(BM_RunningPlayReportBareDispatch)->Unit(benchmark::kMicrosecond);

// Counts what the walk would make.
class CountingBuilder : public RoadMapBuilder {
 public:
  Node Cell(Node, BaseChallenge& challenge, const ChallengeItemPosition&) override {
    benchmark::DoNotOptimize(challenge.Locked());
    // Cell and Fork draw on the same counter, so nodes are numbered 1, 2, 3 in the order made, and
    // made ends as their total.
    return ++made;
  }
  Node Fork(Node) override { return ++made; }
  size_t made = 0;
};

// 500 challenges of two steps each: a chain of 450 whose every tenth challenge also leads to a side
// challenge, so the map forks 45 times, one fork inside the next.
void BM_BuildRoadMapOf500(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  engine::World world;
  std::vector<std::unique_ptr<ChallengeAchievement>> steps;
  std::vector<std::unique_ptr<GeneralChallenge>> challenges;
  const auto make = [&](const std::string& id) {
    auto challenge = std::make_unique<GeneralChallenge>();
    challenge->id = id;
    for (int k = 0; k < 2; ++k) {
      steps.push_back(std::make_unique<ChallengeAchievement>());
      steps.back()->id = "s" + std::to_string(k);
      challenge->challengeAchievements.emplace_back(steps.back().get());
    }
    challenges.push_back(std::move(challenge));
    // The pointer stays valid as the vector grows, since only the unique_ptr moves.
    return challenges.back().get();
  };
  std::vector<GeneralChallenge*> chain;
  for (int i = 0; i < 450; ++i) chain.push_back(make("c" + std::to_string(i)));
  // Stops one short of the end because the last challenge has no successor. With i = 9, c9 leads
  // first to c10 and then to side9.
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    chain[i]->nextChallenges.emplace_back(chain[i + 1]);
    if (i % 10 == 9) chain[i]->nextChallenges.emplace_back(make("side" + std::to_string(i)));
  }
  for (auto _ : state) {
    CountingBuilder builder;
    RoadMapWalk::Build(*chain.front(), builder);
    benchmark::DoNotOptimize(builder.made);
  }
}
BENCHMARK(BM_BuildRoadMapOf500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapline
