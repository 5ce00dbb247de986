// Tappable world sprites: the touch path's tracking by touch index, releases, pauses and note blocking.
#include "game/gameplay/notes/on_tap_sprite.h"

#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

// One tappable sprite in lane 1 under a single orthographic camera. Its taps and releases go into
// one list, so a test checks their order as well as their number.
class OnTapSpriteTest : public HeldPlay {
 protected:
  OnTapSpriteTest() {
    // The input state is global. It is reset here and again on destruction, so a finger left down
    // by one test is not seen by the next.
    engine::Input::Reset();
    // The sprites see through this camera alone.
    engine::DestroyImmediate(scene_.mapCamera->GetGameObject());
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    camera_ = cameraObject->AddComponent<engine::Camera>();
    camera_->SetOrthographic(true);
    camera_->SetOrthographicSize(8);
    sprite_ = MakeSprite({kLaneX[1], -1});
    // Runs one frame so that the sprite is set up before a test sends its first touch.
    Step();
  }
  ~OnTapSpriteTest() override { engine::Input::Reset(); }

  // The box collider is what a touch has to hit, and it is also the object the sprite reports as a
  // touch blocker.
  OnTapSprite* MakeSprite(engine::Vector2 at) {
    engine::GameObject* object = engine::GameObject::Create("Sign");
    object->GetTransform()->SetPosition({at.x, at.y, 0});
    object->AddComponent<engine::BoxCollider2D>();
    auto* sprite = object->AddComponent<OnTapSprite>();
    sprite->onTap.AddListener([this] { events_.push_back("tap"); });
    sprite->onTapUp.AddListener([this] { events_.push_back("up"); });
    return sprite;
  }
  // The screen point of a world point, for touches the sprite reads through its camera.
  engine::Vector2 Screen(engine::Vector2 world) const {
    const engine::Vector3 s = camera_->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  engine::InputState& In() { return engine::Input::State(); }

  engine::Camera* camera_ = nullptr;
  OnTapSprite* sprite_ = nullptr;
  std::vector<std::string> events_;
};

// The tracked number is a position in the frame's touch list and not the pointer id: pointer 2 is
// second in the list, so it is tracked as 1.
TEST_F(OnTapSpriteTest, TheTrackedTouchIsItsIndexInTheFrameList) {
  In().PushPointerDown(1, Screen({-3, 5}));  // elsewhere: index 0
  In().PushPointerDown(2, Screen({kLaneX[1], -1}));
  Step();
  ASSERT_TRUE(sprite_->isPressed);
  EXPECT_EQ(sprite_->trackedTouchIndex, 1);
  // The first finger lifts, and next frame the list shifts: index 1 is gone, and the sprite's touch now sits
  // at index 0, so nothing tracks it and it stays pressed until no finger is left.
  In().PushPointerUp(1, Screen({-3, 5}));
  Step();
  // The first step still lists the lifted finger; in the second the list has shrunk and the index
  // has shifted.
  Step();
  EXPECT_EQ(events_, (std::vector<std::string>{"tap"}));
  In().PushPointerUp(2, Screen({kLaneX[1], -1}));
  Step();
  Step();
  EXPECT_EQ(events_, (std::vector<std::string>{"tap", "up"}));
  EXPECT_EQ(sprite_->trackedTouchIndex, -1);
}

TEST_F(OnTapSpriteTest, APressThatAWidgetOverTheSpriteTakesIsNotTheSprites) {
  // A popup's full-screen panel over the sprite, as a failure popup over the food table's disks.
  engine::Canvas* overlay = engine::Canvas::CreateOverlay("Popup");
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  panel->GetTransform()->SetParent(overlay->GetTransform(), false);
  panel->AddComponent<engine::UiImage>();
  engine::RectTransform* area = engine::RectTransform::Of(*panel);
  // Anchors from 0 to 1 stretch the panel over the whole canvas, so it covers the sprite wherever
  // that appears on screen.
  area->SetAnchorMin({0, 0});
  area->SetAnchorMax({1, 1});
  // Lays the panel out now, so that it already has its full size when the press is tested against
  // it.
  engine::Canvas::ForceUpdateCanvases();
  In().PushPointerDown(1, Screen({kLaneX[1], -1}));
  Step();
  In().PushPointerUp(1, Screen({kLaneX[1], -1}));
  Step();
  EXPECT_TRUE(events_.empty()) << "the popup's press";
  EXPECT_FALSE(sprite_->isPressed);

  panel->SetActive(false);
  In().PushPointerDown(2, Screen({kLaneX[1], -1}));
  Step();
  EXPECT_EQ(events_, (std::vector<std::string>{"tap"})) << "the sprite's own once the popup is gone";
}

// The first half slides the only finger off, which releases the sprite while the finger is still
// down. The second half cancels two fingers at once: the frame with the cancelled touches brings
// no release, and the following frame, with an empty list, does.
TEST_F(OnTapSpriteTest, SlidingOffReleasesAndACancelDoesNot) {
  In().PushPointerDown(0, Screen({kLaneX[1], -1}));
  Step();
  In().PushPointerMove(0, Screen({3, 6}));
  Step();
  EXPECT_EQ(events_, (std::vector<std::string>{"tap", "up"}));
  In().PushPointerUp(0, Screen({3, 6}));
  // Two frames let the lifted finger leave the touch list before the second half begins.
  Step();
  Step();

  events_.clear();
  In().PushPointerDown(3, Screen({kLaneX[1], -1}));
  Step();
  In().PushPointerDown(4, Screen({3, 6}));
  Step();
  In().PushCancelAll();
  Step();
  EXPECT_EQ(events_, std::vector<std::string>{"tap"}) << "cancelled touches are ignored";
  Step();
  EXPECT_EQ(events_, (std::vector<std::string>{"tap", "up"})) << "released once no finger is left";
}

// Pausing silences the events but not the tracking: isPressed is set although no tap is raised.
TEST_F(OnTapSpriteTest, APressWhilePausedRaisesNothingButHoldsTheSprite) {
  controller_->gameState = GameController::GameState::PAUSE;
  In().PushPointerDown(0, Screen({kLaneX[1], -1}));
  Step();
  EXPECT_TRUE(sprite_->isPressed);
  EXPECT_TRUE(events_.empty());
  controller_->gameState = GameController::GameState::PLAYING;
}

// Both rounds use the same sprite and controller. The open round expects no blocker from the
// release, so it also fails if the entry of the blocking round were still in the list.
TEST_F(OnTapSpriteTest, ABlockingSpriteRaisesItsColliderAsTouchBlockersAndAnOpenOneDoesNot) {
  for (const bool blocking : {true, false}) {
    sprite_->isPreventTouchNoteBehide = blocking;
    const auto* collider = sprite_->GetGameObject()->GetComponent<engine::BoxCollider2D>();
    In().PushPointerDown(6, Screen({kLaneX[1], -1}));
    Step();
    const bool downBlocked =
        !controller_->touchDownBlockers.empty() && controller_->touchDownBlockers.front().Get() == collider;
    EXPECT_EQ(downBlocked, blocking);
    In().PushPointerMove(6, Screen({3, 6}));  // slides off: released while still pressing
    Step();
    EXPECT_EQ(controller_->touchUpBlockers.size(), blocking ? 1u : 0u);
    In().PushPointerUp(6, Screen({3, 6}));
    Step();
    // The next round presses with the same pointer id, so the lifted touch must have left the list
    // first.
    Step();
  }
}

TEST_F(OnTapSpriteTest, AMapLayerSpriteWithoutAMapCameraUsesTheMainCamera) {
  // Layer names live in a global table and an unknown name gives a negative index, so the layer is
  // defined only if it is not there yet.
  if (engine::Layers::NameToLayer("Map") < 0) engine::Layers::Define(8, "Map");
  sprite_->GetGameObject()->SetLayer(engine::Layers::NameToLayer("Map"));
  // Confirms that no map camera was found, so the press below can only have gone through the main
  // camera.
  EXPECT_EQ(sprite_->mapCamera.Get(), nullptr);
  In().PushPointerDown(0, Screen({kLaneX[1], -1}));
  Step();
  EXPECT_TRUE(sprite_->isPressed);
}

}  // namespace
}  // namespace tapline::testing
