#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/data/event_list.h"
#include "engine/physics/pointer_collider_router.h"

namespace tapline {

// A world sprite that can be tapped: a touch that begins on one of its object's colliders raises `onTap`,
// then plays a medium haptic when the player allows vibration.
class OnTapSprite : public engine::Component, public engine::IColliderPointerHandler {
 public:
  engine::EventList<> onTap;

  void OnMouseDown() override;

  static void Describe(engine::TypeBuilder<OnTapSprite>& type);
};

}  // namespace tapline
