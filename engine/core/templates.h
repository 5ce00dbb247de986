#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/async_operation.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {

class TemplateRequest;

// Object templates by resource path ("Prefabs/ToastHolder", "maps/week1"). A template is built once,
// on first use, by its composition into the hidden template store, where it never wakes; code reads
// it (GetComponent on the template) or places copies of it with Instantiate.
class Templates {
 public:
  // Builds the template's objects (GameObject::Create, AddComponent, fields) and returns its root.
  using Composition = std::function<GameObject*()>;
  static void Register(const std::string& path, Composition compose);
  static bool Exists(const std::string& path);
  // Every composition registered so far, and putting such a set back in place of the current one (the
  // templates are built anew): a test starts on the registrations of a fresh start.
  using Registrations = std::unordered_map<std::string, Composition>;
  static Registrations Registered();
  static void RestoreRegistrations(const Registrations& registrations);
  // The template's root, or null when no template has this path.
  static GameObject* Load(const std::string& path);
  template <class T>
  static T* LoadComponent(const std::string& path) {
    GameObject* root = Load(path);
    return root ? root->GetComponent<T>() : nullptr;
  }
  // Destroys the built template, if any; the next Load builds it anew. Copies placed before stay.
  static void Release(const std::string& path);
  // How many templates are built and alive now.
  static size_t BuiltCount();
  // Load, finished in a later frame than the one it starts in, as a background load would be.
  static std::shared_ptr<TemplateRequest> LoadAsync(std::string path);
};

// A template load that is done from the first poll in a frame after the one it was started in; the template
// is built then. Progress is 0 until it is done.
class TemplateRequest : public AsyncOperation {
 public:
  explicit TemplateRequest(std::string path);

  bool IsDone() const override;
  // Null until done, and when no template has the path.
  GameObject* Asset() const;

 private:
  std::string path_;
  int64_t startFrame_;
  mutable Ref<GameObject> asset_;
  mutable bool done_ = false;
};

}  // namespace engine
