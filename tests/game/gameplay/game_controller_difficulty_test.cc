// The stage's per-difficulty play values reaching the controller at the start of a song.
#include <gtest/gtest.h>

#include "game/core/game_config.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

struct DifficultyCase {
  // An expected -1 marks a value that the stage leaves unset for the difficulty and that is handed
  // on as it is.
  int difficulty;
  // Expected controller values; for a difficulty outside 0-3, the sentinels set before.
  float ratio, gap, specialGap, maxHealth, miss, wrong;
};

class DifficultyConfigTest : public GameplayTest, public ::testing::WithParamInterface<DifficultyCase> {
 protected:
  DifficultyConfigTest() {
    MapDataConfig& config = map_->mapDataConfig;
    // Each value is set for some difficulties only, so the cases show both a configured value
    // being taken and a missing one falling back.
    config.dvDamageReceivedRatioEasy = 0.5f;
    config.dvDamageReceivedRatioHard = 1.5f;
    config.dvDamageReceivedRatioHell = 2;
    config.minTimeBetweenTwoNoteEasy = 0.2f;
    config.minTimeBetweenTwoSpecialNoteHell = 0.3f;
    config.maxHealthHard = 40;
    config.damageReceivedWhenMissNoteEasy = 0.5f;
    config.damageReceivedWhenMissNoteHell = 3;
    config.damageReceivedWhenPressWrongNoteHard = 2;
    // Normal and hell fall back to the stage's wrong-press damage; easy has none either.
    map_->hpReduceWhenPressWrong = 4;
    config.damageReceivedWhenPressWrongNoteEasy = -1;

    // No configured value is 9, so a field that still reads 9 was not written.
    controller_->dvDamageReceivedRatio = 9;
    controller_->minTimeBetweenTwoNote = 9;
    controller_->minTimeBetweenTwoSpecialNote = 9;
    controller_->maxHealth = 9;
    controller_->damageReceivedWhenMissNote = 9;
    controller_->damageReceivedWhenPressWrongNote = 9;
    controller_->hpBonusByLongNoteRatio = 9;
  }
};

TEST_P(DifficultyConfigTest, TheDifficultysValuesOrTheirFallbacksAreTaken) {
  const DifficultyCase& c = GetParam();
  // Easy now has no wrong-press damage of its own and none from the stage, so the lookup goes on
  // to the game's constant.
  if (c.difficulty == 0) map_->hpReduceWhenPressWrong = -1;
  // Entry 1 belongs to normal, which is where the 2.5 and the 6 checked below come from.
  map_->mapDataConfigV2.difficultyConfigs = {MapConfig{}, MapConfig{2.5f, 6, -1}};
  controller_->ApplyDifficultyConfig(c.difficulty);

  EXPECT_FLOAT_EQ(controller_->dvDamageReceivedRatio, c.ratio);
  EXPECT_FLOAT_EQ(controller_->minTimeBetweenTwoNote, c.gap);
  EXPECT_FLOAT_EQ(controller_->minTimeBetweenTwoSpecialNote, c.specialGap);
  EXPECT_FLOAT_EQ(controller_->maxHealth, c.maxHealth);
  EXPECT_FLOAT_EQ(controller_->damageReceivedWhenMissNote, c.miss);
  EXPECT_FLOAT_EQ(controller_->damageReceivedWhenPressWrongNote, c.wrong);
  // This holds for 7 and -1 as well: the bonus ratio is set even when the difficulty is out of
  // range and the other six fields keep their 9.
  EXPECT_FLOAT_EQ(controller_->hpBonusByLongNoteRatio, GameConfig::HP_BONUS_BY_LONG_NOTE_RATIO);
  // The level's current difficulty (normal here) sets the stage's enemy damage, whatever was asked.
  EXPECT_FLOAT_EQ(map_->enemyDamage, 2.5f);
  EXPECT_EQ(map_->minHPRemainWhenEnemyDamage, 6);
}

const float kGame = static_cast<float>(GameConfig::HEALTH_DESCREASE_AMOUNT);

// Hard, for example, has its own wrong-press damage of 2, which beats the stage's 4, while its
// miss damage is unset and becomes the game's constant. Normal sets nothing, so its wrong presses
// cost the stage's 4.
INSTANTIATE_TEST_SUITE_P(Difficulties, DifficultyConfigTest,
                         ::testing::Values(DifficultyCase{0, 0.5f, 0.2f, -1, -1, 0.5f, kGame},
                                           DifficultyCase{1, 1, -1, -1, -1, kGame, 4},
                                           DifficultyCase{2, 1.5f, -1, -1, 40, kGame, 2},
                                           DifficultyCase{3, 2, -1, 0.3f, -1, 3, 4},
                                           DifficultyCase{7, 9, 9, 9, 9, 9, 9},
                                           DifficultyCase{-1, 9, 9, 9, 9, 9, 9}));

// A separate fixture keeps the values and sentinels of the cases above out of the way, since the
// defaults themselves are tested here.
class UntouchedStageTest : public GameplayTest {};

TEST_F(UntouchedStageTest, EasySparesThePlayerAndThinsCloseNotesWhileTheRestFallsBack) {
  const struct {
    int difficulty;
    float ratio, gap;
  } rows[] = {{0, 0, 0.2f}, {1, 1, -1}, {2, 1, -1}, {3, 1, -1}};
  map_->mapDataConfig = MapDataConfig{};
  map_->hpReduceWhenPressWrong = -1;
  for (const auto& row : rows) {
    controller_->ApplyDifficultyConfig(row.difficulty);
    EXPECT_FLOAT_EQ(controller_->dvDamageReceivedRatio, row.ratio) << row.difficulty;
    EXPECT_FLOAT_EQ(controller_->minTimeBetweenTwoNote, row.gap) << row.difficulty;
    EXPECT_FLOAT_EQ(controller_->minTimeBetweenTwoSpecialNote, -1) << row.difficulty;
    // Any value up to zero counts as having no maximum of its own, so the check does not insist on
    // -1.
    EXPECT_LE(controller_->maxHealth, 0) << row.difficulty << ": the stage's or the game's maximum";
    EXPECT_FLOAT_EQ(controller_->damageReceivedWhenMissNote, kGame) << row.difficulty;
    EXPECT_FLOAT_EQ(controller_->damageReceivedWhenPressWrongNote, kGame) << row.difficulty;
  }
}

}  // namespace
}  // namespace tapline::testing
