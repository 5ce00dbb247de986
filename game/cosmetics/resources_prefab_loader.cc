/*
 * Loads a built-in template in one step and reports the outcome both through a callback and as a
 * yielded value. Load and Exists share the same path check, so a path refused by one is refused by
 * the other.
 */
#include "game/cosmetics/resources_prefab_loader.h"

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/wait.h"
#include "engine/io/files.h"
#include "game/core/debug_logger.h"
#include "game/downloads/load_results.h"

namespace tapline {
namespace {

bool StaysInside(const std::string& path) {
  if (const auto checked = engine::Files::ResolveUnder({}, path); !checked.Ok()) {
    engine::Log::Error("Resource path refused: " + checked.ErrorMessage());
    return false;
  }
  return true;
}

}  // namespace

bool ResourcesPrefabLoader::Exists(const std::string& path) {
  return StaysInside(path) && engine::Templates::Exists(path);
}

engine::Routine ResourcesPrefabLoader::Load(LoadTarget target, Success onSuccess, Failed onFailed) {
  DebugLogger::Log("START LOAD OBJECT FROM RESOUCE: " + path_);
  // A refused path becomes a null root and so ends in the same failure branch as a missing
  // template.
  engine::GameObject* root = StaysInside(path_) ? engine::Templates::Load(path_) : nullptr;
  if (!root) {
    engine::Log::Error("Couldn't not load object from " + path_);
    if (onFailed) onFailed();
    co_yield engine::Yield::Value(LoadFailedResult{});
    co_return;
  }
  // Without a fromTemplate function the root itself is the result. A null answer from that
  // function still takes the success way, so onSuccess must accept null.
  engine::Object* wanted = target.fromTemplate ? target.fromTemplate(*root) : root;
  if (onSuccess) onSuccess(wanted);
  co_yield engine::Yield::Value(LoadedObjectResult{engine::Ref<engine::Object>(wanted)});
}

}  // namespace tapline
