// Whole songs under auto play: nothing made for a note or a hit outlives it outside the pools, and every
// judgement text goes back to its pool, so the live object count at the end is the count after the first
// second give or take the pools' growth, and the pools hold no more copies than were shown at once.
#include <algorithm>
#include <deque>
#include <string>
#include <utility>

#include "game/cosmetics/skills/skill_kinds.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

// Objects in copies held by the controller's pools (every object of each copy's hierarchy), the number of
// judgement-text copies and of those in use.
struct PooledObjects {
  size_t objects = 0;
  size_t texts = 0;
  size_t textsInUse = 0;
};

PooledObjects CountPooled(const GameController& controller) {
  PooledObjects count;
  auto add = [&count](const GameObjectPool* pool) {
    if (!pool) return;
    for (const auto* list : {&pool->FreeList(), &pool->InUseList()})
      for (const auto& copy : *list)
        if (copy) copy->Walk(true, [&count](const engine::GameObject&) { return ++count.objects, true; });
  };
  add(controller.boxSquarePool.get());
  add(controller.boxSquareLongPool.get());
  for (const auto& [key, pool] : controller.specialBoxPoolHash) add(pool.get());
  for (const auto& [key, pool] : controller.textScoreBonusEffectPoolHash) {
    add(pool.get());
    count.texts += pool->FreeList().size() + pool->InUseList().size();
    count.textsInUse += pool->InUseList().size();
  }
  return count;
}

int Judged(const GameController& controller) {
  return controller.perfectCount + controller.goodCount + controller.coolCount + controller.badCount;
}

struct ChartCase {
  const char* name;
  std::string (*chart)();
};

class GameplayObjectCount : public GameplayTest, public ::testing::WithParamInterface<ChartCase> {
 protected:
  GameplayObjectCount() {
    GameConfig::AUTO_PLAY = true;
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = true;
  }
  ~GameplayObjectCount() override { AutoPlaySkill::TRIGGERED_AUTO_PLAY = false; }
};

TEST_P(GameplayObjectCount, TheLiveObjectCountStaysFlatFromTheFirstSecondToTheEnd) {
  const std::string chart = GetParam().chart();
  const float songEnd = ChartEndSeconds(chart);
  StartSong(chart, songEnd + 3);
  health_->MAX_HEALTH = 1e9f;  // the opponent's hits never end the song early
  StepUntilMusicPlays();
  // After the first second and the first hit, which also makes the host that delayed releases run on.
  while (SongTime() < 1 || Judged(*controller_) == 0) Step();
  const size_t objectsAtOneSecond = world_->ObjectCount();
  const PooledObjects pooledAtOneSecond = CountPooled(*controller_);

  // The most hits judged within any span a text is shown for (with a frame either side for its release):
  // as many texts as a pool may ever need at once.
  const float shown = TextScoreBonusEffect::kPlaySeconds + 2 * static_cast<float>(kFrame);
  std::deque<std::pair<float, int>> recent;  // (song time, hits judged by then)
  int mostShownAtOnce = 0;
  const int frameLimit = static_cast<int>((songEnd + 6) / kFrame);
  for (int frame = 0;
       frame < frameLimit && controller_->gameState != GameController::GameState::PRE_GAME_OVER; ++frame) {
    Step();
    recent.emplace_back(SongTime(), Judged(*controller_));
    while (recent.front().first < SongTime() - shown) recent.pop_front();
    mostShownAtOnce = std::max(mostShownAtOnce, recent.back().second - recent.front().second + 1);
  }
  ASSERT_EQ(controller_->gameState, GameController::GameState::PRE_GAME_OVER) << "the song never ended";
  ASSERT_EQ(Judged(*controller_), controller_->playerPPSystem.noteCount) << "auto play hits every note";

  const PooledObjects pooledAtEnd = CountPooled(*controller_);
  EXPECT_EQ(pooledAtEnd.textsInUse, 0u) << "every judgement text went back to its pool";
  // The warm-up sized the pool from the chart; play adds copies only beyond that.
  EXPECT_LE(pooledAtEnd.texts, std::max(static_cast<size_t>(mostShownAtOnce), pooledAtOneSecond.texts));
  EXPECT_EQ(world_->ObjectCount() - pooledAtEnd.objects, objectsAtOneSecond - pooledAtOneSecond.objects)
      << "objects outside the pools were made and kept";
}

INSTANTIATE_TEST_SUITE_P(Songs, GameplayObjectCount,
                         ::testing::Values(ChartCase{"BuiltInSong", AutoplayChart},
                                           ChartCase{"Generated2000Notes",
                                                     [] { return DenseChart(2000, 0.06f); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapline::testing
