/*
 * Adds the component to the manager's list when enabled and has it removed when disabled. A
 * manager that appears after OnEnable does not get this object from here until it is enabled
 * again.
 */
#include "game/ui/detection/drag_and_drop_object.h"

#include "engine/core/game_object.h"
#include "game/ui/detection/drag_and_drop_object_manager.h"

namespace tapline {

void DragAndDropObject::OnEnable() {
  if (DragAndDropObjectManager* manager = DragAndDropObjectManager::instance.Get())
    manager->listDragAndDropObject.emplace_back(this);
}

void DragAndDropObject::Start() {
  boxCollider = GetComponent<engine::BoxCollider2D>();
}

void DragAndDropObject::OnDisable() {
  // Looked up anew, since the manager may have gone since OnEnable.
  if (DragAndDropObjectManager* manager = DragAndDropObjectManager::instance.Get()) manager->Remove(this);
}

void DragAndDropObject::Describe(engine::TypeBuilder<DragAndDropObject>& type) {
  type.Field("boxCollider", &DragAndDropObject::boxCollider);
}

}  // namespace tapline
