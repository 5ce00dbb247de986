/*
 * Show and Hide only switch the object's active state; the lists are switched by Apply, which runs
 * from the enable and disable callbacks. The lists therefore also follow when other code enables
 * or disables the panel.
 */
#include "game/ui/layout/object_display_controller.h"

namespace tapline {

void ObjectDisplayController::Show() {
  GetGameObject()->SetActive(true);
}

void ObjectDisplayController::Hide() {
  GetGameObject()->SetActive(false);
}

void ObjectDisplayController::OnEnable() {
  Apply(true);
}

void ObjectDisplayController::OnDisable() {
  Apply(false);
}

void ObjectDisplayController::Apply(bool shown) {
  // Empty entries (objects destroyed since) are passed over.
  for (const engine::Ref<engine::GameObject>& object : listObjectsEnable)
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
  // Must stay the second loop: with `shown` true, an object in both lists goes on above and ends
  // off here.
  for (const engine::Ref<engine::GameObject>& object : listObjectsDisable)
    if (engine::GameObject* go = object.Get()) go->SetActive(!shown);
}

void ObjectDisplayController::Describe(engine::TypeBuilder<ObjectDisplayController>& type) {
  type.Field("listObjectsEnable", &ObjectDisplayController::listObjectsEnable)
      .Field("listObjectsDisable", &ObjectDisplayController::listObjectsDisable)
      .Operation("Show", &ObjectDisplayController::Show)
      .Operation("Hide", &ObjectDisplayController::Hide);
}

}  // namespace tapline
