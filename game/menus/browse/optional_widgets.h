#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace tapline {

// Most widgets of the browsing menus are optional in their templates: a missing one is skipped.
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
  if (T* target = component.Get()) target->GetGameObject()->SetActive(shown);
}

}  // namespace tapline
