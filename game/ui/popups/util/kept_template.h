#pragma once

#include <string>

#include "engine/core/game_object.h"

namespace tapline {

// A copy of the template at `path`, kept across scene loads; null (logged) when no template has the path.
engine::GameObject* InstantiateKeptTemplate(const std::string& path);

// Logs that the template at `path` lacks the component its service needs, and removes the copy.
void LogMissingComponent(const std::string& path, engine::GameObject& copy);

// The T of such a copy; null (logged) when the template is missing or has no T on its root, in which case
// no copy is left behind.
template <class T>
T* InstantiateKeptComponent(const std::string& path) {
  engine::GameObject* copy = InstantiateKeptTemplate(path);
  if (!copy) return nullptr;
  if (T* component = copy->GetComponent<T>()) return component;
  LogMissingComponent(path, *copy);
  return nullptr;
}

}  // namespace tapline
