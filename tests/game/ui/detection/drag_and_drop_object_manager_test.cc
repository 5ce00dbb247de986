/*
 * Plays mouse and touch input to a DragAndDropObjectManager and checks which marker it picks,
 * where the marker goes and when the drag ends. Positions are given in world units and turned into
 * screen points by the camera, since input arrives in screen space. The helpers queue events and
 * then step one frame, so the frame count between press and release is part of what each test
 * checks.
 */
#include "game/ui/detection/drag_and_drop_object_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "game/ui/detection/drag_and_drop_object.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class DragManagerTest : public engine::testing::WorldTest {
 protected:
  // Input state is shared by the whole program, so it is reset before and after each test. The
  // manager is created here, ahead of any marker, because a marker enabled without one stays
  // unregistered.
  DragManagerTest() {
    engine::Input::Reset();
    camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->GetGameObject()->SetTag("MainCamera");
    camera->GetTransform()->SetPosition({0, 0, -10});
    manager = engine::GameObject::Create("Manager")->AddComponent<DragAndDropObjectManager>();
  }
  ~DragManagerTest() override { engine::Input::Reset(); }

  // A 2 × 2 marker centred at (x, y).
  DragAndDropObject* Marker(float x, float y = 0) {
    auto* object = engine::GameObject::Create("Marker");
    // Depth 3 differs from the drag depth of 0, so a test can see that dragging sets z as well.
    object->GetTransform()->SetPosition({x, y, 3});
    object->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    return object->AddComponent<DragAndDropObject>();
  }
  engine::Vector2 Screen(float x, float y) const {
    const engine::Vector3 at = camera->WorldToScreenPoint({x, y, 0});
    return {at.x, at.y};
  }
  void MouseDown(float x, float y) {
    input.PushMouseMove(Screen(x, y));
    input.PushMouseButtonDown(0);
    Step();
  }
  void MouseTo(float x, float y) {
    input.PushMouseMove(Screen(x, y));
    Step();
  }
  void MouseUp() {
    input.PushMouseButtonUp(0);
    Step();
  }
  static engine::Vector3 At(const DragAndDropObject* marker) { return marker->GetTransform()->Position(); }

  engine::InputState& input = engine::Input::State();
  engine::Camera* camera = nullptr;
  DragAndDropObjectManager* manager = nullptr;
};

TEST_F(DragManagerTest, APressedMarkerFollowsThePointerAtDepthZeroAndStaysWhereItIsLetGo) {
  DragAndDropObject* marker = Marker(0);
  Step();
  MouseDown(0.5f, 0.5f);
  EXPECT_TRUE(manager->isDragging);
  EXPECT_EQ(manager->currentObject.Get(), marker);
  for (const engine::Vector2 to : {engine::Vector2{1, 1}, engine::Vector2{2, -1}}) {
    MouseTo(to.x, to.y);
    EXPECT_NEAR(At(marker).x, to.x, 1e-3f) << "the origin goes to the pointer, no grab offset";
    EXPECT_NEAR(At(marker).y, to.y, 1e-3f);
    EXPECT_EQ(At(marker).z, 0);
  }
  // Release takes three frames to play out: in the first the drag still holds, in the second
  // isDragging falls, and in the third isPressing falls too.
  MouseUp();
  EXPECT_TRUE(manager->isDragging) << "a touch that ends this frame still counts";
  Step();
  EXPECT_FALSE(manager->isDragging);
  EXPECT_TRUE(manager->isPressing) << "until the next step";
  Step();
  EXPECT_FALSE(manager->isPressing);
  MouseTo(-2, -2);
  EXPECT_NEAR(At(marker).x, 2, 1e-3f);
}

// The markers cover x from -1 to 1 and from -0.5 to 1.5, so a press at 0.3 hits both. Only the
// first one registered moves.
TEST_F(DragManagerTest, OfTwoOverlappingMarkersTheOneEnabledFirstIsDragged) {
  DragAndDropObject* first = Marker(0);
  DragAndDropObject* second = Marker(0.5f);
  Step();
  MouseDown(0.3f, 0);
  MouseTo(1, 2);
  EXPECT_NEAR(At(first).y, 2, 1e-3f);
  EXPECT_EQ(At(second).y, 0);
}

// The press at x = 3 misses the marker, which ends at x = 1. Moving over it with the button held
// does not pick it, because picking belongs to the start of a press.
TEST_F(DragManagerTest, APressThatStartsBesideAMarkerNeverPicksIt) {
  DragAndDropObject* marker = Marker(0);
  Step();
  MouseDown(3, 0);
  EXPECT_TRUE(manager->isPressing);
  EXPECT_FALSE(manager->isDragging);
  MouseTo(0, 0);
  MouseTo(1, 1);
  EXPECT_EQ(At(marker).x, 0);
  EXPECT_NEAR(manager->pressPoint.x, 1, 1e-3f) << "the press point follows while nothing is dragged";
}

TEST_F(DragManagerTest, ANewPressInTheFrameAfterADropIsIgnoredUntilItEnds) {
  DragAndDropObject* marker = Marker(0);
  Step();
  MouseDown(0, 0);
  MouseTo(2, 0);
  MouseUp();
  // This step drops the marker but leaves isPressing set. The press that follows at once is
  // therefore taken as a continuation of the old one and picks nothing, although it lands on the
  // marker.
  Step();
  ASSERT_FALSE(manager->isDragging) << "dropped";
  // Pressed again on the marker in the very next frame: the old press still counts.
  MouseDown(2, 0);
  MouseTo(2, 2);
  EXPECT_EQ(At(marker).y, 0) << "ignored";
  MouseUp();
  // Two steps are needed: after the first isPressing is still set, and only the second clears it
  // so that the next press counts as new.
  Step(2);
  MouseDown(2, 0);
  MouseTo(2, 2);
  EXPECT_NEAR(At(marker).y, 2, 1e-3f) << "a later press picks it";
}

TEST_F(DragManagerTest, OnlyTheFirstTouchSteersAndTheMouseCountsOnlyWithoutTouches) {
  DragAndDropObject* marker = Marker(0);
  Step();
  input.PushPointerDown(1, Screen(0, 0));
  Step();
  input.PushPointerDown(2, Screen(3, 3));
  input.PushPointerMove(1, Screen(1, 0));
  Step();
  // Touch 1 last moved to (1, 0). Neither the second touch nor a mouse press at (4, 4) may pull
  // the marker away while touch 1 is down.
  input.PushPointerMove(2, Screen(-3, -3));
  input.PushMouseMove(Screen(4, 4));
  input.PushMouseButtonDown(0);
  Step();
  EXPECT_NEAR(At(marker).x, 1, 1e-3f);
  EXPECT_NEAR(At(marker).y, 0, 1e-3f);
}

TEST_F(DragManagerTest, AMarkerEnabledWithoutAManagerIsNotRegistered) {
  engine::DestroyImmediate(manager->GetGameObject());
  DragAndDropObject* orphan = Marker(0);
  // Registration happens when a marker is enabled. The manager created afterwards does not look
  // for markers that already exist, so the press on this one moves nothing.
  Step();
  manager = engine::GameObject::Create("Late manager")->AddComponent<DragAndDropObjectManager>();
  Step();
  EXPECT_TRUE(manager->listDragAndDropObject.empty());
  MouseDown(0, 0);
  MouseTo(2, 2);
  EXPECT_EQ(At(orphan).x, 0);
}

}  // namespace
}  // namespace tapline
