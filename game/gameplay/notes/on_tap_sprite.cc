/*
 * Turns the frame's touches into press and release events for one object. ScanTouches, hooked into
 * the input phase while the component is enabled, hit-tests touches and drives isPressed and
 * trackedTouchIndex; TapDown and TapUp then raise the events, send the message and tell the
 * running controller about the collider. With isUseMouse the scan returns at once and the mouse
 * callbacks call TapDown and TapUp directly, leaving isPressed untouched.
 */
#include "game/gameplay/notes/on_tap_sprite.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/persistent_call.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/services/services.h"
#include "engine/ui/event_system.h"
#include "game/core/debug_logger.h"
#include "game/core/game_static_store.h"
#include "game/core/settings_store.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"

namespace tapline {

namespace {

// Null before GameStatic::ins is set or while it holds no controller; a tap is then never ignored,
// and the calls to the controller are skipped.
GameController* RunningController() {
  const GameStatic* statics = GameStatic::ins.Get();
  return statics ? statics->gameController.Get() : nullptr;
}

}  // namespace

void OnTapSprite::Start() {
  mainCamera = engine::Camera::Main();
  // A scene without an object named MapCamera leaves mapCamera null, and ScanTouches then uses the
  // main camera for Map-layer sprites too.
  const engine::GameObject* map = engine::GameObject::Find("MapCamera");
  mapCamera = map ? map->GetComponent<engine::Camera>() : nullptr;
}

bool OnTapSprite::IsUnder(engine::Vector2 screen, const engine::Camera* camera) const {
  if (!camera) return false;
  // An orthographic ray has no extent in x and y: the colliders along it are those under its origin.
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screen.x, screen.y, 0));
  // Every collider under the point is checked, not just the topmost, so one that overlaps this
  // object does not hide it. Comparing transforms accepts any collider on this same object but not
  // one on a child.
  for (const engine::PointHit2D& hit : engine::Physics2D::OverlapPointAll({ray.origin.x, ray.origin.y}))
    if (hit.collider && hit.collider->GetTransform() == GetTransform()) return true;
  return false;
}

void OnTapSprite::OnEnable() {
  // The hook captures this, so OnDisable has to remove it before the component goes away.
  inputHook_ = engine::World::Current().AddPhaseHook(engine::World::Phase::Input, [this] { ScanTouches(); });
}

void OnTapSprite::OnDisable() {
  engine::World::Current().RemovePhaseHook(inputHook_);
  inputHook_ = -1;
}

void OnTapSprite::ScanTouches() {
  if (isUseMouse) return;
  const std::vector<engine::Touch>& touches = engine::Input::Touches();
  if (touches.empty()) {
    // With no touches left, no Ended phase can arrive for the tracked one, so the press is closed
    // here.
    if (isPressed) Release();
    return;
  }
  const engine::Camera* map = mapCamera.Get();
  const engine::Camera* camera =
      map && GetGameObject()->Layer() == engine::Layers::NameToLayer("Map") ? map : mainCamera.Get();
  for (size_t i = 0; i < touches.size(); ++i) {
    const engine::Touch& touch = touches[i];
    const bool tracked = isPressed && static_cast<int>(i) == trackedTouchIndex;
    switch (touch.phase) {
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        // Stationary is tested as well as Moved because the object or the camera can move away
        // under a resting finger.
        if (tracked && !IsUnder(touch.position, camera)) Release();
        break;
      case engine::TouchPhase::Began:
        // A press that a widget took (a popup or a button over the sprite) is not the sprite's.
        if (!isPressed && IsUnder(touch.position, camera) &&
            !engine::EventSystem::Current().PressedOnUI(touch.fingerId)) {
          TapDown();
          trackedTouchIndex = static_cast<int>(i);
          isPressed = true;
        }
        break;
      case engine::TouchPhase::Ended:
        if (tracked) Release();
        break;
      case engine::TouchPhase::Canceled:
        break;
    }
  }
}

// The state is cleared before TapUp, so its handlers already see the object as not pressed, and a
// touch later in the same list can press it again within this scan.
void OnTapSprite::Release() {
  isPressed = false;
  trackedTouchIndex = -1;
  TapUp();
}

void OnTapSprite::OnMouseDown() {
  if (isUseMouse) TapDown();
}

void OnTapSprite::OnMouseUp() {
  if (isUseMouse) TapUp();
}

bool OnTapSprite::IsIgnored() const {
  const GameController* controller = RunningController();
  if (!controller) return false;
  return (ignoreWhenPauseGame && controller->gameState == GameController::GameState::PAUSE) ||
         (ignoreWhenGameOver && controller->gameState == GameController::GameState::GAME_OVER);
}

void OnTapSprite::TapDown() {
  if (IsIgnored()) return;
  DebugLogger::Log("OnMouseDown :: " + GetGameObject()->Name());
  onTap.Invoke();
  if (engine::GameObject* receiver = messageObject.Get())
    engine::SendMessage(receiver, "OnTapSpriteDown", this);
  if (GameController* controller = RunningController(); controller && isPreventTouchNoteBehide)
    controller->PushObjectPreventTouchDown(GetGameObject()->GetComponent<engine::BoxCollider2D>());
  if (SettingsStore::isVibration()) engine::Services::Haptics().MediumImpact();
}

void OnTapSprite::TapUp() {
  if (IsIgnored()) return;
  DebugLogger::Log("OnMouseUp :: " + GetGameObject()->Name());
  onTapUp.Invoke();
  if (engine::GameObject* receiver = messageObject.Get())
    engine::SendMessage(receiver, "OnTapSpriteUp", this);
  if (GameController* controller = RunningController(); controller && isPreventTouchNoteBehide)
    controller->PushObjectPreventTouchUp(GetGameObject()->GetComponent<engine::BoxCollider2D>());
}

void OnTapSprite::Describe(engine::TypeBuilder<OnTapSprite>& type) {
  type.Field("onTap", &OnTapSprite::onTap)
      .Field("onTapUp", &OnTapSprite::onTapUp)
      .Field("messageObject", &OnTapSprite::messageObject)
      .Field("isPreventTouchNoteBehide", &OnTapSprite::isPreventTouchNoteBehide)
      .Field("ignoreWhenPauseGame", &OnTapSprite::ignoreWhenPauseGame)
      .Field("ignoreWhenGameOver", &OnTapSprite::ignoreWhenGameOver)
      .Field("isUseMouse", &OnTapSprite::isUseMouse);
}

}  // namespace tapline
