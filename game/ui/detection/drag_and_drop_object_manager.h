#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace tapline {

class DragAndDropObject;

// Moves draggable objects with the pointer: a press that begins while nothing is held picks the first
// registered object whose box collider holds the pointer's world point (main camera); the picked object
// follows the pointer at depth 0 until the press ends.
class DragAndDropObjectManager : public engine::Component {
 public:
  inline static engine::Ref<DragAndDropObjectManager> instance;  // set at creation, never cleared

  std::vector<engine::Ref<DragAndDropObject>> listDragAndDropObject;  // in registration order

  void Awake() override;
  void Update() override;

  // Takes out the first entry for `object`.
  void Remove(const DragAndDropObject* object);

  static void Describe(engine::TypeBuilder<DragAndDropObjectManager>& type);

 private:
  engine::Ref<DragAndDropObject> dragging;
};

}  // namespace tapline
