#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/transform.h"

namespace engine {

struct Scene;

// A named node of a scene: a Transform, a list of components, a tag and a layer. Objects are owned
// by the World; code keeps Ref<GameObject> handles, which read null once the object is destroyed.
class GameObject : public Object {
 public:
  // Makes an object at the root of the scene being composed, else of the active scene.
  static GameObject* Create(std::string name = "GameObject");
  // The first active object with this name, or with this path "a/b" from a root; null when none.
  static GameObject* Find(std::string_view nameOrPath);

  ~GameObject() override;

  Transform* GetTransform() const { return transform_; }
  Scene* GetScene() const { return scene_; }
  // Held by the template store: never awake, never updated, never found by scene searches.
  bool IsTemplate() const;

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Awake (and OnEnable) run inside the call when the object is active, except while a scene or
  // template is being composed: then they run once the composition is complete.
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(ComponentType::Of<T>()));
  }
  Component* AddComponent(const ComponentType& type);
  // Attaches a component made elsewhere (a copy, a component built from data).
  Component* AddComponentInstance(std::unique_ptr<Component> component);
  template <class T>
  T* GetOrAddComponent() {
    if (T* c = GetComponent<T>()) return c;
    return AddComponent<T>();
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  // Self first, then descendants depth-first in sibling order. Inactive objects are skipped
  // (with their subtrees) unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Walk(includeInactive, [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    Walk(includeInactive, [&](const GameObject& go) {
      for (T* t : go.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // Self first, then each ancestor.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* go = this; go; go = go->ParentObject())
      if (includeInactive || go->activeInHierarchy_)
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  GameObject* ParentObject() const;

  // Depth-first walk of this object and its descendants; `visit` returns false to stop.
  // Returns false when stopped early.
  template <class F>
  bool Walk(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (Transform* child : transform_->Children())
      if (!child->GetGameObject()->Walk(includeInactive, visit)) return false;
    return true;
  }

 private:
  friend class World;
  friend class Transform;
  GameObject();

  void RefreshActiveInHierarchy(bool parentActive);

  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  size_t worldIndex_ = 0;  // slot in World::objects_
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
