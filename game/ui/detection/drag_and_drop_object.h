#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"

namespace tapline {

// Marks an object the scene's DragAndDropObjectManager may pick up and move with the pointer, while this
// component is enabled and the manager exists.
class DragAndDropObject : public engine::Component {
 public:
  engine::Ref<engine::BoxCollider2D> boxCollider;  // taken from the own object at start

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  static void Describe(engine::TypeBuilder<DragAndDropObject>& type);
};

}  // namespace tapline
