#pragma once

#include <unordered_map>

#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"

namespace engine {

// Receives presses on its object's colliders, on a component.
class IColliderPointerHandler {
 public:
  virtual ~IColliderPointerHandler() = default;
  // A touch began on one of the object's colliders.
  virtual void OnMouseDown() {}
  // That touch ended or was cancelled, wherever it is now.
  virtual void OnMouseUp() {}
  // That touch ended over the same collider: a click.
  virtual void OnMouseUpAsButton() {}
};

// Turns the frame's touches (the mouse is finger 0) into presses of 2D colliders, in the input phase.
// Each touch is placed in the world through the main camera and picks the collider Physics2D::OverlapPoint
// gives, unless the widgets took the press (EventSystem::PressedOnUI: a raycast target was on top); its
// object's components receive OnMouseDown, and SendMessage("OnTapSprite"). The collider stays the touch's
// own until it ends, when the object gets OnMouseUp, and OnMouseUpAsButton too if the touch ended over
// that collider. Made by the first collider enabled in a World.
class PointerColliderRouter : public WorldService {
 public:
  explicit PointerColliderRouter(World& world);
  ~PointerColliderRouter() override;
  PointerColliderRouter(const PointerColliderRouter&) = delete;
  PointerColliderRouter& operator=(const PointerColliderRouter&) = delete;

  int LayerMask() const { return layerMask_; }
  void SetLayerMask(int mask) { layerMask_ = mask; }

  // The input-phase work; called by the World.
  void Route();

 private:
  World& world_;
  int hook_ = 0;
  int layerMask_ = Physics2D::kAllLayers;
  std::unordered_map<int, Ref<Collider2D>> pressed_;  // by finger
};

}  // namespace engine
