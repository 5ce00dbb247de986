// Tap-area triggers, sorting-order re-basing, transparency and the layout's group toggles.
#include "game/gameplay/notes/tap_area_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "game/core/game_config.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// Builds a tap area with a real animator and plain sprites, so tests can read back the triggers
// set and the sorting orders, colours and scales applied.
class TapAreaTest : public engine::testing::WorldTest {
 protected:
  // A tap area whose animator knows the four lanes' triggers of both areas; its sprites have the given
  // sorting orders.
  TapAreaController* Make(const std::vector<int>& orders1, const std::vector<int>& orders2 = {}) {
    // Two prefixes, four actions and four lanes make 32 triggers, such as "Touch2" and
    // "NoteUpMiss1". They are appended to the fixture's controller, so a test calls this once.
    for (const char* prefix : {"", "NoteUp"})
      for (const char* action : {"Touch", "Miss", "LongTouch", "EndLongTouch"})
        for (int lane = 0; lane < 4; ++lane)
          controller_.parameters.push_back(
              {prefix + std::string(action) + std::to_string(lane), engine::AnimatorParameterType::Trigger});
    engine::GameObject* area = engine::GameObject::Create("TapArea");
    // The object stays inactive while it is put together, so the tap area first wakes with its
    // animator and both sprite groups in place. The step after activation completes its start-up.
    area->SetActive(false);
    animator_ = area->AddComponent<engine::Animator>();
    animator_->ChangeController(&controller_);
    auto* tap = area->AddComponent<TapAreaController>();
    auto add = [&](TapAreaController::RendererList& group, const std::vector<int>& orders) {
      for (int order : orders) {
        engine::GameObject* sprite = engine::GameObject::Create("Receptor");
        sprite->GetTransform()->SetParent(area->GetTransform());
        auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
        renderer->SetSortingOrder(order);
        renderer->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1));
        group.emplace_back(renderer);
      }
    };
    add(tap->sNotesLayer1, orders1);
    add(tap->sNotesLayer2, orders2);
    area->SetActive(true);
    Step();
    return tap;
  }

  static std::vector<int> Orders(const TapAreaController::RendererList& group) {
    std::vector<int> out;
    for (const auto& ref : group) out.push_back(ref->SortingOrder());
    return out;
  }

  engine::AnimatorController controller_;
  engine::Animator* animator_ = nullptr;
};

TEST_F(TapAreaTest, TriggersNameTheActionAndTheLaneModuloFourWithTheNoteUpPrefix) {
  TapAreaController* tap = Make({0, 0, 0, 0});
  EXPECT_EQ(tap->animator.Get(), animator_);  // taken from its own object at start
  // Lane 6 is 6 mod 4 = 2, so this sets "Touch2"; the flag in the next call adds the "NoteUp"
  // prefix.
  tap->PlayTouchAnim(6, false);
  tap->PlayMissAnim(1, true);
  EXPECT_TRUE(animator_->IsTriggerSet("Touch2"));
  EXPECT_TRUE(animator_->IsTriggerSet("NoteUpMiss1"));
  // The prefixed call must not set the plain trigger of the same lane as well.
  EXPECT_FALSE(animator_->IsTriggerSet("Miss1"));
}

TEST_F(TapAreaTest, AHoldStartResetsThePendingEndOfItsLane) {
  TapAreaController* tap = Make({0});
  // No frame runs before the hold starts, so this end trigger is still pending. Left set, it could
  // end the new hold straight away.
  tap->EndLongTouchAnim(2, false);
  ASSERT_TRUE(animator_->IsTriggerSet("EndLongTouch2"));
  tap->StartLongTouchAnim(2, false);
  EXPECT_FALSE(animator_->IsTriggerSet("EndLongTouch2"));
  EXPECT_TRUE(animator_->IsTriggerSet("LongTouch2"));
  // Lane 6 resets the lane-6 names, which this animator lacks, and sets lane 2's trigger.
  tap->EndLongTouchAnim(6, true);
  EXPECT_TRUE(animator_->IsTriggerSet("LongTouch2"));
  EXPECT_TRUE(animator_->IsTriggerSet("NoteUpEndLongTouch2"));
}

TEST_F(TapAreaTest, ReBasingMovesTheLowestSpriteToTheTargetAndKeepsTheSteps) {
  TapAreaController* tap = Make({10, 12, 15}, {});
  EXPECT_EQ(tap->SortingOrderLayer1(), 10);
  EXPECT_EQ(tap->SortingOrderLayer2(), 0);  // empty group
  // The lowest order is 10, so the offset is 96, and 10, 12 and 15 become 106, 108 and 111. The
  // offset applies to the orders captured at start, not to the current ones.
  tap->ChangeSortingOrderLayer1ByOffset(106 - tap->SortingOrderLayer1());
  // An offset on an empty group must simply do nothing.
  tap->ChangeSortingOrderLayer2ByOffset(50);
  EXPECT_EQ(Orders(tap->sNotesLayer1), (std::vector<int>{106, 108, 111}));
  tap->ChangeSortingOrderLayer1ByOffset(1);  // from the captured base again
  EXPECT_EQ(Orders(tap->sNotesLayer1), (std::vector<int>{11, 13, 16}));
  // Gives every sprite the same order, which drops the steps between them, so the capture that
  // follows reads 100 three times.
  tap->ChangeLayer1(100);
  tap->PrepareSortingOrderLayer();  // a second capture takes the current orders
  EXPECT_EQ(tap->baseOrdersLayer1, (std::vector<int32_t>{100, 100, 100}));
}

TEST_F(TapAreaTest, TransparencyKeepsTheTintsAndANewTapAreaScalesItsSpritesOnce) {
  const float savedRatio = GameConfig::NOTE_SCALE_RATIO;
  // The ratio is a global that is read while the tap area starts up. It is set just before and
  // restored right after, so later tests see the old value.
  GameConfig::NOTE_SCALE_RATIO = 0.5f;
  TapAreaController* tap = Make({1, 2}, {3});
  GameConfig::NOTE_SCALE_RATIO = savedRatio;
  EXPECT_EQ(tap->sNotesLayer1[0]->GetTransform()->LocalScale(), engine::Vector3(0.5f, 0.5f, 1));
  EXPECT_EQ(tap->sNotesLayer2[0]->GetTransform()->LocalScale(), engine::Vector3(0.5f, 0.5f, 1));
  // The second call has to bring back full opacity, so alpha is replaced and not multiplied:
  // 155/255 times 1 would have stayed at about 0.61.
  tap->UpdateTransparent(155.0f / 255.0f);
  tap->UpdateTransparent(1);
  EXPECT_EQ(tap->sNotesLayer1[1]->GetColor(), engine::Color(0.2f, 0.4f, 0.6f, 1));
  tap->UpdateTransparent(0.25f);
  EXPECT_EQ(tap->sNotesLayer2[0]->GetColor(), engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
}

TEST_F(TapAreaTest, TheGroupButtonHidesBothGroupsAtCreationAndTogglesEach) {
  engine::GameObject* left = engine::GameObject::Create("Left");
  engine::GameObject* right = engine::GameObject::Create("Right");
  engine::GameObject* holder = engine::GameObject::Create("Groups");
  // The holder stays inactive until both groups are assigned, because activating it is what hides
  // them and sets the shared instance.
  holder->SetActive(false);
  auto* button = holder->AddComponent<TapAreaGroupButton>();
  button->groupButtonLeft = left;
  button->groupButtonRight = right;
  holder->SetActive(true);
  EXPECT_EQ(TapAreaGroupButton::ins.Get(), button);
  EXPECT_FALSE(left->ActiveSelf());
  EXPECT_FALSE(right->ActiveSelf());
  // Only the right group is switched on; the left one must stay hidden, which shows the two are
  // independent.
  button->SetGroupRightActive(true);
  EXPECT_TRUE(right->ActiveSelf());
  EXPECT_FALSE(left->ActiveSelf());
}

}  // namespace
}  // namespace tapline::testing
