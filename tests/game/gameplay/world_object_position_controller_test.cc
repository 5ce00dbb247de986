// Stage objects pinned to screen edges and corners through the stage camera.
#include "game/gameplay/world_object_position_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

using engine::Vector3;

class WorldAnchorTest : public engine::testing::WorldTest {
 protected:
  WorldAnchorTest() {
    // The aspect is 720 / 1280 = 0.5625, so a half height of 5 gives a half width of 5 * 0.5625 =
    // 2.8125.
    engine::Screen::SetResolution(720, 1280);
    // Size 5 at (1, 2): the view spans x 1 ± 2.8125 and y 2 ± 5.
    engine::GameObject* cameraObject = engine::GameObject::Create("MapCamera");
    cameraObject->GetTransform()->SetPosition({1, 2, -10});
    cameraObject->AddComponent<engine::Camera>();
  }
  // The resolution is static state and would otherwise carry over into later tests.
  ~WorldAnchorTest() override { engine::Screen::Reset(); }

  // The position and the active state are set before the component is added, so the controller
  // first meets the object where the test expects it to start, and an inactive one has not been
  // awake before.
  WorldObjectPositionController* Place(ScreenAnchor anchor, Vector3 offset, bool active = true) {
    engine::GameObject* object = engine::GameObject::Create("prop");
    object->GetTransform()->SetPosition(kStart);
    if (!active) object->SetActive(false);
    auto* pin = object->AddComponent<WorldObjectPositionController>();
    pin->anchor = anchor;
    pin->SetOffsetPosition(offset.x, offset.y, offset.z);
    return pin;
  }

  // Differs from the camera's centre (1, 2) on both axes, so an axis that keeps its start cannot
  // be mistaken for one that was centred.
  static constexpr Vector3 kStart{0.5f, -1, 3};
};

// `anchor` only labels a failure, because the callers check many anchors through the same lines.
void ExpectNear(Vector3 actual, Vector3 expected, int anchor) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << "anchor " << anchor;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << "anchor " << anchor;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << "anchor " << anchor;
}

TEST_F(WorldAnchorTest, EveryAnchorLandsOnItsScreenPointMinusTheOffsetAndStaysThere) {
  constexpr float left = 1 - 2.8125f, right = 1 + 2.8125f, top = 7, bottom = -3;
  const Vector3 offset(0.25f, 0.5f, 9);  // z is never used: objects keep their depth
  // Ordered by the anchor's number, row by row from the top left. A centred axis keeps the start
  // value and takes no offset, so the middle entry does not move at all. For anchor 0, x is
  // -1.8125 - 0.25 = -2.0625 and y is 7 - 0.5 = 6.5.
  const Vector3 expected[] = {
      {left - 0.25f, top - 0.5f, 3},
      {0.5f, top - 0.5f, 3},
      {right - 0.25f, top - 0.5f, 3},
      {left - 0.25f, -1, 3},
      kStart,
      {right - 0.25f, -1, 3},
      {left - 0.25f, bottom - 0.5f, 3},
      {0.5f, bottom - 0.5f, 3},
      {right - 0.25f, bottom - 0.5f, 3},
  };
  for (int a = 0; a < 9; ++a) {
    WorldObjectPositionController* pin = Place(static_cast<ScreenAnchor>(a), offset);
    Step();
    pin->OnUpdatePosition();
    ExpectNear(pin->GetTransform()->Position(), expected[a], a);
    // A second update must give the same place; an offset taken from the current position would
    // add up with each call.
    pin->OnUpdatePosition();
    ExpectNear(pin->GetTransform()->Position(), expected[a], a);
  }
}

TEST_F(WorldAnchorTest, AnInactiveObjectIsPlacedFromWhereItWasMade) {
  WorldObjectPositionController* pin = Place(ScreenAnchor::TOP_CENTER, {}, false);
  pin->OnUpdatePosition();
  ExpectNear(pin->GetTransform()->Position(), {0.5f, 7, 3}, 1);
  // Waking later does not take the moved position as its start.
  pin->GetGameObject()->SetActive(true);
  Step();
  // The left edge sets only x, so y has to return to the starting -1. A start taken on waking
  // would leave it at 7.
  pin->anchor = ScreenAnchor::MIDDLE_LEFT;
  pin->OnUpdatePosition();
  ExpectNear(pin->GetTransform()->Position(), {1 - 2.8125f, -1, 3}, 3);
}

TEST_F(WorldAnchorTest, WithoutAStageCameraOrWithAnUnknownAnchorNothingMoves) {
  // The nine anchors are 0 to 8, so 12 matches none of them.
  WorldObjectPositionController* unknown = Place(static_cast<ScreenAnchor>(12), {1, 1, 0});
  Step();
  unknown->OnUpdatePosition();
  ExpectNear(unknown->GetTransform()->Position(), kStart, 12);

  // The camera itself still exists, but no object answers to the stage camera's name. The new pin
  // is made after the renaming, so it cannot have found the camera earlier.
  engine::GameObject::Find("MapCamera")->SetName("Other");
  WorldObjectPositionController* pin = Place(ScreenAnchor::BOTTOM_LEFT, {});
  Step();
  pin->OnUpdatePosition();
  ExpectNear(pin->GetTransform()->Position(), kStart, 6);
}

}  // namespace
}  // namespace tapline::testing
