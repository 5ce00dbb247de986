/*
 * Loads a template by path, copies it and marks the copy to outlive scene loads; the header's
 * InstantiateKeptComponent builds on both functions here.
 */
#include "game/ui/popups/util/kept_template.h"

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"

namespace tapline {

engine::GameObject* InstantiateKeptTemplate(const std::string& path) {
  const engine::GameObject* source = engine::Templates::Load(path);
  if (!source) {
    engine::Log::Error("No template '" + path + "'");
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(source);
  engine::DontDestroyOnLoad(copy);
  return copy;
}

void LogMissingComponent(const std::string& path, engine::GameObject& copy) {
  engine::Log::Error("Template '" + path + "' lacks the component its service needs");
  // Destroyed at once, so the copy is already gone when InstantiateKeptComponent returns its null.
  engine::DestroyImmediate(&copy);
}

}  // namespace tapline
