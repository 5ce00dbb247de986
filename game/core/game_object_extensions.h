#pragma once

#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace tapline {

class GameObjectExtensions {
 public:
  // Objects with this tag keep their layer (see SetLayerRecursively).
  static constexpr std::string_view kLayerSkipTag = "LayerSkip";

  // Moves `target` and every object under it, inactive ones included, to the named layer. Nothing changes
  // when `target` is tagged "LayerSkip" or listed in `exclusions`. With an exclusion list (even an empty
  // one), each listed or tagged object below keeps its layer while its own children still move; without
  // one, only the target's tag counts. A layer name that no layer has changes nothing and is logged.
  static void SetLayerRecursively(engine::GameObject* target, std::string_view layerName,
                                  const std::vector<engine::Transform*>* exclusions = nullptr);

  // The target's live T, else a new one; null for an empty or destroyed target.
  template <class T>
  static T* GetOrAddComponent(const engine::Ref<engine::GameObject>& target) {
    engine::GameObject* go = target.Get();
    return go ? go->GetOrAddComponent<T>() : nullptr;
  }
};

// Shows or hides an optional widget of a template; a missing one is skipped.
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
  if (T* target = component.Get()) target->GetGameObject()->SetActive(shown);
}

}  // namespace tapline
