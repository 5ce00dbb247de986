// Touch effects and tap-area lane animations of the gameplay controller.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/texture.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/gameplay/notes/touch_effect.h"
#include "game/ui/animation/image_animate.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

// Tests what the gameplay controller shows when a lane is hit, held or wrongly pressed. The
// fixture hands the controller a touch effect prefab and two lists of four frame-animated
// receptors, all built in code. A test then presses hand-placed notes or calls the animation
// methods directly, steps frames, and reads back the pooled effects, the effect kept for the lane
// and the receptors' offsets. The counting triggers stand outside the prefab, so a loop started on
// an instance of it can be counted from the fixture.
class CountingTrigger : public DoTrigger {
 public:
  void Trigger() override { ++count; }
  int count = 0;
};

class TouchEffects : public HeldPlay {
 protected:
  // Stored preferences are wiped first because the splash switch is read from them, and a value
  // left by another test would change what is shown. In the two receptor lists the index is the
  // lane.
  TouchEffects() {
    engine::PlayerPrefs::DeleteAll();
    engine::GameObject* prefab = engine::GameObject::Create("TouchEffect");
    prefab->SetActive(false);
    TouchEffect* effect = prefab->AddComponent<TouchEffect>();
    for (int i = 0; i < 4; ++i) {
      auto* trigger = engine::GameObject::Create("LongStart")->AddComponent<CountingTrigger>();
      longStarts_.push_back(trigger);
      effect->listTriggerLongStart.emplace_back(trigger);
    }
    controller_->touchEffectPrefab = prefab;
    for (int lane = 0; lane < 4; ++lane) {
      areaImages_.push_back(Receptor("Receptor"));
      upImages_.push_back(Receptor("NoteUpReceptor"));
    }
    controller_->listTouchEffect = {areaImages_.begin(), areaImages_.end()};
    controller_->listNoteTargetEffect = {upImages_.begin(), upImages_.end()};
  }
  // One test stores a 0 for the splash switch, which must not reach the tests that follow.
  ~TouchEffects() override { engine::PlayerPrefs::DeleteAll(); }

  // Sprites 0 and 1 are the default frames, 2 and 3 the "press" clip, so the current sprite tells
  // which clip plays. With autoPlay off, an animating receptor means that the controller started
  // it.
  ImageAnimate* Receptor(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<engine::SpriteRenderer>();
    auto* image = object->AddComponent<ImageAnimate>();
    image->autoPlay = false;
    image->timeChange = 0.05f;
    image->spriteList = {sprites_[0].get(), sprites_[1].get()};
    image->dataList.push_back({"press", {sprites_[2].get(), sprites_[3].get()}});
    return image;
  }

  // The parent filter leaves out the prefab, which was created without a parent; effects put on
  // the field sit under the controller.
  std::vector<TouchEffect*> ShownEffects() const {
    std::vector<TouchEffect*> shown;
    for (TouchEffect* effect : engine::FindObjectsOfType<TouchEffect>())
      if (effect->GetTransform()->Parent() == controller_->GetTransform()) shown.push_back(effect);
    return shown;
  }

  engine::Texture2D texture_{4, 4};
  // The sprites point at texture_, so it has to stay declared above them. Member initialisers run
  // before the constructor body, which is why Receptor can already use the four sprites there.
  std::vector<std::unique_ptr<engine::Sprite>> sprites_ = [this] {
    std::vector<std::unique_ptr<engine::Sprite>> out;
    for (int i = 0; i < 4; ++i) out.push_back(engine::Sprite::Create(&texture_));
    return out;
  }();
  std::vector<CountingTrigger*> longStarts_;
  std::vector<ImageAnimate*> areaImages_;
  std::vector<ImageAnimate*> upImages_;
};

TEST_F(TouchEffects, APerfectHitShowsAnEffectAtTheLineAndKeepsItForTheLane) {
  BoxBase* note = NoteAt(1, 0);
  ASSERT_EQ(PressLane(1), note);
  const std::vector<TouchEffect*> shown = ShownEffects();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0]->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(shown[0]->GetTransform()->LocalPosition().y, kPerfectY);
  // The slot comes from the note's animIndex modulo 4, not from its lane: an animIndex of 6 would
  // use slot 2.
  EXPECT_EQ(controller_->laneTouchEffects[static_cast<size_t>(note->animIndex % 4)].Get(), shown[0]);
  // Bound by reference, so the check after the 70 frames sees the pool's current list.
  const auto& inUse = controller_->GetTouchEffectPool(controller_->touchEffectPrefab.Get())->InUseList();
  EXPECT_EQ(inUse.size(), 1u);
  Step(70);  // back in its pool after its time
  EXPECT_TRUE(inUse.empty());
}

TEST_F(TouchEffects, WithSplashesOffNoEffectShowsAndNoLaneEffectIsKept) {
  engine::PlayerPrefs::SetInt("is_show_note_splash", 0);
  NoteAt(2, 0);
  // The note is still hit; the preference takes away just the effect.
  ASSERT_NE(PressLane(2), nullptr);
  EXPECT_TRUE(ShownEffects().empty());
  for (const auto& kept : controller_->laneTouchEffects) EXPECT_EQ(kept.Get(), nullptr);
  // No expectation follows: the call has to cope with a lane slot that holds null.
  controller_->StartLoopTouchEffect(2, false);  // nothing to loop
}

TEST_F(TouchEffects, AGoodAfterAPerfectLeavesTheKeptEffectSoAHoldLoopsThePerfectOne) {
  BoxBase* perfect = NoteAt(0, 0);
  ASSERT_EQ(PressLane(0), perfect);
  const size_t slot = static_cast<size_t>(perfect->animIndex % 4);
  TouchEffect* kept = controller_->laneTouchEffects[slot].Get();
  ASSERT_NE(kept, nullptr);
  // An offset of 0.6 is far enough from the line to be judged GOOD, yet close enough to be hit.
  BoxBase* good = NoteAt(0, 0.6f);
  ASSERT_EQ(PressLane(0), good);
  EXPECT_EQ(controller_->GetJudgement(good), JudgementState::GOOD);
  EXPECT_EQ(controller_->laneTouchEffects[slot].Get(), kept);
  controller_->StartLoopTouchAnim(static_cast<int>(slot), false);
  EXPECT_EQ(longStarts_[slot]->count, 1);
}

TEST_F(TouchEffects, WithoutAVisualControllerAWrongPressPlaysThePressClipOnce) {
  NoteAt(3, -3);
  controller_->MissPressButton(2, false);
  ImageAnimate* image = areaImages_[2];
  EXPECT_TRUE(image->IsAnimating());
  EXPECT_FALSE(image->isLoop);
  // Sprite 2 opens the "press" clip; the default frames would show sprite 0.
  EXPECT_EQ(image->CurrentSprites().front().Get(), sprites_[2].get());
  EXPECT_FALSE(upImages_[2]->IsAnimating());  // top-down: tap area 1 only
}

TEST_F(TouchEffects, ATapMovesTheReceptorDownAndBackAndAHoldKeepsItDown) {
  controller_->PlayTouchAnim(1, false);
  // The receptor is back at 0 by the end, so the dip is caught by keeping the minimum over the 20
  // frames.
  float lowest = 0;
  for (int frame = 0; frame < 20; ++frame) {
    Step();
    lowest = std::min(lowest, areaImages_[1]->GetTransform()->LocalPosition().y);
  }
  EXPECT_NEAR(lowest, -0.18f, 1e-4f);
  EXPECT_NEAR(areaImages_[1]->GetTransform()->LocalPosition().y, 0, 1e-4f);

  controller_->StartLoopTouchAnim(2, true);
  Step(10);
  EXPECT_TRUE(areaImages_[2]->isLoop);
  EXPECT_NEAR(areaImages_[2]->GetTransform()->LocalPosition().y, -0.18f, 1e-4f);
  // With the second argument true the upper receptor moves too, mirrored: 0.18 up while the lower
  // one goes 0.18 down.
  EXPECT_NEAR(upImages_[2]->GetTransform()->LocalPosition().y, 0.18f, 1e-4f);
  controller_->StopLoopTouchAnime(2, true);
  Step(10);
  EXPECT_FALSE(areaImages_[2]->IsAnimating());
  EXPECT_NEAR(areaImages_[2]->GetTransform()->LocalPosition().y, 0, 1e-4f);
  EXPECT_NEAR(upImages_[2]->GetTransform()->LocalPosition().y, 0, 1e-4f);
}

TEST_F(TouchEffects, ANoteMovingUpAnimatesBothTapAreasThroughTheirControllers) {
  engine::AnimatorController animation;
  for (const char* name : {"Touch1", "NoteUpTouch1"})
    animation.parameters.push_back({name, engine::AnimatorParameterType::Trigger});
  std::vector<engine::Animator*> animators;
  // Looping over the addresses of both controller fields lets one body fill them; animators keeps
  // the same order, so index 0 is the first tap area.
  for (auto* slot : {&controller_->tapAreaController, &controller_->tapAreaController2}) {
    engine::GameObject* area = engine::GameObject::Create("TapArea");
    auto* animator = area->AddComponent<engine::Animator>();
    animator->ChangeController(&animation);
    auto* tap = area->AddComponent<TapAreaController>();
    tap->animator = animator;
    *slot = tap;
    animators.push_back(animator);
  }
  controller_->PlayTouchAnim(1, true);
  EXPECT_TRUE(animators[0]->IsTriggerSet("Touch1"));
  EXPECT_TRUE(animators[1]->IsTriggerSet("NoteUpTouch1"));
  EXPECT_FALSE(areaImages_[1]->IsAnimating());  // the controllers replace the frame images
  // Comparing addresses shows that the getter hands out the member list itself and not a copy.
  EXPECT_EQ(&controller_->GetListTouchEffect(), &controller_->listTouchEffect);
}

}  // namespace
}  // namespace tapline::testing
