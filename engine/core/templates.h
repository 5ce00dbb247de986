#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.h"

namespace engine {

// Object templates by resource path ("Prefabs/ToastHolder", "maps/week1"). A template is built once,
// on first use, by its composition into the hidden template store, where it never wakes; code reads
// it (GetComponent on the template) or places copies of it with Instantiate.
class Templates {
 public:
  // Builds the template's objects (GameObject::Create, AddComponent, fields) and returns its root.
  using Composition = std::function<GameObject*()>;
  static void Register(const std::string& path, Composition compose);
  static bool Exists(const std::string& path);
  // The template's root, or null when no template has this path.
  static GameObject* Load(const std::string& path);
  template <class T>
  static T* LoadComponent(const std::string& path) {
    GameObject* root = Load(path);
    return root ? root->GetComponent<T>() : nullptr;
  }
};

}  // namespace engine
