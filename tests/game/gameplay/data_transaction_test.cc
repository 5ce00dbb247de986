/*
 * Checks the per-play result record: its starting values, the clear percentage worked out from its
 * note counts, which fields decide that it is still default, and the sample play it can fill
 * itself with. The record tests each work on a component attached to a new game object, so counts
 * and flags set in one cannot reach another. The last test needs no world and checks the factory
 * for empty match record holders.
 */
#include "game/gameplay/data_transaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/achievements/filters/match_record_holder.h"
#include "game/catalogue/level_controller.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class DataTransactionTest : public engine::testing::WorldTest {
 protected:
  // A record as a fresh run starts with it, not the shared instance other tests have written.
  DataTransaction& Fresh() { return *engine::GameObject::Create("Record")->AddComponent<DataTransaction>(); }
};

TEST_F(DataTransactionTest, ANewRecordIsDefaultAndEmpty) {
  DataTransaction& record = Fresh();
  EXPECT_TRUE(record.IsDefault());
  EXPECT_FALSE(record.IsWin());
  EXPECT_EQ(record.TotalNote(), 0);
  // With no notes counted the share has a zero total, and the result is expected to be 0.
  EXPECT_EQ(record.ClearPercent(), 0);
  EXPECT_EQ(record.ratingFC, "");
  EXPECT_EQ(record.xCoinTimes, 1);
  EXPECT_EQ(record.gameResult, GameResultType::LOSE);
  EXPECT_EQ(record.difficultModeFreePlay, DifficultMode::easy);
}

TEST_F(DataTransactionTest, ClearPercentIsTheShareOfHitNotesCutTowardZero) {
  struct Row {
    int perfect, good, cool, bad, miss, expected;
  };
  // Perfect, good and cool count as hits; bad and miss only enlarge the total. So 2 good and 1 bad
  // give 2/3, 66.67 cut to 66, and the last row gives 435 of 677, 64.25 cut to 64.
  for (const Row& row : {Row{1, 0, 0, 0, 2, 33}, Row{0, 2, 0, 1, 0, 66}, Row{0, 0, 0, 0, 5, 0},
                         Row{3, 2, 1, 0, 0, 100}, Row{0, 0, 0, 0, 0, 0}, Row{100, 212, 123, 121, 121, 64}}) {
    DataTransaction& record = Fresh();
    record.perfectCount = row.perfect;
    record.goodCount = row.good;
    record.coolCount = row.cool;
    record.badCount = row.bad;
    record.missCount = row.miss;
    EXPECT_EQ(record.ClearPercent(), row.expected) << row.perfect << "/" << row.good << "/" << row.miss;
  }
}

TEST_F(DataTransactionTest, IsDefaultLooksOnlyAtTheFieldsAPlayAlwaysWrites) {
  const std::pair<std::string, std::function<void(DataTransaction&)>> consulted[] = {
      {"xCoinTimes", [](DataTransaction& r) { r.xCoinTimes = 2; }},
      {"ratingFC", [](DataTransaction& r) { r.ratingFC = "?"; }},
      {"gameAccuracy", [](DataTransaction& r) { r.gameAccuracy = 0.5f; }},
      {"topPercent", [](DataTransaction& r) { r.topPercent = 1; }},
      {"missCount", [](DataTransaction& r) { r.missCount = 1; }},
      {"gameResult", [](DataTransaction& r) { r.gameResult = GameResultType::WIN; }},
      {"coinBonus", [](DataTransaction& r) { r.coinBonus = 1; }},
  };
  for (const auto& [name, change] : consulted) {
    // A new record for each change: on a reused one the first change would keep IsDefault() false
    // and hide a later field that is not consulted.
    DataTransaction& record = Fresh();
    change(record);
    EXPECT_FALSE(record.IsDefault()) << name;
  }
  // All five changes pile up on one record, which must still count as default.
  DataTransaction& record = Fresh();
  record.songScore = 10;
  record.playerPP = 3;
  record.hasCustomSong = true;
  record.matchRecorder = std::make_shared<MatchRecorder>();
  record.listGachaItemRewards.push_back({});
  EXPECT_TRUE(record.IsDefault());
}

TEST_F(DataTransactionTest, TheSamplePlayIsAWonGoodPlayWithMiddleAccuracyOnItsRecord) {
  // The level must exist before the sample is filled in, since the sample's score is expected on
  // it afterwards.
  auto* level = engine::GameObject::Create("Level")->AddComponent<LevelController>();
  DataTransaction& record = Fresh();
  record.InitDataForTestCase();
  EXPECT_FALSE(record.IsDefault());
  EXPECT_TRUE(record.IsWin());
  EXPECT_EQ(record.TotalNote(), 677);
  EXPECT_EQ(record.ClearPercent(), 64);
  EXPECT_EQ(record.ratingLevel, RatingLevel::Good);
  EXPECT_FLOAT_EQ(record.gameAccuracy, 100.0f);
  EXPECT_EQ(record.ratingFC, "FC");
  EXPECT_EQ(record.coinBonus, 100);
  ASSERT_NE(record.matchRecorder, nullptr);
  // The recorder's accuracy is separate from the record's own, 60 here against 100 above.
  EXPECT_FLOAT_EQ(record.matchRecorder->accuracy, 60.0f);
  EXPECT_EQ(record.matchRecorder->score, 123);
  EXPECT_TRUE(record.matchRecorder->isWin);
  EXPECT_EQ(record.matchRecorder->songId, "1");
  EXPECT_EQ(level->currentScore, 123);
  ASSERT_NE(record.onFinishedSongActivity, nullptr);
  // Compares identity, not content: the activity must hold the very recorder the record holds.
  EXPECT_EQ(record.onFinishedSongActivity->MatchRecorder(), record.matchRecorder);
}

// Both holders stay in scope during the comparisons, so differing pointers mean separate objects.
TEST(MatchRecordHolder, EveryEmptyHolderIsNewAroundANewRecord) {
  const auto first = MatchRecordHolder::CreateEmpty();
  const auto second = MatchRecordHolder::CreateEmpty();
  EXPECT_NE(first, second);
  ASSERT_NE(first->MatchRecorder(), nullptr);
  EXPECT_NE(first->MatchRecorder(), second->MatchRecorder());
  EXPECT_EQ(first->MatchRecorder()->score, 0);
}

}  // namespace
}  // namespace tapline
