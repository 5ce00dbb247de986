#include "game/ui/detection/drag_and_drop_object_manager.h"

#include <algorithm>
#include <optional>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/ui/detection/drag_and_drop_object.h"

namespace tapline {
namespace {

// The screen point of the press in progress: the first touch, else the held left mouse button.
std::optional<engine::Vector2> PressPoint(bool& began) {
  if (engine::Input::TouchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
      return std::nullopt;
    began = touch.phase == engine::TouchPhase::Began;
    return touch.position;
  }
  if (!engine::Input::GetMouseButton(0)) return std::nullopt;
  began = engine::Input::GetMouseButtonDown(0);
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
  bool began = false;
  const std::optional<engine::Vector2> screen = PressPoint(began);
  const engine::Camera* camera = engine::Camera::Main();
  if (!screen || !camera) {
    dragging = {};
    return;
  }
  const engine::Vector3 world = camera->ScreenToWorldPoint(*screen);
  if (began && !dragging) {
    for (const engine::Ref<DragAndDropObject>& entry : listDragAndDropObject) {
      const DragAndDropObject* object = entry.Get();
      const engine::BoxCollider2D* box = object ? object->boxCollider.Get() : nullptr;
      if (box && box->OverlapPoint({world.x, world.y})) {
        dragging = entry;
        break;
      }
    }
  }
  if (DragAndDropObject* object = dragging.Get()) object->GetTransform()->SetPosition({world.x, world.y, 0});
}

void DragAndDropObjectManager::Describe(engine::TypeBuilder<DragAndDropObjectManager>& type) {
  type.Field("listDragAndDropObject", &DragAndDropObjectManager::listDragAndDropObject);
}

}  // namespace tapline
