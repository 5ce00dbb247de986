/*
 * Runs operations chosen by name and argument kind on objects and components. PersistentCall
 * resolves its weak target and passes it to InvokeOperation, which sends a GameObject to its
 * built-in operation and looks a component's up in its registered type. SendMessage does the same
 * lookup across an object's components but stays silent when nothing matches. Calls to registered
 * operations go through Guarded, so their exceptions are logged and do not reach the caller.
 */
#include "engine/core/persistent_call.h"

#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/guard.h"

namespace engine {

namespace {

// The object's own operations, for calls that target a GameObject rather than one of its components.
bool InvokeObjectOperation(GameObject& object, std::string_view operation, const Argument& argument) {
  // The kind must match as well: "SetActive" with an Int falls through to the warning.
  if (operation == "SetActive" && argument.Kind() == ArgumentKind::Bool) {
    object.SetActive(argument.AsBool());
    return true;
  }
  Log::Warning("call '" + std::string(operation) + "' with " + EnumToName(argument.Kind()) +
               " argument: a GameObject only has SetActive(Bool); target a component instead");
  return false;
}

}  // namespace

bool PersistentCall::InvokeWith(const Argument& value) const {
  Object* object = target.Get();
  if (!object) {
    Log::Warning("call '" + operation + "': its target is missing or destroyed");
    return false;
  }
  return InvokeOperation(object, operation, value);
}

bool InvokeOperation(Object* target, std::string_view operation, const Argument& argument) {
  if (!target) {
    Log::Warning("call '" + std::string(operation) + "': its target is missing or destroyed");
    return false;
  }
  // Tested before the component path because a GameObject has no registered component type to
  // search.
  if (auto* object = dynamic_cast<GameObject*>(target))
    return InvokeObjectOperation(*object, operation, argument);
  auto* component = dynamic_cast<Component*>(target);
  const ComponentType* type = component ? ComponentType::OfInstance(*component) : nullptr;
  const OperationInfo* found = type ? type->FindOperation(operation, argument.Kind()) : nullptr;
  if (!found) {
    const std::string name(operation);
    // Separates three causes for the log: an unregistered target, a known name with the wrong
    // argument kind, and an unknown name.
    if (!type)
      Log::Warning("call '" + name + "': " + target->ToString() + " has no registered operations");
    else if (type->HasOperation(operation))
      Log::Warning("call '" + name + "': " + type->name + " has no overload taking " +
                   EnumToName(argument.Kind()));
    else
      Log::Warning("call '" + name + "': " + type->name + " has no such operation");
    return false;
  }
  // An operation that throws reports false, although it may have done part of its work.
  return Guarded("call by name", [&] { found->invoke(*component, argument); });
}

int SendMessage(GameObject* target, std::string_view operation, const Argument& argument) {
  if (!target) return 0;
  // Found first, called after: a receiver may add or destroy components of the object.
  std::vector<std::pair<Ref<Component>, const OperationInfo*>> receivers;
  for (Component* c : target->GetComponents<Component>())
    if (const ComponentType* type = ComponentType::OfInstance(*c))
      if (const OperationInfo* found = type->FindOperation(operation, argument.Kind()))
        receivers.emplace_back(c, found);
  int called = 0;
  for (const auto& receiver : receivers) {
    Component* c = receiver.first.Get();
    // The weak handle reads null if an earlier receiver destroyed this component, and it is then
    // not counted.
    if (!c) continue;
    const OperationInfo* found = receiver.second;
    // The result is ignored, so a receiver that throws still counts and the remaining ones are
    // still called.
    Guarded("SendMessage", [&] { found->invoke(*c, argument); });
    ++called;
  }
  return called;
}

}  // namespace engine
