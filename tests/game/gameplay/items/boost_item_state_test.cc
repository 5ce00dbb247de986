/*
 * Checks the boost flags, the multipliers read from them, and the way a speed multiplier enters a
 * note's score. The flags and the slider value are static, so tests set them directly and the
 * fixture calls ResetAll() after each one to keep them from leaking into the next. The score test
 * passes its multiplier as an argument and does not read that state.
 */
#include "game/gameplay/items/boost_item_state.h"

#include <gtest/gtest.h>

#include "engine/core/enum_names.h"
#include "game/gameplay/notes/box_base.h"

namespace tapline {
namespace {

class BoostItemStateTest : public ::testing::Test {
 protected:
  ~BoostItemStateTest() override { BoostItemState::ResetAll(); }
};

TEST_F(BoostItemStateTest, TheMultipliersCountOnlyWhileTheirBoostIsOn) {
  struct Row {
    bool health, speed;
    float slider;
    float healthMultiplier, speedMultiplier;
  };
  // The slider keeps its value while the speed boost is off, but the multiplier read is then 1:
  // slider 2.5 counts only in the row where speed is on. Health has no slider and gives a fixed 2.
  for (const Row& row :
       {Row{false, false, 1, 1, 1}, Row{false, false, 2.5f, 1, 1}, Row{true, false, 2.5f, 2, 1},
        Row{false, true, 2.5f, 1, 2.5f}, Row{true, true, 1.5f, 2, 1.5f}}) {
    BoostItemState::isHealthActive = row.health;
    BoostItemState::isSpeedActive = row.speed;
    BoostItemState::speedMultiplier = row.slider;
    EXPECT_EQ(BoostItemState::GetHealthMultiplier(), row.healthMultiplier) << row.health;
    EXPECT_EQ(BoostItemState::GetSpeedMultiplier(), row.speedMultiplier) << row.speed << " " << row.slider;
  }
}

TEST_F(BoostItemStateTest, EachKindHasItsOwnFlagAndResetAllClearsThemAndTheSlider) {
  for (const auto& [type, name] : engine::EnumNames<BoostItemType>::kNames) {
    BoostItemState::ResetAll();
    // FlagOf returns a reference, so assigning through it sets the flag itself. A total of exactly
    // one then proves that no two kinds share a flag.
    BoostItemState::FlagOf(type) = true;
    int on = 0;
    for (const auto& [other, otherName] : engine::EnumNames<BoostItemType>::kNames)
      on += BoostItemState::FlagOf(other) ? 1 : 0;
    EXPECT_EQ(on, 1) << name;
  }
  // The loop cannot tell whether two kinds are swapped, so these lines tie two of them to their
  // named fields.
  BoostItemState::FlagOf(BoostItemType::Health) = true;
  EXPECT_TRUE(BoostItemState::isHealthActive);
  BoostItemState::FlagOf(BoostItemType::DerodEded) = true;
  EXPECT_TRUE(BoostItemState::isDerodEdedActive);
  BoostItemState::speedMultiplier = 1.8f;
  BoostItemState::ResetAll();
  for (const auto& [type, name] : engine::EnumNames<BoostItemType>::kNames)
    EXPECT_FALSE(BoostItemState::FlagOf(type)) << name;
  EXPECT_EQ(BoostItemState::speedMultiplier, 1);
}

// A short note's score is the speed multiplier times (bonus + difficulty + 1), truncated; a hold's is not
// scaled.
TEST_F(BoostItemStateTest, TheSpeedBoostScalesShortNoteScoresOnly) {
  struct Row {
    bool isLong;
    int bonus, difficulty;
    float multiplier;
    int score;
  };
  // The first row gives 1.5 * (2 + 2 + 1) = 7.5, cut to 7, and 1.9 * 1 is cut to 1, not rounded to
  // 2. The hold's expected score comes from the same function with multiplier 1, so that row
  // checks only that 1.5 makes no difference.
  for (const Row& row : {Row{false, 2, 2, 1.5f, 7}, Row{false, 2, 2, 1, 5}, Row{false, 0, 0, 1.9f, 1},
                         Row{false, 3, 3, 2, 14}, Row{true, 2, 2, 1.5f, BoxBase::ScoreOf(true, 0, 2, 2, 1)}})
    EXPECT_EQ(BoxBase::ScoreOf(row.isLong, 0, row.bonus, row.difficulty, row.multiplier), row.score)
        << row.isLong << " " << row.bonus << " " << row.difficulty << " " << row.multiplier;
}

}  // namespace
}  // namespace tapline
