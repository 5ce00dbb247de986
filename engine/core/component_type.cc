#include "engine/core/component_type.h"

#include <cxxabi.h>

#include <cstdlib>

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

ComponentType& ComponentType::Make(std::type_index type, const std::string& name) {
  auto& slot = ByType()[type];
  if (!slot) {
    slot = std::make_unique<ComponentType>();
    slot->name = name;
    ByName()[name] = slot.get();
  }
  return *slot;
}

const ComponentType* ComponentType::Find(std::string_view name) {
  auto it = ByName().find(std::string(name));
  return it == ByName().end() ? nullptr : it->second;
}

const ComponentType* ComponentType::OfInstance(const Component& component) {
  auto it = ByType().find(std::type_index(typeid(component)));
  return it == ByType().end() ? nullptr : it->second.get();
}

const FieldInfo* ComponentType::FindField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string full = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // "tapline::GameController" -> "GameController": data names types without their namespace.
  auto colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace engine
