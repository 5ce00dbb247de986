/*
 * Drives the judgement popup through a real object pool, from the call that starts a play to its
 * return to the free list. The fixture builds an inactive template, makes a pooled copy of it and
 * runs one step so that Start is done; the tests then call PlayEffectByState with a state, combo,
 * main text and sorting order. States 0 to 3 select Perfect, Good, Cool and Bad. Time moves only
 * when a test steps the world, so positions, alphas and the pool's free list can be sampled at
 * known moments of a play that lasts about one second.
 */
#include "game/stage/effects/text_score_bonus_effect.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_object_pool.h"
#include "game/core/pool_item.h"
#include "tests/game/gameplay/hud/hud_test_support.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

class TextScoreBonusEffectTest : public testing::HudTest {
 protected:
  // A template: container > rating (four words at y 1) and combo (slots at y 0, a fourth child beside
  // them when `fourthChild`), and the main text; inactive, as pools copy it.
  TextScoreBonusEffect* Template(int slots, bool fourthChild = false) {
    GameObject* root = GameObject::Create("JudgementText");
    auto* effect = root->AddComponent<TextScoreBonusEffect>();
    root->AddComponent<PoolItem>();
    GameObject* container = Child("Container", root);
    GameObject* rating = Child("Rating", container);
    GameObject* combo = Child("Combo", container);
    effect->container = container;
    effect->ratingContainer = rating;
    effect->comboContainer = combo;
    effect->gTextPerfect = SpriteChild("PERFECT", rating->GetTransform(), 1)->GetGameObject();
    effect->gTextGood = SpriteChild("GOOD", rating->GetTransform(), 1)->GetGameObject();
    effect->gTextCool = SpriteChild("COOL", rating->GetTransform(), 1)->GetGameObject();
    effect->gTextBad = SpriteChild("BAD", rating->GetTransform(), 1)->GetGameObject();
    // List order is digit order: numSprites[0] shows the leftmost character of the padded combo.
    for (int i = 0; i < slots; ++i)
      effect->numSprites.emplace_back(SpriteChild("Digit" + std::to_string(i), combo->GetTransform()));
    // This child goes under the combo container but not into numSprites. The copy is still
    // expected to show a fourth digit, so the effect has to add it to its list itself.
    if (fourthChild) SpriteChild("Digit3", combo->GetTransform());
    effect->numSpritesSource = Digits();
    GameObject* text = engine::CreateUiObject("MainText");
    text->GetTransform()->SetParent(container->GetTransform(), false);
    effect->mainText = text->AddComponent<engine::UiText>();
    root->SetActive(false);
    return effect;
  }

  // A copy taken from a pool of `source`, as the controller takes one.
  TextScoreBonusEffect* Copy(TextScoreBonusEffect* source) {
    pool_.CreateInstance(source->GetGameObject(), nullptr);
    TextScoreBonusEffect* copy = pool_.Get(false)->GetComponent<TextScoreBonusEffect>();
    Step();  // Start runs
    return copy;
  }

  static GameObject* Child(const char* name, GameObject* parent) {
    GameObject* child = GameObject::Create(name);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
  }
  // Local height, so the tween's offset reads directly: a word starts at 1 and a digit slot at 0,
  // whatever the parents' positions.
  static float Y(GameObject* object) { return object->GetTransform()->LocalPosition().y; }
  static float Alpha(GameObject* object) {
    return object->GetComponent<engine::SpriteRenderer>()->GetColor().a;
  }

  // One pool serves every copy made within a test, so its free list counts how many of those plays
  // have finished.
  GameObjectPool pool_;
};

TEST_F(TextScoreBonusEffectTest, TheComboIsPaddedToThreeDigitsAndLeftAligned) {
  struct Row {
    int slots;
    bool fourthChild;
    std::string combo;
    std::string shown;
  };
  // A dash marks a slot that shows nothing. Padding stops at three digits even when four slots
  // exist, so "7" gives "007-". A combo longer than the slots keeps its leading digits: "56789" on
  // four slots shows "5678". An empty combo and "0" both hide the whole row.
  const Row rows[] = {
      {3, false, "7", "007"}, {3, false, "42", "042"}, {3, false, "1234", "123"}, {3, true, "1234", "1234"},
      {3, true, "7", "007-"}, {3, false, "", "---"},   {3, false, "0", "---"},    {4, false, "56789", "5678"},
  };
  for (const Row& row : rows) {
    TextScoreBonusEffect* effect = Copy(Template(row.slots, row.fourthChild));
    effect->PlayEffectByState(0, row.combo, "1.5ms", 130);
    EXPECT_EQ(Shown(effect->numSprites), row.shown) << row.combo << " on " << row.slots;
    for (const auto& slot : effect->numSprites)
      if (slot->GetGameObject()->ActiveSelf()) {
        // Hidden slots are passed over; the sorting order is required just of slots that show a
        // digit.
        EXPECT_EQ(slot->SortingOrder(), 130);
      }
    EXPECT_TRUE(effect->gTextPerfect->ActiveSelf()) << "the word plays whatever the combo";
    EXPECT_EQ(effect->mainText->Text(), "1.5ms");
  }
}

TEST_F(TextScoreBonusEffectTest, EachStateShowsOnlyItsWordAndOthersPlayNothing) {
  TextScoreBonusEffect* effect = Copy(Template(3));
  // The same copy is replayed with no time passing between states, so each round also proves that
  // the previous state's word was switched off.
  for (int state = 0; state < 4; ++state) {
    effect->PlayEffectByState(state, "5", "", 121 + state);
    for (int other = 0; other < 4; ++other)
      EXPECT_EQ(effect->Words()[static_cast<size_t>(other)]->ActiveSelf(), other == state) << state;
    EXPECT_EQ(
        effect->Words()[static_cast<size_t>(state)]->GetComponent<engine::SpriteRenderer>()->SortingOrder(),
        121 + state);
  }
  // These are the values just outside the valid range 0 to 3. The play of state 3 from the loop
  // above must stay untouched: its empty text is not replaced by "changed" and Bad still shows.
  for (int state : {-1, 4}) {
    effect->PlayEffectByState(state, "9", "changed", 200);
    EXPECT_EQ(effect->mainText->Text(), "") << state;
    EXPECT_TRUE(effect->gTextBad->ActiveSelf()) << state;
  }
}

TEST_F(TextScoreBonusEffectTest, ThePlayRisesFadesAndReturnsToItsPoolStillActive) {
  TextScoreBonusEffect* effect = Copy(Template(3));
  GameObject* word = effect->gTextGood.Get();
  GameObject* slot = effect->numSprites[2]->GetGameObject();
  effect->PlayEffectByState(1, "42", "-3.5ms", 121);
  // The copy is out of the pool at this point; without this check, finding it in the free list
  // later would not prove that the play returned it.
  ASSERT_TRUE(pool_.FreeList().empty());
  Seconds(0.5);
  EXPECT_NEAR(Y(word), 1.3f, 1e-3f) << "risen 0.3 by 0.5 s";
  EXPECT_NEAR(Y(slot), 0.3f, 1e-3f);
  EXPECT_NEAR(Alpha(word), 1, 1e-3f);
  // Now at 0.8 s. The fade has begun, and word and slot have both dropped 0.1 from their peaks:
  // 1.3 to 1.2 and 0.3 to 0.2.
  Seconds(0.3);
  EXPECT_NEAR(Y(word), 1.2f, 1e-3f) << "sunk back by 0.1 while fading";
  EXPECT_NEAR(Y(slot), 0.2f, 1e-3f);
  EXPECT_GT(Alpha(word), 0);
  EXPECT_LT(Alpha(word), 1);
  EXPECT_LT(effect->mainText->Alpha(), 1);
  // 0.5 + 0.3 + 0.2 reaches the full second; the two extra frames let the completion run.
  Seconds(0.2 + 2 * kFrame);
  EXPECT_FALSE(effect->container->ActiveSelf());
  // The play hides the container and leaves the root active, so the pooled object's own active
  // flag does not tell whether it is free.
  EXPECT_TRUE(effect->GetGameObject()->ActiveSelf());
  ASSERT_EQ(pool_.FreeList().size(), 1u);
  EXPECT_EQ(pool_.FreeList()[0].Get(), effect->GetGameObject());
  // Restored for the next play.
  EXPECT_FLOAT_EQ(Y(word), 1);
  EXPECT_FLOAT_EQ(Y(slot), 0);
  EXPECT_FLOAT_EQ(Alpha(word), 1);
  EXPECT_FLOAT_EQ(Alpha(slot), 1);
  EXPECT_FLOAT_EQ(effect->mainText->Alpha(), 1);
}

TEST_F(TextScoreBonusEffectTest, AReplayKillsTheRunningPlayAndStartsWhereTheCopyIs) {
  TextScoreBonusEffect* effect = Copy(Template(3));
  GameObject* word = effect->gTextPerfect.Get();
  effect->PlayEffectByState(0, "1", "", 121);
  Seconds(0.5);
  // About 1.3 here, the peak of the rise. The second play takes this height as its base instead of
  // the template's 1.
  const float risen = Y(word);
  effect->PlayEffectByState(0, "2", "", 122);
  // By now 1.1 s have passed since the first play began, so it would have returned the copy if it
  // were still running. The second is at 0.6 s and must still be visible.
  Seconds(0.6);
  EXPECT_TRUE(pool_.FreeList().empty()) << "the killed play never completes";
  EXPECT_TRUE(effect->container->ActiveSelf());
  Seconds(0.4 + 2 * kFrame);
  EXPECT_EQ(pool_.FreeList().size(), 1u);
  EXPECT_NEAR(Y(word), risen, 1e-3f) << "back where the second play started";
}

TEST_F(TextScoreBonusEffectTest, TheDisplaySettingsHideTheirParts) {
  struct Row {
    const char* key;
    bool rating, combo, text;
  };
  // is_show_hud hides all three parts, while the other two keys each hide their own part and leave
  // the main text on.
  const Row rows[] = {{"is_show_hud", false, false, false},
                      {"is_show_rating", false, true, true},
                      {"is_show_combo", true, false, true}};
  for (const Row& row : rows) {
    // Clears the previous row's key, so that one setting at a time is off.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(row.key, 0);
    TextScoreBonusEffect* effect = Copy(Template(3));
    effect->PlayEffectByState(0, "3", "", 121);
    EXPECT_EQ(effect->ratingContainer->ActiveSelf(), row.rating) << row.key;
    EXPECT_EQ(effect->comboContainer->ActiveSelf(), row.combo) << row.key;
    EXPECT_EQ(effect->mainText->GetGameObject()->ActiveSelf(), row.text) << row.key;
  }
  // The three copies play side by side; waiting out the last one started covers the earlier ones
  // too.
  Seconds(1 + 2 * kFrame);
  EXPECT_EQ(pool_.FreeList().size(), 3u) << "hidden plays still run out and return";
}

TEST_F(TextScoreBonusEffectTest, WithoutAContainerTheComboTextPopsInTheStateColour) {
  TextScoreBonusEffect* source = Template(3);
  // Set on the template before copying, so the copy already lacks a container when its Start runs.
  source->container = nullptr;
  // An alpha below 1 lets the checks tell the state's own alpha from a plain reset to opaque.
  source->colorEffectCool = {0, 0, 1, 0.8f};
  TextScoreBonusEffect* effect = Copy(source);
  GameObject* word = effect->gTextCool.Get();
  const float wordY = Y(word);
  effect->PlayEffectByState(2, "12", "-1ms", 125);
  // In this mode the text is the combo as given, with an "x" in front and no zero padding; the
  // "-1ms" argument is not shown.
  EXPECT_EQ(effect->mainText->Text(), "x12");
  EXPECT_EQ(effect->mainText->GetColor().b, 1);
  EXPECT_FLOAT_EQ(effect->mainText->Alpha(), 0.8f);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(effect->mainText->GetTransform()->LocalScale().x, 1) << "popped in 0.1 s";
  EXPECT_FLOAT_EQ(effect->mainText->Alpha(), 0.8f) << "held";
  // One second in total: the colour's alpha has gone from the held 0.8 to 0, and the copy is back
  // in the pool.
  Seconds(0.7 + 2 * kFrame);
  EXPECT_FLOAT_EQ(effect->mainText->Alpha(), 0);
  EXPECT_FALSE(word->ActiveSelf());
  EXPECT_FLOAT_EQ(Y(word), wordY) << "the word neither moves nor fades";
  EXPECT_EQ(pool_.FreeList().size(), 1u);
}

TEST_F(TextScoreBonusEffectTest, APreviewShowsPerfectAndEachSlotsOwnIndex) {
  TextScoreBonusEffect* effect = Copy(Template(3));
  effect->Preview();
  EXPECT_TRUE(effect->container->ActiveSelf());
  EXPECT_TRUE(effect->gTextPerfect->ActiveSelf());
  EXPECT_EQ(effect->gTextPerfect->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 200);
  // Slot i shows digit i, which makes the order of the slots visible without a combo.
  EXPECT_EQ(Shown(effect->numSprites), "012");
  // Tweens are looked up by the effect's instance id. None may run, so the preview stays still and
  // does not send the object back to the pool.
  EXPECT_FALSE(engine::Tweens::IsTweening(effect->GetInstanceID()));
}

}  // namespace
}  // namespace tapline
