#pragma once

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// Copies of templates and live objects. A copy is independent: its components are copies with the
// same field values, handles that pointed into the original hierarchy point into the copy, and the
// name stays as it was. The copy's active components wake during the call.

// At the root of the loaded scene with the original's local placement, or under `parent`: keeping the
// original's local placement, or (worldPositionStays) its world placement.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

// Copies the component's whole object and returns the copy's matching component.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
  static_assert(std::is_base_of_v<Component, T>);
  if (!original) return nullptr;
  const GameObject* source = original->GetGameObject();
  GameObject* copy = Instantiate(source, parent, worldPositionStays);
  if (!copy) return nullptr;
  // The same position in the component list holds the copy of `original`.
  const auto& from = source->Components();
  for (size_t i = 0; i < from.size(); ++i)
    if (from[i].get() == original) return static_cast<T*>(copy->Components()[i].get());
  return nullptr;
}

}  // namespace engine
