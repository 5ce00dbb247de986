// AnimationTool: health, damage and score changes from stage data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/core/game_config.h"
#include "game/core/game_mode.h"
#include "game/gameplay/hud/pre_game_over_controller.h"
#include "tests/game/gameplay/animation_tool_test_support.h"

namespace tapline::testing {
namespace {

// Sends health, damage and score operations to the tool by name, as stage data would, and reads
// the results from the health bar, the game and the stage. Most tests are tables whose rows share
// one world, so health, score and the modes are set again before each call. The type of the
// argument matters as much as its value: a whole number and a float can take different paths under
// the same operation name.
class ToolHealthTest : public AnimationToolWorld {
 protected:
  float Health() const { return bar_->currentHealth; }
};

TEST_F(ToolHealthTest, LossesOfThePlayersHealthTakeTheDamageRatio) {
  struct Row {
    const char* operation;
    // Holds either an int or a float and keeps which one it was, so -3 and -3.0f are different
    // inputs.
    engine::Argument amount;
    bool swapped;
    float health;  // from 50, ratio 0.5
  };
  // Gains count in full and losses are halved: from 50, +10 gives 60 and -10 gives 45. A swap
  // turns the sign of the ChangeDvHealth forms first, but leaves ChangeMainPlayerHealth alone. The
  // int form drops the fraction, so -3 becomes -1 and gives 49, where the float gives 48.5.
  // ChangeMainPlayerHealthPercent multiplies the current health, so 0.5 gives 25, and results
  // above the maximum stop at 100.
  const Row rows[] = {
      {"ChangeDvHealth", 10.0f, false, 60},
      {"ChangeDvHealth", -10.0f, false, 45},
      {"ChangeDvHealth", 10.0f, true, 45},
      {"ChangeDvHealth", -10.0f, true, 60},
      {"ChangeMainPlayerHealth", -3, false, 49},
      {"ChangeMainPlayerHealth", -3, true, 49},
      {"ChangeMainPlayerHealth", 3, false, 53},
      {"ChangeMainPlayerHealth", -3.0f, false, 48.5f},
      {"ChangeMainPlayerHealth", 3.0f, true, 53},
      {"ChangeDvHealthPercent", 0.2f, false, 60},
      {"ChangeDvHealthPercent", -0.2f, false, 40},
      {"ChangeDvHealthPercent", 0.2f, true, 40},
      {"ChangeMainPlayerHealthPercent", 0.5f, false, 25},
      {"ChangeMainPlayerHealthPercent", 2.0f, false, 100},
      {"ChangeMainPlayerHealthPercent", 3.0f, false, 100},
      {"SetPlayerHealth", 120.0f, false, 100},
      {"SetPlayerHealth", 7.0f, false, 7},
  };
  game_->dvDamageReceivedRatio = 0.5f;
  for (const Row& row : rows) {
    // Each row starts from 50, so the rows do not depend on their order.
    bar_->currentHealth = 50;
    level_->isSwapCharacter = row.swapped;
    EXPECT_TRUE(Call(row.operation, row.amount));
    EXPECT_FLOAT_EQ(Health(), row.health) << row.operation << " swapped " << row.swapped;
  }
}

TEST_F(ToolHealthTest, TheFloorFormsKeepToTheStagesFloor) {
  stage_->minHPRemainWhenEnemyDamage = 45;
  for (const auto& [operation, amount] :
       {std::pair{"ChangeDvHealthHasMinHp", -20.0f}, std::pair{"ChangeDvHealthPercentHasMinHp", -0.5f}}) {
    bar_->currentHealth = 50;
    Call(operation, amount);
    EXPECT_FLOAT_EQ(Health(), 45) << operation;
    bar_->currentHealth = 50;
    // One side is made a std::string so that the texts are compared. Two plain character pointers
    // would compare addresses.
    Call(operation == std::string("ChangeDvHealthHasMinHp") ? "ChangeDvHealth" : "ChangeDvHealthPercent",
         amount);
    // Shows that the same amount really goes below 45, so the floor is what held the first result.
    EXPECT_LT(Health(), 45) << "without the floor: " << operation;
  }
}

TEST_F(ToolHealthTest, TheGuardedChangesAreIgnoredInTheModesThatSaySo) {
  struct Row {
    GameMode mode, challenge;
    bool ignored;
  };
  // The second mode counts only when the first is Challenge. CharacterTestV2 is ignored as the
  // mode itself but not as a challenge's inner mode, which the sixth row holds fast.
  const Row rows[] = {{GameMode::FreePlay, GameMode::FreePlay, false},
                      {GameMode::Food, GameMode::FreePlay, true},
                      {GameMode::Challenge, GameMode::Food, true},
                      {GameMode::Challenge, GameMode::TwoMarlix, true},
                      {GameMode::CharacterTestV2, GameMode::FreePlay, true},
                      {GameMode::Challenge, GameMode::CharacterTestV2, false},
                      {GameMode::Challenge, GameMode::FreePlay, false}};
  for (const Row& row : rows) {
    level_->gameMode = row.mode;
    level_->gameModeChallenge = row.challenge;
    const std::string name = engine::EnumToName(row.mode) + "/" + engine::EnumToName(row.challenge);
    // The pair type is written out because the amounts mix int and float, and both forms of
    // ChangeMainPlayerHealth are to be tried.
    for (const auto& [operation, amount] :
         {std::pair<const char*, engine::Argument>{"ChangeMainPlayerHealth", -5},
          {"ChangeMainPlayerHealth", -5.0f},
          {"ChangeDvHealth", -5.0f},
          {"ChangeDvHealthHasMinHp", -5.0f},
          {"ChangeDvHealthPercent", -0.1f},
          {"ChangeDvHealthPercentHasMinHp", -0.1f}}) {
      bar_->currentHealth = 50;
      Call(operation, amount);
      // Unchanged health stands for "ignored", so every amount in the list has to be a real loss.
      // A zero would pass as ignored in any mode.
      EXPECT_EQ(Health() == 50, row.ignored) << name << " " << operation;
    }
    // The multiplying and the setting operation work in every mode of the table, even where the
    // changes above do nothing.
    bar_->currentHealth = 50;
    Call("ChangeMainPlayerHealthPercent", 0.5f);
    EXPECT_FLOAT_EQ(Health(), 25) << name << ": not guarded";
    Call("SetPlayerHealth", 40.0f);
    EXPECT_FLOAT_EQ(Health(), 40) << name << ": not guarded";
  }
}

TEST_F(ToolHealthTest, OnlyTheHeroChangesClearTheGameOverReason) {
  PreGameOverController* sequence =
      engine::GameObject::Create("PreGameOver")->AddComponent<PreGameOverController>();
  for (const auto& [operation, clears] :
       {std::pair{"ChangeMainPlayerHealth", false}, std::pair{"ChangeDvHealth", true},
        std::pair{"ChangeDvHealthPercent", true}}) {
    // Set again each time, because an operation that clears it would otherwise hide what the next
    // one does.
    sequence->gameOverReason = GameOverReason::MISS_NOTE;
    Call(operation, -0.1f);
    EXPECT_EQ(sequence->gameOverReason == GameOverReason::NONE, clears) << operation;
  }
}

TEST_F(ToolHealthTest, AMaximumOfZeroOrLessIsIgnored) {
  // A maximum of zero or less is refused and the old 100 stays.
  for (const float maximum : {0.0f, -5.0f}) {
    Call("SetPlayerMaxHealth", maximum);
    EXPECT_FLOAT_EQ(bar_->MAX_HEALTH, 100) << maximum;
  }
  Call("SetPlayerMaxHealth", 40.0f);
  EXPECT_FLOAT_EQ(bar_->MAX_HEALTH, 40);
  // Lowering the maximum also brings the current health down, so it never stands above the new
  // limit.
  EXPECT_FLOAT_EQ(Health(), 40);
}

TEST_F(ToolHealthTest, DamageAndHealingValuesAreSetAndReset) {
  // Every value is first moved away from its default, so that the resets further down have
  // something visible to undo.
  Call("ChangeHealthIncreaseRatio", 3.0f);
  EXPECT_FLOAT_EQ(bar_->healthIncreaseRatio, 3);
  Call("ChangeHPReduceWhenMissNote", 4.0f);
  Call("ChangeHPReduceWhenPressWrongNote", 6.0f);
  Call("ChangeHpBonusByLongNoteRatio", 2.0f);
  Call("ChangeEnemyDamage", 1.5f);
  Call("ChangeMinHPRemainWhenEnemyDamage", 9);
  EXPECT_FLOAT_EQ(game_->damageReceivedWhenMissNote, 4);
  EXPECT_FLOAT_EQ(game_->damageReceivedWhenPressWrongNote, 6);
  EXPECT_FLOAT_EQ(game_->hpBonusByLongNoteRatio, 2);
  EXPECT_FLOAT_EQ(stage_->enemyDamage, 1.5f);
  EXPECT_EQ(stage_->minHPRemainWhenEnemyDamage, 9);

  // The two miss penalties are reset from the stage's own data for the current difficulty, here
  // the hard fields. The long-note bonus and the increase ratio go back to the constants in
  // GameConfig.
  level_->gameDifficultMode = DifficultMode::hard;
  stage_->mapDataConfig.damageReceivedWhenMissNoteHard = 2.5f;
  stage_->mapDataConfig.damageReceivedWhenPressWrongNoteHard = 3.5f;
  Call("ResetHPReduceWhenMissNote");
  Call("ResetHPReduceWhenPressWrongNote");
  Call("ResetHpBonusByLongNoteRatio");
  Call("ResetHealthIncreaseRatio");
  EXPECT_FLOAT_EQ(game_->damageReceivedWhenMissNote, 2.5f);
  EXPECT_FLOAT_EQ(game_->damageReceivedWhenPressWrongNote, 3.5f);
  EXPECT_FLOAT_EQ(game_->hpBonusByLongNoteRatio, GameConfig::HP_BONUS_BY_LONG_NOTE_RATIO);
  EXPECT_FLOAT_EQ(bar_->healthIncreaseRatio, static_cast<float>(GameConfig::HEALTH_INCREASE_AMOUNT));
}

TEST_F(ToolHealthTest, TheIntegerScoreAddsAndTheFloatMultiplies) {
  struct Row {
    // The kind decides the arithmetic: an int is added to the score and a float multiplies it.
    engine::Argument value;
    GameMode mode;
    bool botPlay;
    int score;  // from 100
  };
  // From 100, the int 100 gives 200 and 0.5f gives 50. Fractions are cut, so 0.333f gives 33.
  // Practice mode and bot play leave the score alone, and a factor that is not a number does too.
  const Row rows[] = {
      {100, GameMode::FreePlay, false, 200},
      {-30, GameMode::FreePlay, false, 70},
      {0.5f, GameMode::FreePlay, false, 50},
      {1.1f, GameMode::FreePlay, false, 110},
      {0.333f, GameMode::FreePlay, false, 33},
      {100, GameMode::PracticeFreePlay, false, 100},
      {0.5f, GameMode::PracticeFreePlay, false, 100},
      {100, GameMode::FreePlay, true, 100},
      {0.5f, GameMode::FreePlay, true, 100},
      // Far beyond the range of a score: it saturates instead of wrapping.
      {std::numeric_limits<int>::max(), GameMode::FreePlay, false, std::numeric_limits<int>::max()},
      {1e30f, GameMode::FreePlay, false, std::numeric_limits<int>::max()},
      {std::nanf(""), GameMode::FreePlay, false, 100}};
  for (const Row& row : rows) {
    game_->score = 100;
    level_->gameMode = row.mode;
    level_->isBotPlay = row.botPlay;
    // The call reports success even in the rows where the score does not change.
    EXPECT_TRUE(Call("AddGameScore", row.value));
    // The kind is added to the message because 100 as an int and as a float would look alike in a
    // failure.
    EXPECT_EQ(game_->score, row.score) << (row.value.Kind() == engine::ArgumentKind::Int ? "int " : "float ")
                                       << row.value.AsInt() << row.value.AsFloat();
  }
}

}  // namespace
}  // namespace tapline::testing
