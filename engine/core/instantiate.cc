#include "engine/core/instantiate.h"

#include "engine/core/component_type.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {

struct CopyPair {
  const GameObject* from;
  GameObject* to;
};

std::unique_ptr<Component> CopyComponent(const Component& source) {
  const ComponentType* type = ComponentType::OfInstance(source);
  if (!type) return nullptr;
  if (type->clone) return type->clone(source);
  if (!type->create) return nullptr;
  auto copy = type->create();
  for (const auto& field : type->fields)
    if (field.copy) field.copy(*copy, source);
  copy->SetName(source.Name());
  return copy;
}

// Mirrors the hierarchy under `from` as new objects, recording every key to remap.
GameObject* CopyTree(World& world, const GameObject& from, Transform* parent, Scene& scene,
                     std::vector<CopyPair>& pairs, KeyRemap& remap) {
  GameObject* to = world.CreateObject(from.Name(), &scene);
  to->SetTag(from.Tag());
  to->SetLayer(from.Layer());
  pairs.push_back({&from, to});
  remap.Add(from.Key(), to->Key());
  remap.Add(from.GetTransform()->Key(), to->GetTransform()->Key());
  Transform* src = from.GetTransform();
  Transform* dst = to->GetTransform();
  if (parent) dst->SetParent(parent, false);
  dst->SetLocalPosition(src->LocalPosition());
  dst->SetLocalRotation(src->LocalRotation());
  dst->SetLocalScale(src->LocalScale());
  for (Transform* child : src->Children()) CopyTree(world, *child->GetGameObject(), dst, scene, pairs, remap);
  return to;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  World& world = World::Current();
  Scene& scene = parent ? *parent->GetGameObject()->GetScene() : world.TargetScene();
  Vector3 worldPos = original->GetTransform()->Position();
  Quaternion worldRot = original->GetTransform()->Rotation();

  world.BeginComposition(scene.kind == Scene::Kind::TemplateStore);
  std::vector<CopyPair> pairs;
  KeyRemap remap;
  GameObject* root = CopyTree(world, *original, nullptr, scene, pairs, remap);

  // Copy components with every object inactive-free (activity is set last), then remap handles.
  std::vector<Component*> copies;
  for (auto& [from, to] : pairs)
    for (const auto& c : from->Components()) {
      if (dynamic_cast<const Transform*>(c.get())) continue;
      auto copy = CopyComponent(*c);
      if (!copy) {
        Log::Warning("Instantiate: component '" + ShortTypeName(typeid(*c)) + "' of '" + from->Name() +
                     "' cannot be copied");
        continue;
      }
      Component* raw = to->AddComponentInstance(std::move(copy));
      remap.Add(c->Key(), raw->Key());
      copies.push_back(raw);
    }
  for (Component* c : copies)
    if (const ComponentType* type = ComponentType::OfInstance(*c))
      for (const auto& field : type->fields)
        if (field.remap) field.remap(*c, remap);

  Transform* t = root->GetTransform();
  if (parent) {
    t->SetParent(parent, false);
    if (worldPositionStays) {
      t->SetPosition(worldPos);
      t->SetRotation(worldRot);
    }
  }
  for (auto& [from, to] : pairs)
    if (!from->ActiveSelf()) to->SetActive(false);
  world.EndComposition();
  return root;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  GameObject* copy = Instantiate(original, parent, false);
  if (copy) {
    copy->GetTransform()->SetPosition(position);
    copy->GetTransform()->SetRotation(rotation);
  }
  return copy;
}

}  // namespace engine
