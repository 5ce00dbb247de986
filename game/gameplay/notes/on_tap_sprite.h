#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/object.h"
#include "engine/physics/pointer_collider_router.h"
#include "engine/render/camera.h"
#include "game/ui/controls/tap_source.h"

namespace tapline {

// A world object with a 2D collider that reacts to taps: a touch beginning on it presses it, and the press
// ends when that touch ends, slides off, or no finger is left. Each raises its event list and sends its
// message, and may keep the touch off the notes behind. The touch is tracked by its index in the frame's
// touch list. With `isUseMouse` the pointer router's notifications press and release it instead.
class OnTapSprite : public engine::Component, public engine::IColliderPointerHandler, public ITapSource {
 public:
  engine::EventList<> onTap;
  engine::EventList<> onTapUp;
  engine::Ref<engine::GameObject> messageObject;
  bool isPreventTouchNoteBehide = true;
  bool ignoreWhenPauseGame = true;
  bool ignoreWhenGameOver = true;
  bool isUseMouse = false;
  bool isPressed = false;
  int trackedTouchIndex = -1;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Camera> mapCamera;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  engine::EventList<>& TapEvent() override { return onTap; }

  static void Describe(engine::TypeBuilder<OnTapSprite>& type);

 private:
  // Runs in the input phase, so a blocker this raises is up before the controller routes the same touches.
  void ScanTouches();
  bool IsIgnored() const;
  void TapDown();
  void TapUp();
  void Release();
  // This frame, a collider of this object lies under the screen point seen through the camera.
  bool IsUnder(engine::Vector2 screen, const engine::Camera* camera) const;

  int inputHook_ = -1;
};

}  // namespace tapline
