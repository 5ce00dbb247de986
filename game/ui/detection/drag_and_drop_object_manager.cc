/*
 * Runs dragging as a small state machine, advanced once per frame. Update turns the press into a
 * world point, then moves the held object, ends the drag, or records the point and starts a pick.
 * PickObjectCor answers through currentObject and isDragging, which Update acts on from the next
 * frame.
 */
#include "game/ui/detection/drag_and_drop_object_manager.h"

#include <algorithm>
#include <optional>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/ui/detection/drag_and_drop_object.h"

namespace tapline {
namespace {

// The screen point of the press in progress: the first touch while any is down (an ended one counts
// until the touch list drops it), else the held left mouse button.
std::optional<engine::Vector2> PressScreenPoint() {
  if (engine::Input::TouchCount() > 0) return engine::Input::GetTouch(0).position;
  if (!engine::Input::GetMouseButton(0)) return std::nullopt;
  return engine::Input::MousePosition();
}

}  // namespace

void DragAndDropObjectManager::Awake() {
  instance = this;
}

void DragAndDropObjectManager::Remove(const DragAndDropObject* object) {
  auto it = std::find_if(listDragAndDropObject.begin(), listDragAndDropObject.end(),
                         [object](const engine::Ref<DragAndDropObject>& e) { return e.Get() == object; });
  if (it != listDragAndDropObject.end()) listDragAndDropObject.erase(it);
}

void DragAndDropObjectManager::Update() {
  const std::optional<engine::Vector2> screen = PressScreenPoint();
  const engine::Camera* camera = engine::Camera::Main();
  std::optional<engine::Vector2> world;
  // Without a main camera there is no world point, so the frame is handled as if nothing were
  // pressed and a running drag ends.
  if (screen && camera) {
    const engine::Vector3 at = camera->ScreenToWorldPoint(*screen);
    world = engine::Vector2{at.x, at.y};
  }
  // If the held object is destroyed in mid-drag, this test fails while both flags stay set, so
  // nothing new is picked until the release below clears them.
  if (isDragging && currentObject.Get()) {
    if (world) {
      currentObject->GetTransform()->SetPosition({world->x, world->y, 0});
      return;
    }
    currentObject = {};
    isDragging = false;
    return;
  }
  if (world) {
    // Must be set before the coroutine starts, because the pick reads it at once.
    pressPoint = *world;
    if (!isPressing) {
      isPressing = true;
      StartCoroutine(PickObjectCor());
    }
    return;
  }
  if (isPressing) {
    isPressing = false;
    isDragging = false;
  }
}

engine::Routine DragAndDropObjectManager::PickObjectCor() {
  if (!isPressing || isDragging) co_return;
  for (const engine::Ref<DragAndDropObject>& entry : listDragAndDropObject) {
    const DragAndDropObject* object = entry.Get();
    const engine::BoxCollider2D* box = object ? object->boxCollider.Get() : nullptr;
    if (box && box->OverlapPoint(pressPoint)) {
      currentObject = entry;
      isDragging = true;
      co_return;
    }
  }
}

void DragAndDropObjectManager::Describe(engine::TypeBuilder<DragAndDropObjectManager>& type) {
  type.Field("listDragAndDropObject", &DragAndDropObjectManager::listDragAndDropObject);
}

}  // namespace tapline
