/*
 * Implements object lookup by name or path, attaching components, and the active state. Each
 * object stores its own switch and a cached result that also depends on its ancestors. SetActive
 * changes the switch, then RefreshActiveInHierarchy recomputes the cache down the subtree and
 * tells the World about objects whose result changed.
 */
#include "engine/core/game_object.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
  return World::Current().CreateObject(std::move(name));
}

bool GameObject::IsTemplate() const {
  return scene_ && scene_->kind == Scene::Kind::TemplateStore;
}

GameObject* GameObject::ParentObject() const {
  Transform* parent = transform_->Parent();
  return parent ? parent->GetGameObject() : nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  // "a/b/c" splits into "a" and "b/c". Without a slash, or with only a trailing one as in "a/",
  // the rest is empty and the plain name search runs.
  std::string_view first = nameOrPath.substr(0, nameOrPath.find('/'));
  std::string_view rest =
      first.size() == nameOrPath.size() ? std::string_view{} : nameOrPath.substr(first.size() + 1);
  if (rest.empty()) {
    GameObject* found = nullptr;
    World::Current().WalkSceneObjects(false, [&](const GameObject& go) {
      if (go.Name() == first) found = const_cast<GameObject*>(&go);
      return found == nullptr;
    });
    return found;
  }
  // A path starts at a root object.
  World& world = World::Current();
  // The active scene is searched before the kept one. A root with the right name but no active
  // match for the rest does not end the search, so a later root of the same name can still supply
  // it.
  for (Scene* scene : {&world.ActiveScene(), &world.KeptScene()})
    for (Transform* root : scene->roots)
      if (root->GetGameObject()->Name() == first && root->GetGameObject()->ActiveInHierarchy())
        if (Transform* t = root->Find(rest); t && t->GetGameObject()->ActiveInHierarchy())
          return t->GetGameObject();
  return nullptr;
}

Component* GameObject::AddComponent(const ComponentType& type) {
  if (!type.create) return nullptr;
  return AddComponentInstance(type.create());
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
  // A refused component is destroyed on return, because the call already owns it.
  if (!component || destroying_) return nullptr;
  Component* raw = component.get();
  World::Current().Attach(*this, std::move(component));
  return raw;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  GameObject* parent = ParentObject();
  RefreshActiveInHierarchy(parent ? parent->ActiveInHierarchy() : true);
}

// Under an inactive parent, switching a child on gives false && true, so nothing changes and no
// hooks are sent; the switch takes effect once the parent is activated.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  if (changed && World::HasCurrent()) {
    // Parents send their hooks before their children, both ways.
    if (now)
      World::Current().OnActivated(*this);
    else
      World::Current().OnDeactivated(*this);
    // A hook that switched this object again has already refreshed the children.
    if (activeInHierarchy_ != now) return;
  }
  // Loops over a copy of the child list, since hooks run further down may reparent objects and
  // change the original.
  for (Transform* child : std::vector<Transform*>(transform_->Children()))
    child->GetGameObject()->RefreshActiveInHierarchy(now);
}

}  // namespace engine
