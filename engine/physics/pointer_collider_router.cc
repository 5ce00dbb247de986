/*
 * Route pairs the start and end of each touch through a map from finger to the collider it went
 * down on. A Began touch that hits a collider fills the entry. An Ended or Canceled touch takes it
 * out and drives the release calls, and a release without an entry is ignored. Other phases change
 * nothing here.
 */
#include "engine/physics/pointer_collider_router.h"

#include <optional>

#include "engine/core/persistent_call.h"
#include "engine/input/input.h"
#include "engine/input/lane_key_binding.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

namespace engine {

PointerColliderRouter::PointerColliderRouter(World& world) : world_(world) {
  hook_ = world.AddPhaseHook(World::Phase::Input, [this] { Route(); });
}

PointerColliderRouter::~PointerColliderRouter() {
  // The hook's lambda holds this, so it must not outlive the router.
  world_.RemovePhaseHook(hook_);
}

void PointerColliderRouter::Route() {
  const Camera* camera = Camera::Main();
  // Copied: handlers may feed the input state.
  const std::vector<Touch> touches = Input::Touches();
  for (const Touch& touch : touches) {
    if (LaneKeyBinding::IsLaneKeyFinger(touch.fingerId)) continue;
    std::optional<Vector2> world;
    if (camera) world = camera->ScreenToWorldPoint(touch.position).XY();
    if (touch.phase == TouchPhase::Began) {
      // Without a main camera a press is dropped, but a release still gets its OnMouseUp, just
      // never the click.
      if (!world) continue;
      const PointHit2D hit = Physics2D::OverlapPoint(*world, layerMask_);
      // A press the widgets took does not reach the world under them.
      if (!hit || world_.Service<EventSystem>().PressedOnUI(touch.fingerId)) continue;
      pressed_[touch.fingerId] = hit.collider;
      detail::NotifyHandlers<IColliderPointerHandler>(hit.gameObject.Get(), "OnMouseDown",
                                                      [](IColliderPointerHandler& h) { h.OnMouseDown(); });
      SendMessage(hit.gameObject.Get(), "OnTapSprite");
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      auto it = pressed_.find(touch.fingerId);
      if (it == pressed_.end()) continue;
      const Ref<Collider2D> collider = it->second;
      // Erased before any handler runs, so the entry is gone whatever the handlers do.
      pressed_.erase(it);
      if (!collider) continue;
      const Ref<GameObject> object(collider->GetGameObject());
      detail::NotifyHandlers<IColliderPointerHandler>(object.Get(), "OnMouseUp",
                                                      [](IColliderPointerHandler& h) { h.OnMouseUp(); });
      // OnMouseUp may have disabled or destroyed the collider, so it is tested again before the
      // click.
      const bool overIt = touch.phase == TouchPhase::Ended && world && collider &&
                          collider->IsActiveAndEnabled() && collider->OverlapPoint(*world);
      if (overIt)
        detail::NotifyHandlers<IColliderPointerHandler>(
            object.Get(), "OnMouseUpAsButton", [](IColliderPointerHandler& h) { h.OnMouseUpAsButton(); });
    }
  }
}

}  // namespace engine
