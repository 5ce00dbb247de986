/*
 * Keeps the settings of a widget subtree's group and tells the Selectables below to refresh when
 * interactability may have changed. Changes of alpha or raycast blocking notify nobody: the canvas
 * walk reads them anew on each pass.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"

namespace engine {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
  type.Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_)
      .Operation<float>("SetAlpha", &CanvasGroup::SetAlpha)
      .Operation<bool>("SetInteractable", &CanvasGroup::SetInteractable)
      .Operation<bool>("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  NotifySelectables();
}

void CanvasGroup::OnEnable() {
  NotifySelectables();
}

void CanvasGroup::OnDisable() {
  NotifySelectables();
}

void CanvasGroup::NotifySelectables() {
  if (!GetGameObject() || !GetGameObject()->ActiveInHierarchy()) return;
  for (Selectable* s : GetGameObject()->GetComponentsInChildren<Selectable>()) s->RefreshState();
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  // Walks from the object up to the root. A group's own interactable flag is tested before
  // ignoreParentGroups_, so a group that ignores its parents can still refuse; if it allows, a
  // refusing group higher up is not consulted.
  for (const GameObject* go = object; go; go = go->ParentObject()) {
    for (const CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
      if (!group->Enabled()) continue;
      if (!group->interactable_) return false;
      if (group->ignoreParentGroups_) return true;
    }
  }
  return true;
}

}  // namespace engine
