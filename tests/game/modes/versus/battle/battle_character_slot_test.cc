/*
 * Checks how a battle slot takes in, places, sounds and releases its fighter. Each test starts a
 * battle through the fixture, hands a fighter from Fighter to a slot of `player` or `enemy`, and
 * reads the result back from the slot's own character, slider, audio source or texts. SetCharacter
 * has two outcomes, a copy or the very object passed in, so checks after placing go through
 * slot->character. Entrance, damage rise and effect run over time, so Step must advance enough
 * frames before their end state is read.
 */
#include "game/modes/versus/battle/battle_character_slot.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "tests/game/modes/versus/battle/battle_fixture.h"

namespace tapline {
namespace {

using BattleCharacterSlotTest = testing::BattleTest;

TEST_F(BattleCharacterSlotTest, ACopyEntersFromItsSideWithAFullSliderAndReplacesThePreviousOne) {
  StartBattle();
  BattleCharacterSlot* slot = enemy[1];
  slot->offsetPosition = {0.5f, -1, 0};
  slot->GetTransform()->SetLocalScale({2, 2, 1});
  slot->offsetLayer = 4;
  // The first three numbers are full hit points, current hit points and attack, so the 7 is what
  // the copy's attack is compared with below.
  LoopCharacter* first = Fighter("Grum", {6, 6, 7, 3, 2});
  slot->SetCharacter(first);
  LoopCharacter* placed = slot->character.Get();
  ASSERT_NE(placed, nullptr);
  EXPECT_NE(placed, first) << "a template is copied";
  EXPECT_FALSE(placed->dontDestroy);
  EXPECT_EQ(placed->GetGameObject()->Name(), "Grum");
  EXPECT_TRUE(placed->GetGameObject()->ActiveSelf());
  EXPECT_EQ(placed->GetTransform()->Parent(), slot->GetTransform());
  EXPECT_EQ(placed->GetSortingOrder(), first->GetSortingOrder() + 4);
  EXPECT_TRUE(slot->healthSlider->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(slot->healthSlider->Value(), 1);
  EXPECT_NE(placed->musicBattleCharacter.Get(), first->musicBattleCharacter.Get()) << "its own fighter";
  EXPECT_EQ(placed->musicBattleCharacter->attack, 7);
  // Read before any frame passes, while the copy still stands where its entrance begins.
  const float startX = placed->GetTransform()->LocalPosition().x;
  Step(60);
  // The enemy's entrance comes from +3 local x; the foot lands on the slot plus the offset times 2.
  EXPECT_NEAR(startX - placed->GetTransform()->LocalPosition().x, 3, 0.2f);
  const engine::Vector3 foot = placed->GetFootPosition();
  // The offset counts in the slot's own scale: (0.5, -1) times 2 gives (1, -2).
  const engine::Vector3 expected = slot->GetTransform()->Position() + engine::Vector3(1, -2, 0);
  EXPECT_NEAR(foot.x, expected.x, 1e-3);
  EXPECT_NEAR(foot.y, expected.y, 1e-3);

  Step();
  // A track has to be playing before the swap, or the check that it stopped would prove nothing.
  slot->audioSource->SetClip(placed->musicLoop->musicLoops[0].Get());
  slot->audioSource->Play();
  // A Ref reads null once its object is destroyed, while `placed` must not be used after the swap.
  engine::Ref<engine::GameObject> gone(placed->GetGameObject());
  slot->SetCharacter(Fighter("Dubbo", {5, 5, 5, 1, 1}));
  Step();
  EXPECT_EQ(gone.Get(), nullptr) << "the previous copy is destroyed";
  EXPECT_FALSE(slot->audioSource->IsPlaying()) << "and its track stopped";
  EXPECT_EQ(slot->character->GetGameObject()->Name(), "Dubbo");
}

TEST_F(BattleCharacterSlotTest, ASceneCharacterIsUsedInPlaceAndHiddenWithItsOffsetTakenOff) {
  StartBattle();
  BattleCharacterSlot* slot = player[0];
  slot->offsetLayer = 5;
  LoopCharacter* local = Fighter("Harpa", {8, 3, 6, 2, 1});
  // Standing active under the stage is what sets this fighter apart from the copied ones.
  local->GetTransform()->SetParent(stage->GetTransform(), false);
  local->GetGameObject()->SetActive(true);
  local->SetSortingOrder(10);
  slot->SetCharacter(local);
  EXPECT_EQ(slot->character.Get(), local) << "moved in itself";
  EXPECT_TRUE(local->dontDestroy);
  EXPECT_EQ(local->GetSortingOrder(), 15);
  // A value taken from the hit points would be 3 / 8 = 0.375 here.
  EXPECT_FLOAT_EQ(slot->healthSlider->Value(), 1) << "a full slider over 3 of 8 hit points";
  slot->DestroyCharacter();
  EXPECT_EQ(slot->character.Get(), nullptr);
  EXPECT_FALSE(local->GetGameObject()->ActiveSelf());
  // Back from 15 to 10: if the offset stayed on, placing the same object again would give 20.
  EXPECT_EQ(local->GetSortingOrder(), 10);
  EXPECT_EQ(local->musicBattleCharacter->hp, 3) << "hit points are never restored";
  EXPECT_FALSE(slot->healthSlider->GetGameObject()->ActiveSelf());

  // Releasing a filled slot hides the slider, so showing it by hand at 0.25 reveals whether an
  // empty slot is left alone.
  slot->healthSlider->GetGameObject()->SetActive(true);
  slot->healthSlider->SetValue(0.25f);
  slot->DestroyCharacter();
  EXPECT_TRUE(slot->healthSlider->GetGameObject()->ActiveSelf()) << "an empty slot changes nothing";
  EXPECT_FLOAT_EQ(slot->healthSlider->Value(), 0.25f);
  slot->SetCharacter(nullptr);
  EXPECT_EQ(slot->character.Get(), nullptr);
}

TEST_F(BattleCharacterSlotTest, ACharacterIsMirroredWhenItsSideDiffersFromItsFacing) {
  struct Row {
    bool isMyPlayer;
    bool isRight;
    float scaleX;
  };
  StartBattle();
  // The scale is 1 when both flags agree and -1 when they differ. Each slot serves two rows in
  // turn, so a flip must not carry over to the next fighter.
  for (const Row row :
       {Row{true, true, 1}, Row{true, false, -1}, Row{false, true, -1}, Row{false, false, 1}}) {
    BattleCharacterSlot* slot = row.isMyPlayer ? player[2] : enemy[2];
    LoopCharacter* source = Fighter("Kiri", {5, 5, 5, 1, 1});
    source->isRight = row.isRight;
    slot->SetCharacter(source);
    EXPECT_FLOAT_EQ(slot->character->GetTransform()->LocalScale().x, row.scaleX)
        << "player side " << row.isMyPlayer << ", facing right " << row.isRight;
  }
}

TEST_F(BattleCharacterSlotTest, TheClipOfALoopAndThePitchThatFitsItToTheBattleLoop) {
  struct Row {
    int clips;
    float timeLoop;
    int loopIndex;
    int clip;  // -1: silent
    float pitch;
  };
  StartBattle();
  // The loop index wraps around the clip count: 5 of 3 clips gives 2, 4 of 2 gives 0. Pitch is the
  // fighter's loop time over the battle's, 9.6 / 4.8 = 2, and a loop time of 0 keeps pitch 1.
  for (const Row row :
       {Row{3, 4.8f, 5, 2, 1}, Row{3, 9.6f, 1, 1, 2}, Row{2, 0, 4, 0, 1}, Row{0, 4.8f, 1, -1, 1}}) {
    BattleCharacterSlot* slot = player[0];
    slot->DestroyCharacter();
    slot->SetCharacter(Fighter("Nook", nullptr, row.clips, row.timeLoop));
    slot->PlayMusic(row.loopIndex, 4.8f);
    SCOPED_TRACE("clips " + std::to_string(row.clips) + ", loop " + std::to_string(row.loopIndex));
    if (row.clip < 0) {
      EXPECT_FALSE(slot->audioSource->IsPlaying());
      continue;
    }
    EXPECT_TRUE(slot->audioSource->IsPlaying());
    EXPECT_EQ(slot->audioSource->Clip().Get(),
              slot->character->musicLoop->musicLoops[static_cast<size_t>(row.clip)].Get());
    EXPECT_FLOAT_EQ(slot->audioSource->Pitch(), row.pitch);
    EXPECT_FLOAT_EQ(slot->character->animationSpeed, row.pitch);
  }
  player[1]->PlayMusic(1, 4.8f);
  EXPECT_FALSE(player[1]->audioSource->IsPlaying()) << "an empty slot";
}

TEST_F(BattleCharacterSlotTest, DamageRisesAsAMinusAndTheNumberThenHides) {
  StartBattle();
  BattleCharacterSlot* slot = player[0];
  // The minus is put before the number as it is, so -2 reads "--2" and 0 still shows.
  for (const auto& [damage, shown] : {std::pair{3, "-3"}, std::pair{-2, "--2"}, std::pair{0, "-0"}}) {
    slot->PlayDamageReceived(damage);
    engine::UiText* text = slot->damageReceivedText.Get();
    EXPECT_EQ(text->Text(), shown);
    EXPECT_TRUE(text->GetGameObject()->ActiveSelf());
    // The same text serves each pass, so it must return to 0 from the height where the last rise
    // left it.
    EXPECT_FLOAT_EQ(text->GetTransform()->LocalPosition().y, 0);
    Step(30);
    EXPECT_FALSE(text->GetGameObject()->ActiveSelf()) << "hidden when the rise ends";
    EXPECT_FLOAT_EQ(text->GetTransform()->LocalPosition().y, slot->damageRise);
  }
}

TEST_F(BattleCharacterSlotTest, AnAttackEffectShowsAtTheTargetForOneSecond) {
  StartBattle();
  LoopCharacter* source = Fighter("Lali", {5, 5, 5, 1, 1});
  engine::GameObject* effect = engine::GameObject::Create("Spark");
  // Kept inactive so that the searches below find the shown effect and not this source.
  effect->SetActive(false);
  source->effectAttack = effect;
  player[0]->SetCharacter(source);
  player[0]->PlayAttackEffect(enemy[2]->GetTransform());
  engine::GameObject* shown = engine::FindObjectByName("Spark", false);
  ASSERT_NE(shown, nullptr);
  EXPECT_FLOAT_EQ(shown->GetTransform()->Position().x, enemy[2]->GetTransform()->Position().x);
  EXPECT_FLOAT_EQ(shown->GetTransform()->LocalScale().x, 2);
  Step(70);
  EXPECT_EQ(engine::FindObjectByName("Spark", false), nullptr) << "gone after a second";
  // Two cases that show nothing: a fighter without an effect, then an empty slot.
  player[1]->SetCharacter(Fighter("Oona", {5, 5, 5, 1, 1}));
  player[1]->PlayAttackEffect(enemy[0]->GetTransform());
  player[2]->PlayAttackEffect(enemy[0]->GetTransform());
  Step();
  EXPECT_EQ(engine::FindObjectByName("Spark", false), nullptr) << "no effect, nothing shown";
}

}  // namespace
}  // namespace tapline
