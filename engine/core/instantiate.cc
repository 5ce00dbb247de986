/*
 * Duplicates an object hierarchy in phases that depend on each other. CopyTree creates the objects
 * and transforms and records old and new keys in a KeyRemap, then the other components are copied
 * and their keys added. Only after that does a pass over the copied fields replace shared values
 * and redirect handles through the finished map. Parenting and inactive flags come last, and all
 * of it runs between BeginComposition and EndComposition. The value helpers walk a field's
 * ValueType description, since they see only untyped addresses.
 */
#include "engine/core/instantiate.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/log.h"
#include "engine/core/persistent_call.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Both pointers are borrowed; the pairs list lives only as long as one Instantiate call.
struct CopyPair {
  const GameObject* from;
  GameObject* to;
};

// Prefers the type's own clone function and otherwise creates a blank instance and fills it field
// by field. Returns null for an unregistered type or one with neither function, which the caller
// logs and skips. Handles in the result still point at the original's objects until the remap
// pass.
std::unique_ptr<Component> CopyComponent(const Component& source) {
  const ComponentType* type = ComponentType::OfInstance(source);
  if (!type) return nullptr;
  if (type->clone) return type->clone(source);
  if (!type->create) return nullptr;
  auto copy = type->create();
  for (const auto& field : type->Fields())
    if (field.copy) field.copy(*copy, source);
  copy->SetName(source.Name());
  return copy;
}

// Whether a value can hold handles, looking through shared handles too.
bool HoldsRefs(const ValueType& type) {
  if (type.kind == ValueKind::Shared || type.kind == ValueKind::List || type.kind == ValueKind::Optional)
    return HoldsRefs(*type.element);
  return MayHoldRefs(type);
}

// Copies a described value field by field, giving every shared value inside a copy of its own, and remaps
// the handles of the copy.
void CopyValue(void* to, const void* from, const ValueType& type, const KeyRemap& remap) {
  // The accessors for elements, fields and listeners take a mutable address, so the const is
  // dropped here; the source is only read through it.
  void* source = const_cast<void*>(from);
  switch (type.kind) {
    case ValueKind::Int:
      *static_cast<int*>(to) = *static_cast<const int*>(from);
      return;
    case ValueKind::Int64:
      *static_cast<int64_t*>(to) = *static_cast<const int64_t*>(from);
      return;
    case ValueKind::Float:
      *static_cast<float*>(to) = *static_cast<const float*>(from);
      return;
    case ValueKind::Double:
      *static_cast<double*>(to) = *static_cast<const double*>(from);
      return;
    case ValueKind::Bool:
      *static_cast<bool*>(to) = *static_cast<const bool*>(from);
      return;
    case ValueKind::String:
      *static_cast<std::string*>(to) = *static_cast<const std::string*>(from);
      return;
    case ValueKind::Enum:
      // The concrete enum type is unknown here, so the value travels as an integer through the
      // type's accessors.
      type.setInteger(to, type.getInteger(from));
      return;
    case ValueKind::Vector2:
      *static_cast<Vector2*>(to) = *static_cast<const Vector2*>(from);
      return;
    case ValueKind::Vector3:
      *static_cast<Vector3*>(to) = *static_cast<const Vector3*>(from);
      return;
    case ValueKind::Color:
      *static_cast<Color*>(to) = *static_cast<const Color*>(from);
      return;
    case ValueKind::List:
      // The destination is sized first, so that each element has an address for the recursive call
      // to write to.
      type.resize(to, type.size(from));
      for (size_t i = 0, n = type.size(from); i < n; ++i)
        CopyValue(type.at(to, i), type.at(source, i), *type.element, remap);
      return;
    case ValueKind::Record:
      for (const RecordField& field : type.record().fields)
        CopyValue(field.address(to), field.address(source), *field.type, remap);
      return;
    case ValueKind::Shared:
      if (const void* held = type.shared(from)) CopyValue(type.share(to), held, *type.element, remap);
      return;
    case ValueKind::Optional:
      // An empty source also clears the destination, so no earlier value survives in it.
      if (const void* held = type.contained(from))
        CopyValue(type.emplace(to), held, *type.element, remap);
      else
        type.reset(to);
      return;
    // The last three kinds break instead of returning, because they carry handles themselves and
    // must reach MapRefs below. Containers return early, as their elements were already remapped
    // in the recursion.
    case ValueKind::Ref:
      type.setKey(to, type.getKey(from));
      break;
    case ValueKind::Call:
      *static_cast<PersistentCall*>(to) = *static_cast<const PersistentCall*>(from);
      break;
    case ValueKind::Event:
      type.listeners(to) = type.listeners(source);
      break;
  }
  MapRefs(to, type, [&remap](ObjectKey key) { return remap.Map(key); });
}

// A copied field shares the original's shared values; each one that can hold handles is replaced by a
// copy, so the copy's calls and handles point into the copy and never write into the original's values.
void OwnSharedValues(void* value, const ValueType& type, const KeyRemap& remap) {
  // Values that cannot hold handles stay shared with the original, which saves copying them.
  if (!HoldsRefs(type)) return;
  switch (type.kind) {
    case ValueKind::List:
      for (size_t i = 0, n = type.size(value); i < n; ++i)
        OwnSharedValues(type.at(value, i), *type.element, remap);
      return;
    case ValueKind::Record:
      for (const RecordField& field : type.record().fields)
        OwnSharedValues(field.address(value), *field.type, remap);
      return;
    case ValueKind::Optional:
      if (type.contained(value))
        OwnSharedValues(const_cast<void*>(type.contained(value)), *type.element, remap);
      return;
    case ValueKind::Shared:
      // The original still holds the value, so it outlives the handle's replacement.
      if (const void* held = type.shared(value)) CopyValue(type.share(value), held, *type.element, remap);
      return;
    default:
      return;
  }
}

// Mirrors the hierarchy under `from` as new objects, recording every key to remap.
GameObject* CopyTree(World& world, const GameObject& from, Transform* parent, Scene& scene,
                     std::vector<CopyPair>& pairs, KeyRemap& remap) {
  // The new object comes with a transform of its own, so that one is filled in rather than copied
  // as a component.
  GameObject* to = world.CreateObject(from.Name(), &scene);
  to->SetTag(from.Tag());
  to->SetLayer(from.Layer());
  // Parents enter the list before their children, and component copying and the inactive flags
  // follow the same order.
  pairs.push_back({&from, to});
  remap.Add(from.Key(), to->Key());
  remap.Add(from.GetTransform()->Key(), to->GetTransform()->Key());
  Transform* src = from.GetTransform();
  Transform* dst = to->GetTransform();
  // Attached before the local values are written, since those are relative to the parent.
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
  // A parent decides the scene, so the copy lands beside it even when the world's target scene is
  // another one.
  Scene& scene = parent ? *parent->GetGameObject()->GetScene() : world.TargetScene();
  Vector3 worldPos = original->GetTransform()->Position();
  Quaternion worldRot = original->GetTransform()->Rotation();

  // The flag tells the world whether the copy is being built inside the template store.
  world.BeginComposition(scene.kind == Scene::Kind::TemplateStore);
  std::vector<CopyPair> pairs;
  KeyRemap remap;
  // The root is built without its parent. If the parent lies inside the original hierarchy,
  // attaching now would add the copy to the children still being walked.
  GameObject* root = CopyTree(world, *original, nullptr, scene, pairs, remap);

  // Copy components with every object inactive-free (activity is set last), then remap handles.
  std::vector<Component*> copies;
  for (auto& [from, to] : pairs)
    for (const auto& c : from->Components()) {
      // CopyTree has already carried over the transform's values and mapped its key.
      if (dynamic_cast<const Transform*>(c.get())) continue;
      const Component& component = *c;
      auto copy = CopyComponent(component);
      if (!copy) {
        Log::Warning("Instantiate: component '" + ShortTypeName(typeid(component)) + "' of '" + from->Name() +
                     "' cannot be copied");
        continue;
      }
      Component* raw = to->AddComponentInstance(std::move(copy));
      remap.Add(c->Key(), raw->Key());
      copies.push_back(raw);
    }
  // Needs a second loop because a field may refer to a component copied later. If a script on the
  // root points at a component on its child, that component's new key enters the map only when the
  // child's pair is reached.
  for (Component* c : copies)
    if (const ComponentType* type = ComponentType::OfInstance(*c))
      for (const auto& field : type->Fields()) {
        // Shared values are replaced before the field's own remap runs, so the remap starts from a
        // field that no longer holds the original's handle-bearing values.
        if (field.type) OwnSharedValues(field.address(*c), *field.type, remap);
        if (field.remap) field.remap(*c, remap);
      }

  Transform* t = root->GetTransform();
  // Joining with false keeps the local placement CopyTree wrote. The world position and rotation
  // can only be applied afterwards, because they are converted through the new parent.
  if (parent) {
    t->SetParent(parent, false);
    if (worldPositionStays) {
      t->SetPosition(worldPos);
      t->SetRotation(worldRot);
    }
  }
  // Uses each object's own flag. For an inactive parent with an active child, only the parent's
  // copy is switched off.
  for (auto& [from, to] : pairs)
    if (!from->ActiveSelf()) to->SetActive(false);
  world.EndComposition();
  return root;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  // The local placement kept by this call is temporary, as the given world position and rotation
  // overwrite it. A null original yields null and skips the placement.
  GameObject* copy = Instantiate(original, parent, false);
  if (copy) {
    copy->GetTransform()->SetPosition(position);
    copy->GetTransform()->SetRotation(rotation);
  }
  return copy;
}

}  // namespace engine
