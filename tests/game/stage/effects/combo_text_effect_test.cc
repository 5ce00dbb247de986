/*
 * Checks how ComboTextEffect lays out a count on its digit slots and how its container's scale
 * runs through a pop. Effect builds a root, a container and the wanted number of slots, then
 * collapses it so that a test starts closed. The tests show a count, let time pass and read the
 * scale, where 1 is open and 0 is closed.
 */
#include "game/stage/effects/combo_text_effect.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/gameplay/hud/hud_test_support.h"

namespace tapline {
namespace {

class ComboTextEffectTest : public testing::HudTest {
 protected:
  ComboTextEffect* Effect(int slots) {
    engine::GameObject* root = engine::GameObject::Create("ComboTextEffectEachTurn");
    auto* effect = root->AddComponent<ComboTextEffect>();
    engine::GameObject* container = engine::GameObject::Create("Container");
    container->GetTransform()->SetParent(root->GetTransform(), false);
    effect->container = container->GetTransform();
    for (int i = 0; i < slots; ++i)
      effect->numSprites.emplace_back(SpriteChild("Digit" + std::to_string(i), container->GetTransform()));
    effect->numSpritesSource = Digits();
    effect->Collapse();
    return effect;
  }
  static float Scale(ComboTextEffect* effect) { return effect->container->LocalScale().x; }
};

// Digits fill from the right. A count with more digits than slots loses its leading ones: 1234 on
// three slots shows 234.
TEST_F(ComboTextEffectTest, CountsAreRightAlignedOnTheSlots) {
  struct Row {
    int slots, count;
    std::string shown;
  };
  for (const Row& row : {Row{3, 7, "--7"}, Row{3, 42, "-42"}, Row{3, 1234, "234"}, Row{4, 1234, "1234"}}) {
    ComboTextEffect* effect = Effect(row.slots);
    effect->ShowComboText(row.count);
    EXPECT_EQ(Shown(effect->numSprites), row.shown) << row.count << " on " << row.slots;
  }
}

TEST_F(ComboTextEffectTest, APopGrowsHoldsAndCollapses) {
  ComboTextEffect* effect = Effect(3);
  effect->ShowComboText(5);
  // The extra frame leaves a margin for the tween to reach its end value.
  Seconds(0.2 + kFrame);
  EXPECT_FLOAT_EQ(Scale(effect), 1);
  Seconds(0.4);
  EXPECT_FLOAT_EQ(Scale(effect), 1) << "held";
  Seconds(0.1 + kFrame);
  EXPECT_FLOAT_EQ(Scale(effect), 0);
}

TEST_F(ComboTextEffectTest, ASecondPopDuringTheHoldCollapsesOnceAfterItsOwnHold) {
  ComboTextEffect* effect = Effect(3);
  effect->ShowComboText(5);
  Seconds(0.3);
  effect->ShowComboText(6);
  // This is 0.9 s after the first pop and 0.6 s after the second, so a collapse left over from the
  // first would already show.
  Seconds(0.6);
  EXPECT_FLOAT_EQ(Scale(effect), 1) << "the first pop's collapse at 0.7 s never comes";
  Seconds(0.1 + 2 * kFrame);
  EXPECT_FLOAT_EQ(Scale(effect), 0) << "0.7 s after the second pop";
}

TEST_F(ComboTextEffectTest, APreviewGrowsOnceAndStays) {
  ComboTextEffect* effect = Effect(4);
  effect->Preview(1234);
  EXPECT_EQ(Shown(effect->numSprites), "1234");
  // Well past the 0.7 s at which an ordinary pop has closed.
  Seconds(2);
  EXPECT_FLOAT_EQ(Scale(effect), 1);
}

}  // namespace
}  // namespace tapline
