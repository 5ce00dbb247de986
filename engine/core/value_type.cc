/*
 * Walks values by their run-time type descriptions to find and rewrite the object handles inside
 * them. MapRefs recurses by kind and asks MayHoldRefs whether a list is worth visiting.
 * FitReference picks the object a typed handle can take, and ShortTypeName cuts a C++ type name
 * down to its last part.
 */
#include "engine/core/value_type.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/game_object.h"

namespace engine {

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates the buffer with malloc, so it is released with free, which also
  // accepts the null of a failed call. In that case the mangled name is used.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string full = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  auto colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

// A shared value is not the copy's own: copies share it as it stands, so its handles are never remapped.
bool MayHoldRefs(const ValueType& type) {
  switch (type.kind) {
    case ValueKind::Ref:
    // Answered without looking at the fields, so a record that holds a list of itself cannot send
    // this into endless recursion.
    case ValueKind::Record:
    case ValueKind::Call:
    case ValueKind::Event:
      return true;
    case ValueKind::List:
    case ValueKind::Optional:
      return MayHoldRefs(*type.element);
    default:
      return false;
  }
}

namespace {

void MapCall(PersistentCall& call, const std::function<ObjectKey(ObjectKey)>& map) {
  if (ObjectKey mapped = map(call.target.Key()); mapped != call.target.Key())
    call.target = Ref<Object>::FromKey(mapped);
  // The argument is read as an object only once its kind says it is one.
  if (call.argument.Kind() != ArgumentKind::ObjectRef) return;
  const ObjectKey key = call.argument.AsObject().Key();
  if (ObjectKey mapped = map(key); mapped != key) call.argument = Argument(Ref<Object>::FromKey(mapped));
}

}  // namespace

void MapRefs(void* value, const ValueType& type, const std::function<ObjectKey(ObjectKey)>& map) {
  switch (type.kind) {
    case ValueKind::Ref: {
      const ObjectKey key = type.getKey(value);
      if (ObjectKey mapped = map(key); mapped != key) type.setKey(value, mapped);
      return;
    }
    case ValueKind::List:
      // Asked once for the whole list, so a list of a thousand floats is skipped without visiting
      // an element.
      if (!MayHoldRefs(*type.element)) return;
      for (size_t i = 0, n = type.size(value); i < n; ++i) MapRefs(type.at(value, i), *type.element, map);
      return;
    case ValueKind::Record:
      for (const RecordField& field : type.record().fields) MapRefs(field.address(value), *field.type, map);
      return;
    case ValueKind::Optional:
      // The slot returns a const pointer, but the optional lies inside the writable `value`, so
      // casting const away is allowed.
      if (type.contained(value)) MapRefs(const_cast<void*>(type.contained(value)), *type.element, map);
      return;
    case ValueKind::Call:
      MapCall(*static_cast<PersistentCall*>(value), map);
      return;
    case ValueKind::Event:
      for (PersistentListener& listener : type.listeners(value)) MapCall(listener.call, map);
      return;
    default:
      return;
  }
}

// Null comes back as it is, without a call to `accepts`. A component that does not fit is
// exchanged only for its GameObject, not for another component beside it.
Object* FitReference(Object* object, bool (*accepts)(const Object*)) {
  if (!object || accepts(object)) return object;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    for (Component* c : go->GetComponents<Component>())
      if (accepts(c)) return c;
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    if (GameObject* owner = component->GetGameObject(); owner && accepts(owner)) return owner;
  }
  return nullptr;
}

}  // namespace engine
