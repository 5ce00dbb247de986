// The two-player match: each side's counts and score per judged hit and miss, the rounding of the
// multiplied points, the outcome decided on the scores alone, and the chart's balance between the sides.
#include "game/modes/versus/two_player/two_marlix_game_play.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "game/core/game_config.h"
#include "game/gameplay/level_data.h"
#include "game/modes/versus/two_player/two_marlix_chart_balance.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

using J = JudgementState;

// Builds one side for the match tests, which hand both sides to TwoMarlixGamePlay as shared
// pointers. The name is a label and does not decide which side it becomes.
std::shared_ptr<TwoMarlixPlayerStats> Side(float multiplier, int total = 10, const char* name = "P1") {
  return std::make_shared<TwoMarlixPlayerStats>(name, nullptr, total, multiplier);
}

// A step: a judged hit, or a miss when `miss` is set.
struct Step {
  // When set, the judgement is not read: the loop calls RecordMiss, which takes no arguments.
  bool miss;
  J judgement;
};

// Scores are running totals checked after each step, so a wrong combo bonus or rounding shows at
// the step where it happens and not just in the final sum.
TEST(TwoMarlixPlayerStats, ScoresFollowTheJudgementsTheComboAndTheMultiplier) {
  struct Case {
    const char* name;
    float multiplier;
    std::vector<Step> steps;
    std::vector<int> scores;  // after each step
  };
  const Step P{false, J::PERFECT}, G{false, J::GOOD}, C{false, J::COOL}, B{false, J::BAD},
      M{true, J::PERFECT};
  // In the first case PERFECT earns 4 x 1.2 = 4.8, rounded to 5, then with the combo bonus 5 x 1.2
  // = 6, making 11. GOOD earns 2 x 1.2 = 2.4, rounded to 2, making 13. The miss adds nothing but
  // ends the combo, so the last PERFECT is back at 4.8 and the total is 18. The COOL cases pin
  // halves going to the even neighbour: 2.5 gives 2, while 3.5 gives 4.
  const Case cases[] = {
      {"the worked example", 1.2f, {P, P, G, M, P}, {5, 11, 13, 13, 18}},
      // 4, 5, 6, 7, then 8 from the fifth PERFECT on.
      {"the combo bonus stops at its cap",
       1,
       {P, P, P, P, P, P, P, P, P, P},
       {4, 9, 15, 22, 30, 38, 46, 54, 62, 70}},
      {"a BAD earns the COOL base", 1, {B, B}, {1, 2}},
      {"1.5 x COOL rounds to the even 2", 1.5f, {C}, {2}},
      {"0.5 x COOL rounds to the even 0", 0.5f, {C}, {0}},
      {"2.5 x COOL rounds to the even 2", 2.5f, {C}, {2}},
      {"3.5 x COOL rounds to the even 4", 3.5f, {C}, {4}},
      {"a side of multiplier 0 scores nothing", 0, {P, G, C, B}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh side for each case, so no combo or score carries over.
    TwoMarlixPlayerStats stats("P1", nullptr, 10, c.multiplier);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      if (c.steps[i].miss)
        stats.RecordMiss();
      else
        stats.RecordHit(1, c.steps[i].judgement);
      EXPECT_EQ(stats.Score(), c.scores[i]) << "after step " << i;
    }
  }
}

TEST(TwoMarlixPlayerStats, CountsHitsMissesAndTheCombo) {
  TwoMarlixPlayerStats stats("P2", nullptr, 7, 1);
  stats.RecordMiss();
  // The hit count is a net figure: a miss takes one off, and it may go below zero.
  EXPECT_EQ(stats.HitCount(), -1);
  EXPECT_EQ(stats.Score(), 0);
  EXPECT_EQ(stats.MissCount(), 1);
  stats.RecordHit(1, J::PERFECT);
  stats.RecordHit(0, J::GOOD);  // a long note's first touch
  stats.RecordHit(1, J::COOL);
  stats.RecordHit(1, J::BAD);
  // The first arguments add up to 1 + 0 + 1 + 1 = 3, less the earlier miss: 2. The combo instead
  // rises once per call, so the touch that counts 0 still makes it 4.
  EXPECT_EQ(stats.HitCount(), 2);
  EXPECT_EQ(stats.Combo(), 4);
  EXPECT_EQ(stats.PerfectCount(), 1);
  EXPECT_EQ(stats.GoodCount(), 1);
  EXPECT_EQ(stats.CoolCount(), 1);
  EXPECT_EQ(stats.BadCount(), 1);
  stats.RecordMiss();
  EXPECT_EQ(stats.Combo(), 0);
  EXPECT_EQ(stats.MissCount(), 2);
  // A miss changes no judgement count and no score.
  EXPECT_EQ(stats.Score(), 4 + 2 + 1 + 1);
  EXPECT_EQ(stats.PerfectCount(), 1);
}

TEST(TwoMarlixPlayerStats, NoteScoreAndItsDebugText) {
  TwoMarlixPlayerStats stats("P1", nullptr, 8, 1);
  EXPECT_FLOAT_EQ(stats.NoteScore(), GameConfig::TWO_MARLIX_MAX_HEALTH / 8.0f);
  stats.RecordHit(1, J::PERFECT);
  stats.RecordMiss();
  // The hit figure is the net count, one hit less one miss, while the PERFECT stays counted. The
  // note score is the maximum health shared over 8 notes.
  EXPECT_EQ(stats.ToString(), "miss: 1, hit: 0, perfect: 1, total notes: 8, note score: 25");
  TwoMarlixPlayerStats empty("P2", nullptr, 0, 0);
  // With no notes the floating-point division by zero gives infinity, so a caller must not take
  // the note score to be finite.
  EXPECT_TRUE(std::isinf(empty.NoteScore()));
}

TEST(TwoMarlixGamePlay, DecidesOnTheScoresAlone) {
  struct Case {
    const char* name;
    std::vector<J> first;
    std::vector<J> second;
    int firstMisses;
    TwoMarlixMatchOutcome outcome;
  };
  // In the second case one GOOD (2) meets two COOLs (1 + 1): the totals are equal, and the first
  // side's three misses do not tip the draw.
  const Case cases[] = {
      {"nobody hit anything", {}, {}, 0, TwoMarlixMatchOutcome::Draw},
      {"equal scores draw whatever the counts",
       {J::GOOD},
       {J::COOL, J::COOL},
       3,
       TwoMarlixMatchOutcome::Draw},
      {"the first side ahead", {J::PERFECT}, {J::GOOD}, 0, TwoMarlixMatchOutcome::FirstPlayerWin},
      {"the second side ahead", {J::COOL}, {J::GOOD}, 0, TwoMarlixMatchOutcome::SecondPlayerWin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoMarlixGamePlay match(Side(1, 5, "P1"), Side(1, 5, "P2"));
    // Draw is also what Result reads before DecideResult has run, so it alone does not tell that a
    // match was decided.
    EXPECT_EQ(match.Result(), TwoMarlixMatchOutcome::Draw);
    for (J j : c.first) match.RecordFirstPlayerHit(1, j);
    for (J j : c.second) match.RecordSecondPlayerHit(1, j);
    for (int i = 0; i < c.firstMisses; ++i) match.RecordFirstPlayerMiss();
    EXPECT_EQ(match.DecideResult(), c.outcome);
    EXPECT_EQ(match.Result(), c.outcome);
  }
}

TEST(TwoMarlixGamePlay, EachSideCountsOnlyItsOwnCalls) {
  // The labels are crossed on purpose: a side is first or second by its place in the constructor,
  // whatever its name.
  TwoMarlixGamePlay match(Side(1, 4, "P2"), Side(1, 6, "P1"));
  match.RecordSecondPlayerHit(1, J::PERFECT);
  match.RecordSecondPlayerMiss();
  EXPECT_EQ(match.FirstPlayer().Score(), 0);
  EXPECT_EQ(match.FirstPlayer().MissCount(), 0);
  EXPECT_EQ(match.SecondPlayer().PerfectCount(), 1);
  EXPECT_EQ(match.SecondPlayer().MissCount(), 1);
  EXPECT_EQ(match.FirstPlayer().ShortName(), "P2");
}

}  // namespace
}  // namespace tapline::testing

namespace tapline::testing {
namespace {

class TwoMarlixChartBalanceTest : public engine::testing::WorldTest {
 protected:
  // Each pair is a note: true puts it on the first side, and the number is its length in seconds,
  // 0 for a plain note. The chart is a component of a new game object, so the fixture's world must
  // be up.
  LevelData& Chart(const std::vector<std::pair<bool, float>>& notes) {
    LevelData* chart = engine::GameObject::Create("Chart")->AddComponent<LevelData>();
    for (const auto& [first, length] : notes) {
      BoxBaseData& note = chart->boxes.emplace_back();
      note.mustHitSection = first;
      note.length = length;
    }
    return *chart;
  }
};

// A side's multiplier is twice the other side's share of the total weight, so the side with fewer
// notes earns more for each. For 60 to 40 that is 2 x 40 / 100 = 0.8 and 2 - 0.8 = 1.2; for
// weights 1 and 4 it is 2 x 4 / 5 = 1.6 and 0.4.
TEST_F(TwoMarlixChartBalanceTest, WeighsBothSidesAndBalancesTheirMultipliers) {
  struct Case {
    const char* name;
    std::vector<std::pair<bool, float>> notes;
    int first, second;
    float firstMultiplier, secondMultiplier;
  };
  std::vector<std::pair<bool, float>> sixtyForty;
  for (int i = 0; i < 100; ++i) sixtyForty.push_back({i < 60, 0});
  const Case cases[] = {
      {"60 to 40", sixtyForty, 60, 40, 0.8f, 1.2f},
      {"equal sides", {{true, 0}, {false, 0}, {true, 0}, {false, 0}}, 2, 2, 1, 1},
      {"the first side only", {{true, 0}, {true, 0}}, 2, 0, 0, 2},
      {"the second side only", {{false, 0}}, 0, 1, 2, 0},
      // 0.625 units, below the note size: 1. 6.25 units over 1.6: 3.9, rounded up: 4.
      {"long notes of 0.1 s and 1 s", {{true, 0.1f}, {false, 1}}, 1, 4, 1.6f, 0.4f},
      {"no notes at all", {}, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The 6.25 turns a note's seconds into units of length, so 0.1 s becomes 0.625.
    const TwoMarlixChartBalance balance = TwoMarlixChartBalance::Of(Chart(c.notes), 6.25f);
    EXPECT_EQ(balance.firstWeight, c.first);
    EXPECT_EQ(balance.secondWeight, c.second);
    EXPECT_EQ(balance.totalWeight, c.first + c.second);
    EXPECT_FLOAT_EQ(balance.firstMultiplier, c.firstMultiplier);
    EXPECT_FLOAT_EQ(balance.secondMultiplier, c.secondMultiplier);
    // A chart without notes would make the share 0 / 0; both multipliers must come out as 1
    // instead.
    EXPECT_FALSE(std::isnan(balance.firstMultiplier));
  }
}

TEST_F(TwoMarlixChartBalanceTest, TheSecondMultiplierComesFromTheRoundedFirst) {
  // 1 of 3 notes on the second side: 0.6666… rounds to 0.67, so the second is 1.33 (not 1.3333…).
  const TwoMarlixChartBalance balance =
      TwoMarlixChartBalance::Of(Chart({{true, 0}, {true, 0}, {false, 0}}), 6.25f);
  EXPECT_FLOAT_EQ(balance.firstMultiplier, 0.67f);
  // Taken as 2 - 0.67, which keeps the two multipliers adding up to 2 after rounding.
  EXPECT_FLOAT_EQ(balance.secondMultiplier, 1.33f);
}

}  // namespace
}  // namespace tapline::testing
