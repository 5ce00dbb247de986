#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/routine/routine.h"

namespace tapline {

// The built-in template of a selected cosmetic item, `folder` + `id`; null (logged) when the stored id
// would leave the folder ("..", "/", "\", a drive letter) or no template has that name.
engine::GameObject* LoadBuiltInItem(const std::string& folder, const std::string& id);

// The in-use load of a kind with built-in items only: nothing when the default is in use (`isCustom`
// false) or the item cannot be had; else the item's root in a LoadedObjectResult.
engine::Routine LoadSelectedBuiltInItem(bool isCustom, std::string folder, std::string id);

}  // namespace tapline
