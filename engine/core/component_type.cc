/*
 * Keeps the registry of component types in two maps: the one keyed by C++ type owns the
 * descriptors, and the one keyed by name points into it. Make fills both, and lookups by name or
 * by instance read them. Field and operation queries pass through EnsureDescribed, which fills the
 * lists on first use.
 */
#include "engine/core/component_type.h"

#include "engine/core/component.h"

namespace engine {

std::unordered_map<std::string, ComponentType*>& ComponentType::ByName() {
  static std::unordered_map<std::string, ComponentType*> byName;
  return byName;
}

std::unordered_map<std::type_index, std::unique_ptr<ComponentType>>& ComponentType::ByType() {
  static std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> byType;
  return byType;
}

// A repeated call for a type returns the existing descriptor and ignores the new name and describe
// function.
ComponentType& ComponentType::Make(std::type_index type, const std::string& name, DescribeFunction describe) {
  auto& slot = ByType()[type];
  if (!slot) {
    slot = std::make_unique<ComponentType>();
    slot->name = name;
    slot->describe_ = describe;
    // If two types share a name, the later one takes the entry; the earlier stays reachable by
    // type.
    ByName()[name] = slot.get();
  }
  return *slot;
}

void ComponentType::EnsureDescribed() const {
  std::call_once(describeOnce_, [this] {
    if (describe_) describe_(const_cast<ComponentType&>(*this));
    // Set after the lists are filled, so a thread that sees true in Described() also sees their
    // contents.
    described_.store(true, std::memory_order_release);
  });
}

const std::vector<FieldInfo>& ComponentType::Fields() const {
  EnsureDescribed();
  return fields_;
}

const std::vector<OperationInfo>& ComponentType::Operations() const {
  EnsureDescribed();
  return operations_;
}

const ComponentType* ComponentType::Find(std::string_view name) {
  auto it = ByName().find(std::string(name));
  return it == ByName().end() ? nullptr : it->second;
}

// Matches the exact dynamic type, with no fallback to a registered base.
const ComponentType* ComponentType::OfInstance(const Component& component) {
  auto it = ByType().find(std::type_index(typeid(component)));
  return it == ByType().end() ? nullptr : it->second.get();
}

const FieldInfo* ComponentType::FindField(std::string_view field) const {
  for (const auto& f : Fields())
    if (f.name == field) return &f;
  return nullptr;
}

const OperationInfo* ComponentType::FindOperation(std::string_view operation, ArgumentKind kind) const {
  for (const auto& o : Operations())
    if (o.name == operation && o.argument == kind) return &o;
  return nullptr;
}

bool ComponentType::HasOperation(std::string_view operation) const {
  for (const auto& o : Operations())
    if (o.name == operation) return true;
  return false;
}

}  // namespace engine
