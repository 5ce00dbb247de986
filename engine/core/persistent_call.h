#pragma once

#include <string>
#include <string_view>

#include "engine/core/argument.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

// A call by name stored in data: an operation registered on the target's component type
// (TypeBuilder::Operation), with at most one argument. Names are matched together with the argument's
// kind, so one name may have an int and a float overload.
struct PersistentCall {
  Ref<Object> target;
  std::string operation;
  Argument argument;

  // Runs the call with its own argument. A dead target, an unknown name or a name without an overload of
  // the argument's kind is logged and does nothing. Returns whether the operation ran.
  bool Invoke() const { return InvokeWith(argument); }
  // Runs the call with another argument (an event's value).
  bool InvokeWith(const Argument& value) const;

  bool operator==(const PersistentCall&) const = default;
};

// Calls `operation` on `target`: a component's registered operation, or one of the object's own
// ("SetActive" with a Bool). Failures are logged; returns whether the operation ran.
bool InvokeOperation(Object* target, std::string_view operation, const Argument& argument = {});

// Calls the operation on every component of the object that registered it with the argument's kind,
// in component order, enabled or not. No receiver is not an error: broadcasts go to objects where only
// some components listen, so nothing is logged. Returns the number of components called.
int SendMessage(GameObject* target, std::string_view operation, const Argument& argument = {});

}  // namespace engine
