#include "game/cosmetics/built_in_item.h"

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/io/files.h"
#include "engine/routine/wait.h"
#include "game/cosmetics/load_results.h"

namespace tapline {

engine::GameObject* LoadBuiltInItem(const std::string& folder, const std::string& id) {
  // A stored id is outside text: it names a built-in item only when it stays inside the item folder.
  if (const auto checked = engine::Files::ResolveUnder({}, id); !checked.Ok()) {
    engine::Log::Error("Cosmetic item refused: " + checked.ErrorMessage());
    return nullptr;
  }
  engine::GameObject* item = engine::Templates::Load(folder + id);
  if (!item) engine::Log::Error("Couldn't not load object from " + folder + id);
  return item;
}

engine::Routine LoadSelectedBuiltInItem(bool isCustom, std::string folder, std::string id) {
  if (!isCustom) co_return;
  if (engine::GameObject* item = LoadBuiltInItem(folder, id))
    co_yield engine::Yield::Value(LoadedObjectResult{engine::Ref<engine::Object>(item)});
}

}  // namespace tapline
