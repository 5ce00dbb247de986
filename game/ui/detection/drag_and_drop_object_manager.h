#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"

namespace tapline {

class DragAndDropObject;

// Moves draggable objects with the pointer: the first frame of a press picks the first registered object
// whose box collider holds the pointer's world point (main camera); the picked object's origin follows the
// pointer at depth 0 until the press ends. The press is the first touch, or the held left mouse button
// while no touch is down. The frame after a drop still counts as the old press, so a new press that
// starts then picks nothing until it ends.
class DragAndDropObjectManager : public engine::Component {
 public:
  inline static engine::Ref<DragAndDropObjectManager> instance;  // set at creation, never cleared

  bool isDragging = false;
  // A press is under way and has had its pick.
  bool isPressing = false;
  std::vector<engine::Ref<DragAndDropObject>> listDragAndDropObject;  // in registration order
  engine::Ref<DragAndDropObject> currentObject;
  // World point of the press, updated in every frame of a press in which nothing is dragged.
  engine::Vector2 pressPoint;

  void Awake() override;
  void Update() override;

  // Takes out the first entry for `object`.
  void Remove(const DragAndDropObject* object);

  // Picks the first registered object under `pressPoint`; finishes within the step that starts it.
  engine::Routine PickObjectCor();

  static void Describe(engine::TypeBuilder<DragAndDropObjectManager>& type);
};

}  // namespace tapline
