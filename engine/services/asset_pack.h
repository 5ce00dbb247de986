#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/result.h"

namespace engine {

// On-demand asset packs of the store. The desktop build carries all its content, so there is nothing to
// deliver: a request always fails, at a later frame, and the game falls back to the content it has.
class AssetPackLoader {
 public:
  static void Load(const std::string& packName, std::function<void(Result<std::filesystem::path>)> done);
};

}  // namespace engine
