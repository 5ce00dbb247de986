/*
 * Checks how an attack phase is decided and then shown: the choice of a target, the order and
 * damage of the hits, and their playback. The first two tests fill the slots from tables and
 * compare what FindTarget and ResolveAttacks return. The other two hand PlayActions a list of
 * their own, so that the playback can be timed without resolving anything. Each test calls
 * StartBattle first, because the start-up numbers the slots and the tables name them by number.
 * The playback tests then count frames, sixty to a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/modes/versus/battle/battle_fixture.h"

namespace tapline {
namespace {

using testing::Stats;

class BattleResolutionTest : public testing::BattleTest {
 protected:
  // Puts fighters into the slots as a string pattern says, slot by slot: 'L' a living fighter, 'D' a dead
  // one, '.' an empty slot.
  void Fill(const std::vector<BattleCharacterSlot*>& side, const std::string& pattern) {
    for (size_t i = 0; i < side.size(); ++i) {
      // The rows of a table share the same slots, so the previous row's character has to go first.
      // A pattern shorter than the side leaves the remaining slots empty.
      side[i]->DestroyCharacter();
      if (i >= pattern.size() || pattern[i] == '.') continue;
      side[i]->SetCharacter(Fighter("F" + std::to_string(i), {5, pattern[i] == 'D' ? 0 : 5, 5, 1, 1}));
    }
  }
  std::vector<engine::Ref<BattleCharacterSlot>> Refs(const std::vector<BattleCharacterSlot*>& side) {
    return {side.begin(), side.end()};
  }
  // "attacker>target:damage/targetHp" per action, sides as P and E.
  static std::string Describe(const std::vector<BattleAction>& actions) {
    // Each action ends with a space, and so do the expected strings: "P0>E0:4/2 " says that player
    // slot 0 hit enemy slot 0 for 4 and left it at 2.
    std::string text;
    for (const BattleAction& action : actions) {
      const auto name = [](const BattleCharacterSlot* slot) {
        return std::string(slot->isMyPlayer ? "P" : "E") + std::to_string(slot->slotIndex);
      };
      text += name(action.attacker.Get()) + ">" + name(action.target.Get()) + ":" +
              std::to_string(action.damage) + "/" + std::to_string(action.targetHp) + " ";
    }
    return text;
  }
};

TEST_F(BattleResolutionTest, FindTargetTriesTheFacingSlotThenBelowThenAboveNearestFirst) {
  struct Row {
    const char* pattern;
    int index;
    int target;  // -1: none
  };
  // "L.L" from 1 finds its facing slot empty and takes 0 before 2, since below goes before above.
  // An index outside the list still searches: 3 goes down to slot 2, and -1 goes up until it meets
  // the fighter in slot 2.
  const Row rows[] = {
      {"LLL", 0, 0}, {"LLL", 1, 1}, {"LLL", 2, 2}, {".LL", 0, 1}, {"D.L", 0, 2},  {"DDD", 0, -1},
      {"L.L", 1, 0}, {"..L", 1, 2}, {"LD.", 2, 0}, {".LD", 2, 1}, {"...", 1, -1}, {"L..", 2, 0},
      {"..L", 0, 2}, {"D.L", 1, 2}, {"LLL", 3, 2}, {"L..", 9, 0}, {"...", 9, -1}, {"..L", -1, 2},
  };
  StartBattle();
  for (const Row& row : rows) {
    Fill(enemy, row.pattern);
    BattleCharacterSlot* found = controller->FindTarget(row.index, Refs(enemy));
    EXPECT_EQ(found ? found->slotIndex : -1, row.target) << row.pattern << " from " << row.index;
  }
  std::vector<engine::Ref<BattleCharacterSlot>> shorter = {enemy[0]};
  Fill(enemy, "L");
  EXPECT_EQ(controller->FindTarget(2, shorter), enemy[0]) << "an index past a shorter list";
  EXPECT_EQ(controller->FindTarget(0, {}), nullptr);
}

TEST_F(BattleResolutionTest, ResolutionOrdersBySpeedPlayerFirstAndAppliesDamageAtOnce) {
  struct Row {
    const char* name;
    std::vector<Stats> players;  // slot by slot; maxHp 0 leaves the slot empty
    std::vector<Stats> enemies;
    const char* actions;
  };
  // Damage is attack minus the target's defence, with no floor and no cap. In the first row 7 - 3
  // = 4 takes the enemy from 6 to 2, and 5 - 1 = 4 takes the player from 9 to 5. Hit points may go
  // below zero (3 - 8 = -5), and 2 - 4 = -2 raises a fighter from 5 to 7, past its maxHp of 5.
  const Row rows[] = {
      {"the faster hits first, then the other hits back",
       {{9, 9, 7, 1, 2}},
       {{6, 6, 5, 3, 1}},
       "P0>E0:4/2 E0>P0:4/5 "},
      {"equal speeds: the player first", {{9, 9, 7, 1, 2}}, {{9, 9, 7, 1, 2}}, "P0>E0:6/3 E0>P0:6/3 "},
      {"a fighter killed first neither attacks nor is chosen again",
       {{9, 9, 9, 1, 2}, {9, 9, 6, 1, 1}},
       {{3, 3, 9, 1, 1}, {9, 9, 5, 1, 1}},
       "P0>E0:8/-5 P1>E1:5/4 E1>P1:4/5 "},
      {"an empty or dead opposite: the nearest living below",
       {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {9, 9, 6, 1, 1}},
       {{9, 9, 5, 1, 1}, {9, 0, 5, 1, 2}, {0, 0, 0, 0, 0}},
       "P2>E0:5/4 E0>P2:4/5 "},
      {"attack below defence heals", {{5, 5, 2, 1, 1}}, {{5, 5, 2, 4, 1}}, "P0>E0:-2/7 E0>P0:1/4 "},
      {"no fighters: no actions", {}, {}, ""},
  };
  StartBattle();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (int side = 0; side < 2; ++side) {
      const std::vector<Stats>& stats = side == 0 ? row.players : row.enemies;
      const std::vector<BattleCharacterSlot*>& slots = side == 0 ? player : enemy;
      for (size_t i = 0; i < slots.size(); ++i) {
        slots[i]->DestroyCharacter();
        if (i < stats.size() && stats[i].maxHp > 0) slots[i]->SetCharacter(Fighter("F", stats[i]));
      }
    }
    const std::vector<BattleAction> actions = controller->ResolveAttacks();
    EXPECT_EQ(Describe(actions), row.actions);
    // A fighter can be hit more than once, so its hit points are compared with the last action
    // alone. With no actions the body never runs, and back() is not called on an empty list.
    for (const BattleAction& action : actions)
      if (action.target.Get() == actions.back().target.Get()) {
        EXPECT_EQ(action.target->Fighter()->hp, actions.back().targetHp) << "hit points are final";
      }
  }
  // These two stand in no slot: the damage depends on the two fighters' values alone, here 7 - 3
  // on each call.
  MusicBattleCharacter* attacker = Fighter("A", {5, 5, 7, 1, 1})->musicBattleCharacter.Get();
  MusicBattleCharacter* defender = Fighter("D", {5, 5, 5, 3, 1})->musicBattleCharacter.Get();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(controller->CalculateDamage(*attacker, *defender), 4) << "no random part";
}

TEST_F(BattleResolutionTest, PlaybackMovesOntoTheTargetShowsTheHitAndChecksTheEndAfterTheLastOne) {
  StartBattle();
  player[0]->SetCharacter(Fighter("Pip", {9, 9, 7, 1, 2}));
  enemy[0]->SetCharacter(Fighter("Klak", {6, 6, 5, 3, 1}));
  enemy[1]->SetCharacter(Fighter("Tamba", {6, 3, 5, 3, 1}));
  // Forty frames pass the half second at which the enemy places its characters, so that this step
  // lies behind the playback under test.
  Step(40);
  // A side with characters left to place cannot lose yet. With both counts at 0 the fighters on
  // the field alone decide the end.
  controller->numPlayerCharacterAvailable = 0;
  controller->numEnemyCharacterAvailable = 0;
  const engine::Vector3 home = player[0]->GetTransform()->Position();
  // As the resolution leaves them: enemy 0 at 2, enemy 1 at 0.
  enemy[0]->Fighter()->hp = 2;
  enemy[1]->Fighter()->hp = 0;
  // An action lists attacker, target, damage and the target's hit points after the hit. The list
  // bypasses ResolveAttacks, which is why the hit points were set by hand above.
  controller->StartCoroutine(
      controller->PlayActions({{player[0], enemy[0], 4, 2}, {player[0], enemy[1], 3, 0}}));
  Step(29);
  EXPECT_EQ(player[0]->GetTransform()->Position().y, home.y) << "the playback waits half a second";
  // The peak is tracked over the window because the attacker need not be on its target in the
  // window's last frame. Both slots 0 share the same x, so y alone shows the slide from -2 to 2.
  float highest = home.y;
  for (int frame = 0; frame < 16; ++frame) {
    Step();
    highest = std::max(highest, player[0]->GetTransform()->Position().y);
  }
  EXPECT_NEAR(highest, enemy[0]->GetTransform()->Position().y, 0.05f)
      << "the attacker slides onto its target";
  EXPECT_EQ(enemy[0]->damageReceivedText->Text(), "-4");
  EXPECT_TRUE(enemy[0]->damageReceivedText->GetGameObject()->ActiveSelf());
  Step(13);
  EXPECT_NEAR(enemy[0]->healthSlider->Value(), 2.0f / 6.0f, 1e-3);
  Step(12);
  EXPECT_EQ(enemy[1]->character.Get(), nullptr) << "a target at 0 leaves";
  EXPECT_FALSE(enemy[1]->healthSlider->GetGameObject()->ActiveSelf());
  Step(14);
  EXPECT_NE(controller->gameState, BattleState::GAME_OVER) << "a living enemy: the battle goes on";
  EXPECT_FALSE(ui->gameOverPopup->ActiveSelf());

  // This is the last enemy on the field, so its fall leaves the enemy side empty with none to
  // place, and the player wins.
  enemy[0]->Fighter()->hp = -2;
  controller->StartCoroutine(controller->PlayActions({{player[0], enemy[0], 4, -2}}));
  Step(40);
  EXPECT_NE(controller->gameState, BattleState::GAME_OVER) << "checked only after the last hit";
  Step(20);
  EXPECT_EQ(controller->gameState, BattleState::GAME_OVER);
  EXPECT_TRUE(ui->gameOverPopup->ActiveSelf());
  EXPECT_TRUE(ui->winPopup->ActiveSelf());
  EXPECT_FALSE(ui->losePopup->ActiveSelf());
}

TEST_F(BattleResolutionTest, AnEmptyPhaseChecksTheEndAfterHalfASecondAndABrokenFighterKeepsTheSliderANumber) {
  StartBattle();
  controller->numPlayerCharacterAvailable = 0;
  controller->numEnemyCharacterAvailable = 0;
  // Here maxHp is 0 while hp is 5, so the fighter lives, but the share 4 / 0 has no finite value;
  // the slider has to read 0 instead.
  player[0]->SetCharacter(Fighter("Pip", {0, 5, 5, 1, 1}));
  enemy[0]->SetCharacter(Fighter("Klak", {5, 5, 5, 1, 1}));
  controller->StartCoroutine(controller->PlayActions({{enemy[0], player[0], 1, 4}}));
  Step(60);
  EXPECT_FALSE(std::isnan(player[0]->healthSlider->Value())) << "maxHp 0 divides nothing";
  EXPECT_FLOAT_EQ(player[0]->healthSlider->Value(), 0);

  enemy[0]->DestroyCharacter();
  player[0]->DestroyCharacter();
  // With no hits to show, the initial wait of thirty frames still applies: the end is not there
  // after 29 and is there after 31.
  controller->StartCoroutine(controller->PlayActions({}));
  Step(29);
  EXPECT_NE(controller->gameState, BattleState::GAME_OVER);
  Step(2);
  EXPECT_EQ(controller->gameState, BattleState::GAME_OVER);
  EXPECT_TRUE(ui->losePopup->ActiveSelf()) << "both out: a loss";
  EXPECT_FALSE(ui->winPopup->ActiveSelf());
}

}  // namespace
}  // namespace tapline
