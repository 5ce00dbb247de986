/*
 * Tests 2D colliders from their world shape through ray and point queries to trigger contacts and
 * pointer presses. Tests place objects in the fixture's world, step it, and compare the strings a
 * probe component has gathered, so the order of callbacks is checked as well as their number.
 * Contacts begin only once a fixed step's worth of time has passed, and pushed input takes effect
 * in the Step that follows it. Input and Screen are static, so the fixture resets both before and
 * after each test.
 */
#include "engine/physics/physics_2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/input/input.h"
#include "engine/input/lane_key_binding.h"
#include "engine/physics/pointer_collider_router.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

// Writes what reaches its object as "<what> <other object>".
class ContactProbe : public Component, public ITriggerHandler, public IColliderPointerHandler {
 public:
  // Callbacks append in the order they arrive. Tests clear the list between phases, so that each
  // comparison covers one phase.
  std::vector<std::string> seen;

  void OnTriggerEnter2D(Collider2D* other) override { seen.push_back("enter " + other->ObjectName()); }
  void OnTriggerExit2D(Collider2D* other) override { seen.push_back("exit " + other->ObjectName()); }
  void OnMouseDown() override { seen.push_back("down"); }
  void OnMouseUp() override { seen.push_back("up"); }
  void OnMouseUpAsButton() override { seen.push_back("click"); }
  void OnTapSprite() { seen.push_back("tap"); }

  static void Describe(TypeBuilder<ContactProbe>& t) {
    // OnTapSprite overrides no handler method, so it is published by name as an operation. The
    // press tests expect its "tap" right after "down".
    t.Operation("OnTapSprite", &ContactProbe::OnTapSprite);
  }
};

using Seen = std::vector<std::string>;

class Physics2DTest : public testing::WorldTest {
 protected:
  Physics2DTest() {
    ComponentType::Of<ContactProbe>();
    Input::Reset();
    Screen::Reset();
    // This has to follow Screen::Reset, which would put the default size back.
    Screen::SetResolution(100, 100);
  }
  ~Physics2DTest() override {
    Input::Reset();
    Screen::Reset();
  }

  // The box is centred on the position, so the default size reaches half a unit to each side: at x
  // = 2 it spans 1.5 to 2.5.
  static BoxCollider2D* Box(const char* name, Vector3 position, Vector2 size = Vector2::One(),
                            int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    go->SetLayer(layer);
    BoxCollider2D* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    return box;
  }
  static ContactProbe* ProbeOn(Collider2D* collider) {
    return collider->GetGameObject()->AddComponent<ContactProbe>();
  }
};

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(Physics2DTest, CollidersFollowPositionOffsetAndLossyScale) {
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform()->SetPosition({10, 0, 0});
  parent->GetTransform()->SetLocalScale({2, 3, 1});
  GameObject* child = GameObject::Create("Child");
  child->GetTransform()->SetParent(parent->GetTransform(), false);
  // In the world the child sits at (10 + 2 × 1, 0 + 3 × 1) = (12, 3) with a lossy scale of (2,
  // -3). The negative height mirrors the offset, but the extents must still come out positive.
  child->GetTransform()->SetLocalPosition({1, 1, 0});
  child->GetTransform()->SetLocalScale({1, -1, 1});
  BoxCollider2D* box = child->AddComponent<BoxCollider2D>();
  box->SetSize({1, 2});
  box->SetOffset({0.5f, -0.5f});

  // Centre: (10, 0) + (2, 3) × ((1, 1) + (1, -1) × (0.5, -0.5)); half size: |size × (2, -3)| / 2.
  const Bounds bounds = box->WorldBounds();
  ExpectNear(bounds.center.XY(), {13, 4.5f}, "centre");
  ExpectNear(bounds.extents.XY(), {1, 3}, "extents");
  struct Case {
    Vector2 point;
    // The box spans x 12 to 14 and y 1.5 to 7.5. Two of the points are its exact corners, so edges
    // count as inside; (10, 0) is the parent's own position.
    bool inside;
  } boxCases[] = {{{13, 4.5f}, true},      {{14, 7.5f}, true},   {{12, 1.5f}, true},
                  {{14.01f, 4.5f}, false}, {{13, 1.49f}, false}, {{10, 0}, false}};
  for (const Case& c : boxCases)
    EXPECT_EQ(box->OverlapPoint(c.point), c.inside) << "box " << c.point.x << ", " << c.point.y;

  // The radius grows with the larger scale: 0.5 × 3 around the child at (12, 3).
  CircleCollider2D* circle = child->AddComponent<CircleCollider2D>();
  // The first two points lie exactly on the rim. (13.1, 4.1) is inside the bounding square but
  // outside the circle: 1.1² + 1.1² = 2.42, more than 1.5² = 2.25.
  Case circleCases[] = {{{12, 4.5f}, true}, {{13.5f, 3}, true}, {{13.1f, 4.1f}, false}, {{12, 1.4f}, false}};
  for (const Case& c : circleCases)
    EXPECT_EQ(circle->OverlapPoint(c.point), c.inside) << "circle " << c.point.x << ", " << c.point.y;
  ExpectNear(circle->WorldBounds().extents.XY(), {1.5f, 1.5f}, "circle extents");
}

TEST_F(Physics2DTest, RaycastsReportEveryHitInOrderWithinMasks) {
  BoxCollider2D* near = Box("Near", {2, 0});
  BoxCollider2D* middle = Box("Middle", {5, 0}, Vector2::One(), 8);
  GameObject* farObject = GameObject::Create("Far");
  farObject->GetTransform()->SetPosition({8, 0, 0});
  CircleCollider2D* far = farObject->AddComponent<CircleCollider2D>();
  // Its lowest edge is at y = 2.5, so the rays along y = 0 miss it; only the downward ray meets
  // it.
  BoxCollider2D* above = Box("Above", {5, 3});

  auto names = [](const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit2D& hit : hits) out.push_back(hit.GetGameObject()->Name());
    return out;
  };
  // The direction has length 2 on purpose: distances are in world units whatever its length, so
  // the near face at x = 1.5 gives 1.5 and not 0.75.
  const std::vector<RaycastHit2D> all = Physics2D::RaycastAll({0, 0}, {2, 0});
  ASSERT_EQ(names(all), (std::vector<std::string>{"Near", "Middle", "Far"})) << "nearest first";
  EXPECT_FLOAT_EQ(all[0].distance, 1.5f);
  EXPECT_FLOAT_EQ(all[1].distance, 4.5f);
  EXPECT_FLOAT_EQ(all[2].distance, 7.5f);
  ExpectNear(all[2].point, {7.5f, 0}, "point");
  ExpectNear(all[0].normal, {-1, 0}, "normal");
  ExpectNear(all[2].normal, {-1, 0}, "circle normal");

  // Far begins at 7.5, beyond the limit of 6. The fraction is the distance over that limit: 1.5 /
  // 6 = 0.25.
  const std::vector<RaycastHit2D> limited = Physics2D::RaycastAll({0, 0}, {1, 0}, 6);
  ASSERT_EQ(names(limited), (std::vector<std::string>{"Near", "Middle"}));
  EXPECT_FLOAT_EQ(limited[0].fraction, 0.25f);
  EXPECT_EQ(names(Physics2D::RaycastAll({0, 0}, {1, 0}, INFINITY, ~Layers::Mask(8))),
            (std::vector<std::string>{"Near", "Far"}));
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, INFINITY, Layers::Mask(8)).collider.Get(), middle);

  const RaycastHit2D inside = Physics2D::Raycast({2, 0}, {1, 0});
  EXPECT_EQ(inside.collider.Get(), near);
  EXPECT_EQ(inside.distance, 0) << "a ray starting inside hits at once";
  // Middle lies on this line too, but Above is met first: its top face is at y = 3.5, and 10 - 3.5
  // = 6.5.
  const RaycastHit2D down = Physics2D::Raycast({5, 10}, {0, -1});
  EXPECT_EQ(down.collider.Get(), above);
  EXPECT_FLOAT_EQ(down.distance, 6.5f);
  ExpectNear(down.normal, {0, 1}, "top face");
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0})) << "no direction";

  far->SetIsTrigger(true);
  // The setting belongs to the current world's physics service and applies to the queries that
  // follow. Far now drops out as a trigger and Middle as disabled, which leaves Near.
  World::Current().Service<PhysicsWorld2D>().SetQueriesHitTriggers(false);
  middle->SetEnabled(false);
  EXPECT_EQ(names(Physics2D::RaycastAll({0, 0}, {1, 0})), (std::vector<std::string>{"Near"}))
      << "no triggers when asked, no disabled colliders";
}

TEST_F(Physics2DTest, OverlapPointPicksTheColliderNearestTheCamera) {
  BoxCollider2D* back = Box("Back", {0, 0, 0}, {4, 4});
  BoxCollider2D* front = Box("Front", {1, 0, -1}, {2, 2}, 8);
  // The point lies in both boxes. Front wins because its z of -1 is nearer the camera than 0;
  // masking out its layer then uncovers Back.
  const PointHit2D hit = Physics2D::OverlapPoint({1.5f, 0.5f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider.Get(), front);
  EXPECT_EQ(hit.gameObject.Get(), front->GetGameObject());
  ExpectNear(hit.point, {1.5f, 0.5f}, "point");
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.5f}, ~Layers::Mask(8)).collider.Get(), back);
  EXPECT_EQ(Physics2D::OverlapPointAll({1.5f, 0.5f}).size(), 2u);
  EXPECT_FALSE(Physics2D::OverlapPoint({5, 5}));

  BoxCollider2D* later = Box("Later", {0, 0, 0}, {4, 4});
  // (-1, -1) is outside Front, which starts at x = 0, so the choice is between Back and Later at
  // the same depth.
  EXPECT_EQ(Physics2D::OverlapPoint({-1, -1}).collider.Get(), later) << "equal depth: the latest enabled";
}

TEST_F(Physics2DTest, TriggerContactsBeginAndEndInTheFixedStep) {
  BoxCollider2D* player = Box("Player", {0, 0});
  player->SetIsTrigger(true);
  BoxCollider2D* coin = Box("Coin", {5, 0});
  ContactProbe* playerProbe = ProbeOn(player);
  ContactProbe* coinProbe = ProbeOn(coin);
  Step(1, 0.02);
  EXPECT_TRUE(playerProbe->seen.empty());

  coin->GetTransform()->SetPosition({0.5f, 0, 0});
  // Half a fixed step. The time is carried over, so the second 0.01 completes the 0.02 step in
  // which the overlap is found. Only the player is a trigger, yet both sides are told.
  Step(1, 0.01);
  EXPECT_TRUE(playerProbe->seen.empty()) << "no fixed step yet";
  Step(1, 0.01);
  EXPECT_EQ(playerProbe->seen, (Seen{"enter Coin"}));
  EXPECT_EQ(coinProbe->seen, (Seen{"enter Player"}));
  Step(3, 0.02);
  EXPECT_EQ(playerProbe->seen.size(), 1u) << "once per contact";

  coin->GetTransform()->SetPosition({3, 0, 0});
  Step(1, 0.02);
  EXPECT_EQ(playerProbe->seen, (Seen{"enter Coin", "exit Coin"}));
  EXPECT_EQ(coinProbe->seen, (Seen{"enter Player", "exit Player"}));

  // Two solid colliders never report.
  BoxCollider2D* wall = Box("Wall", {3, 0});
  ContactProbe* wallProbe = ProbeOn(wall);
  // The wall stands exactly on the coin at (3, 0), so they overlap fully, but neither is a
  // trigger.
  Step(2, 0.02);
  EXPECT_TRUE(wallProbe->seen.empty());

  coin->GetTransform()->SetPosition({0, 0, 0});
  Step(1, 0.02);
  // Drops the new "enter Coin", so that the next comparison sees the exit alone.
  playerProbe->seen.clear();
  coin->SetEnabled(false);
  // No Step comes between the disabling and this check: the exit is delivered within SetEnabled
  // itself.
  EXPECT_EQ(playerProbe->seen, (Seen{"exit Coin"})) << "a collider that leaves ends its contacts at once";
  // Enabling it again starts a new contact in the next fixed step, which gives Destroy something
  // to end.
  coin->SetEnabled(true);
  Step(1, 0.02);
  playerProbe->seen.clear();
  Destroy(coin->GetGameObject());
  Step(1, 0.02);
  // The exit still carries the coin's name, so the name must be readable when the contact of a
  // destroyed object ends.
  EXPECT_EQ(playerProbe->seen, (Seen{"exit Coin"}));
}

TEST_F(Physics2DTest, PressesRouteThroughTheCameraToColliders) {
  GameObject* eye = GameObject::Create("Eye");
  eye->GetTransform()->SetPosition({3, 2, -10});
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();  // size 5 over 100×100 px: 10 px per unit, centred on (3, 2)
  BoxCollider2D* button = Box("Button", {3, 2, 0}, {2, 2});
  ContactProbe* probe = ProbeOn(button);
  InputState& input = Input::State();

  // Pixel (50, 50) is the camera's centre, world (3, 2). The 2 by 2 button covers pixels 40 to 60
  // each way.
  input.PushPointerDown(1, {50, 50});
  Step();
  EXPECT_EQ(probe->seen, (Seen{"down", "tap"}));
  // The finger has moved 8 pixels but is still on the button, so the click counts.
  input.PushPointerUp(1, {58, 50});
  Step();
  EXPECT_EQ(probe->seen, (Seen{"down", "tap", "up", "click"})) << "released on it: a click";

  probe->seen.clear();
  input.PushPointerDown(2, {55, 55});
  Step();
  // Pixel (90, 90) is world (7, 6), off the button. The collider that took the press still gets
  // its "up", so a press is not left open.
  input.PushPointerUp(2, {90, 90});
  Step();
  EXPECT_EQ(probe->seen, (Seen{"down", "tap", "up"})) << "released elsewhere: no click";

  probe->seen.clear();
  input.PushPointerDown(3, {90, 90});
  Step();
  input.PushPointerUp(3, {50, 50});
  Step();
  EXPECT_TRUE(probe->seen.empty()) << "a press that began elsewhere is not the button's";

  // Pixel (45, 45) is world (2.5, 1.5), on the button. The list needs no clearing, as the check
  // above found it empty.
  input.PushMouseMove({45, 45});
  input.PushMouseButtonDown(0);
  Step();
  input.PushMouseButtonUp(0);
  Step();
  EXPECT_EQ(probe->seen, (Seen{"down", "tap", "up", "click"})) << "the mouse is finger 0";
}

// A lane key plays its lane through a finger of its own at the lane's tap point: no collider under that
// point takes it for a tap, as no widget does.
TEST_F(Physics2DTest, LaneKeyFingersNeverReachColliders) {
  GameObject* eye = GameObject::Create("Eye");
  eye->GetTransform()->SetPosition({0, 0, -10});
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  // The camera shows 10 by 10 units, so this collider fills the whole view and would catch a
  // pointer at any pixel.
  ContactProbe* probe = ProbeOn(Box("Screen", {0, 0, 0}, {1000, 1000}));
  InputState& input = Input::State();
  for (int lane = 0; lane < LaneKeyBinding::kLaneCount; ++lane)
    ASSERT_TRUE(input.LaneKeys().SetLaneTapPoint(lane, {20.0f + 20 * lane, 50}).Ok());
  for (KeyCode key : {KeyCode::D, KeyCode::K, KeyCode::LeftArrow, KeyCode::RightArrow}) {
    input.PushKeyDown(key);
    Step();
    input.PushKeyUp(key);
    Step();
  }
  EXPECT_TRUE(probe->seen.empty());
  // This press shows that the collider can be reached at all; without it, the empty list could
  // also come from a broken setup.
  input.PushPointerDown(1, {50, 50});
  Step();
  EXPECT_EQ(probe->seen, (Seen{"down", "tap"})) << "a real finger still does";
}

TEST_F(Physics2DTest, WidgetsOnTopTakePressesFromColliders) {
  GameObject* eye = GameObject::Create("Eye");
  eye->GetTransform()->SetPosition({0, 0, -10});
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();  // 10 px per unit, world (0, 0) at pixel (50, 50)
  // The collider comes first, so its router runs before the widgets' event system in the frame.
  ContactProbe* probe = ProbeOn(Box("Button", {0, 0, 0}, {6, 6}));  // pixels 20..80
  GameObject* canvas = CreateUiObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<GraphicRaycaster>();
  // A panel over the left half of the collider; a decoration over the right half takes no pointers.
  const auto panel = [&](const char* name, float x) {
    auto* rect = CreateUiObject(name, canvas->GetTransform())->GetComponent<RectTransform>();
    // With anchors and pivot in the lower left corner, position and size count from that corner:
    // Panel covers x 0 to 30 and Decoration 70 to 100, over the full height of 100.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({30, 100});
    rect->SetAnchoredPosition({x, 0});
    return rect->GetGameObject()->AddComponent<UiImage>();
  };
  panel("Panel", 0);
  panel("Decoration", 70)->SetRaycastTarget(false);
  InputState& input = Input::State();

  // x = 25 is on both the panel and the collider. The release at 60 is over the bare collider, yet
  // it reports nothing, because the press was not its own.
  input.PushPointerDown(1, {25, 50});
  Step();
  input.PushPointerUp(1, {60, 50});
  Step();
  EXPECT_TRUE(probe->seen.empty()) << "the panel took the press";

  input.PushPointerDown(2, {50, 50});
  Step();
  input.PushPointerUp(2, {50, 50});
  Step();
  EXPECT_EQ(probe->seen, (Seen{"down", "tap", "up", "click"})) << "no widget there";

  probe->seen.clear();
  // x = 75 is on both the collider and Decoration, which was taken out of raycasts above.
  input.PushPointerDown(3, {75, 50});
  Step();
  EXPECT_EQ(probe->seen, (Seen{"down", "tap"})) << "a widget that is no raycast target lets it through";
}

}  // namespace
}  // namespace engine
