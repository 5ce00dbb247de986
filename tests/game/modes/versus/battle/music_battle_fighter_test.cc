/*
 * Checks the fighters' values: how they are rolled, when a fighter counts as dead, and how
 * MusicBattlePlayerData completes a roster. The roster gives a fighter to each character that
 * lacks one and leaves existing values alone. No battle is started here; the random state is set
 * or compared directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "game/modes/versus/battle/music_battle_player_data.h"
#include "tests/game/modes/versus/battle/battle_fixture.h"

namespace tapline {
namespace {

using MusicBattleFighterTest = testing::BattleTest;

TEST_F(MusicBattleFighterTest, RolledValuesStayInTheirRangesWithFullHitPointsAndASeedRepeatsThem) {
  std::vector<int> first;
  for (int run = 0; run < 2; ++run) {
    // Seeding inside the loop puts both runs at the same start; without it the second run would go
    // on from where the first stopped.
    engine::Random::InitState(1234);
    std::vector<int> seen;
    for (int i = 0; i < 200; ++i) {
      MusicBattleCharacter* fighter = engine::GameObject::Create("F")->AddComponent<MusicBattleCharacter>();
      fighter->RandomParam();
      ASSERT_EQ(fighter->maxHp, fighter->hp);
      EXPECT_GE(fighter->hp, 5);
      EXPECT_LE(fighter->hp, 9);
      EXPECT_GE(fighter->attack, 5);
      EXPECT_LE(fighter->attack, 9);
      EXPECT_GE(fighter->defense, 1);
      EXPECT_LE(fighter->defense, 4);
      EXPECT_GE(fighter->speed, 1);
      EXPECT_LE(fighter->speed, 2);
      // The lowest attack is 5 and the highest defence 4, so a hit between rolled fighters takes
      // at least 1. Widening either range could break this.
      EXPECT_GE(fighter->attack, fighter->defense) << "a rolled hit never heals";
      seen.insert(seen.end(), {fighter->hp, fighter->attack, fighter->defense, fighter->speed});
    }
    if (run == 0)
      first = seen;
    else
      EXPECT_EQ(seen, first) << "the same seed rolls the same fighters";
  }
}

TEST_F(MusicBattleFighterTest, ALivingFighterHasAtLeastOneHitPoint) {
  struct Row {
    int hp;
    bool dead;
  };
  MusicBattleCharacter* fighter = engine::GameObject::Create("F")->AddComponent<MusicBattleCharacter>();
  for (const Row row : {Row{1, false}, Row{0, true}, Row{-1, true}}) {
    fighter->hp = row.hp;
    EXPECT_EQ(fighter->IsDead(), row.dead) << "hp " << row.hp;
  }
}

TEST_F(MusicBattleFighterTest, RostersRollOnlyCharactersWithoutFighterValues) {
  LoopCharacter* set = Fighter("Set", {6, 6, 7, 3, 2});
  LoopCharacter* rolled = Fighter("Rolled", nullptr);
  // The same character appears twice on purpose: the second entry has to find the fighter that the
  // first one added. The count of 4 passed below is independent of the three entries.
  std::vector<engine::Ref<LoopCharacter>> roster = {set, rolled, rolled};
  MusicBattlePlayerData data(roster, 4);
  EXPECT_EQ(data.listCharacters, &roster) << "the controller's list itself";
  EXPECT_EQ(data.numCharacterAvailable, 4);
  ASSERT_NE(rolled->musicBattleCharacter.Get(), nullptr);
  EXPECT_EQ(rolled->GetGameObject()->GetComponents<MusicBattleCharacter>().size(), 1u)
      << "a character named twice gets one fighter";
  // This is a copy, because comparing the component with itself later would pass even after a new
  // roll.
  const MusicBattleCharacter values = *rolled->musicBattleCharacter;
  EXPECT_EQ(set->musicBattleCharacter->attack, 7) << "scene values are kept";
  EXPECT_EQ(set->musicBattleCharacter->hp, 6);

  MusicBattlePlayerData again(roster, 4);
  EXPECT_EQ(rolled->musicBattleCharacter->hp, values.hp) << "a second roster rolls nothing again";
  EXPECT_EQ(rolled->musicBattleCharacter->attack, values.attack);
  EXPECT_EQ(rolled->GetGameObject()->GetComponents<MusicBattleCharacter>().size(), 1u);

  const engine::RandomState before = engine::Random::State();
  // The data keeps a pointer to the list it is given, so the list needs a name and has to outlive
  // the data.
  std::vector<engine::Ref<LoopCharacter>> none;
  MusicBattlePlayerData empty(none, 0);
  EXPECT_TRUE(empty.Characters().empty());
  EXPECT_EQ(engine::Random::State(), before) << "an empty roster draws nothing";
  EXPECT_TRUE(MusicBattlePlayerData().Characters().empty());
}

}  // namespace
}  // namespace tapline
