// The record of one play: its values after construction, its pressed lanes, its log text and the
// two-player record's fixed mode.
#include "game/achievements/filters/match_recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/achievements/filters/match_record_holder.h"
#include "game/achievements/game_activities.h"
#include "game/core/common_util.h"

namespace tapline {
namespace {

TEST(MatchRecord, ANewRecordIsAWonFreePlayOnEasyWithNothingCounted) {
  const MatchRecorder record;
  EXPECT_TRUE(record.isWin);
  EXPECT_EQ(record.GetGameMode(), GameMode::FreePlay);
  EXPECT_EQ(record.difficulty, DifficultMode::easy);
  EXPECT_EQ(record.PressedLaneCount(), 0);
  EXPECT_TRUE(record.songId.empty());
  EXPECT_TRUE(record.weekId.empty());
  // Adds seven numbers in one check: a single field that isn't 0 breaks it, though the message
  // won't say which.
  EXPECT_EQ(record.score + record.perfectCount + record.goodCount + record.coolCount + record.missCount +
                record.topPercent + record.week,
            0);
  EXPECT_FALSE(record.isClearWeek || record.isTryWeek);
  // The expected date text comes from the same helper with a default date, so the check doesn't
  // depend on how dates are written. An empty song id leaves its label followed directly by the
  // comma.
  EXPECT_EQ(record.ToString(), "accuracy: 0, miss 0, rating 0, date " + CommonUtil::DateToText({}) +
                                   ", difficulty easy, week 0, game mode FreePlay, clear week False, song id "
                                   ", pressed lane 0, try week False");
}

TEST(MatchRecord, TextShowsTheJudgedFieldsAndLeavesTheRestOut) {
  MatchRecorder record;
  record.accuracy = 92.5f;
  record.missCount = 3;
  // Printed under the label "rating".
  record.topPercent = 12;
  record.difficulty = DifficultMode::hell;
  record.week = 2;
  record.SetGameMode(GameMode::StoryModeNoteUp);
  record.isClearWeek = true;
  record.songId = "ember-tide";
  // The text gives the number of lanes and not which ones: lanes 1 and 3 show as "pressed lane 2".
  record.AddPressedLane(1);
  record.AddPressedLane(3);
  record.isTryWeek = true;
  // From here on the fields are ones the text must leave out. Their values appear nowhere else in
  // the record, so finding one would mean that the field leaked in.
  record.score = 4321;
  record.perfectCount = 77;
  record.weekId = "week-secret";
  record.isWin = false;
  const std::string text = record.ToString();
  EXPECT_EQ(text,
            "accuracy: 92.5, miss 3, rating 12, date " + CommonUtil::DateToText({}) +
                ", difficulty hell, week 2, game mode StoryModeNoteUp, clear week True, song id ember-tide"
                ", pressed lane 2, try week True");
  for (const std::string hidden : {"4321", "77", "week-secret"})
    EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;
}

// Lane numbers aren't checked against a range: -1 and 7 count like others. 0, 1, 2, 3, 1, 0 is six
// presses on four lanes and gives 4.
TEST(MatchRecord, PressedLanesKeepEachValueOnceWhateverItIs) {
  struct Case {
    std::vector<int> presses;
    int count;
  };
  const Case cases[] = {
      {{2, 0, 2}, 2},
      {{-1, 7}, 2},
      {{3, 3, 3, 3}, 1},
      {{0, 1, 2, 3, 1, 0}, 4},
  };
  for (const Case& c : cases) {
    MatchRecorder record;
    for (int lane : c.presses) record.AddPressedLane(lane);
    EXPECT_EQ(record.PressedLaneCount(), c.count) << ::testing::PrintToString(c.presses);
  }
}

TEST(MatchRecord, ATwoPlayerRecordAlwaysReportsTheTwoPlayerMode) {
  TwoPlayerMatchRecorder record;
  // Accepted without an error, but it has no effect on the mode reported.
  record.SetGameMode(GameMode::FreePlay);
  EXPECT_EQ(record.GetGameMode(), GameMode::TwoMarlix);
  // Read through the base type, because the log text is built by code that sees a MatchRecorder.
  // It must still get the two-player mode.
  const MatchRecorder& asBase = record;
  EXPECT_NE(asBase.ToString().find("game mode TwoMarlix"), std::string::npos);
  EXPECT_TRUE(record.isWin);
}

TEST(MatchRecord, AConditionBuiltBeforeAWriteShowsTheWrite) {
  const auto record = std::make_shared<MatchRecorder>();
  const ChallengePlayActivity running(record);
  // The payload is taken before the record changes. That order is the point: a holder that copied
  // the record would still show 0 misses and 0 lanes below.
  const auto holder = std::dynamic_pointer_cast<MatchRecordHolder>(running.CreatePayload());
  // Ends the test if the payload is no record holder, since the lines below dereference it.
  ASSERT_NE(holder, nullptr);
  record->missCount = 4;
  record->AddPressedLane(2);
  EXPECT_EQ(holder->MatchRecorder()->missCount, 4);
  EXPECT_EQ(holder->MatchRecorder()->PressedLaneCount(), 1);
}

}  // namespace
}  // namespace tapline
