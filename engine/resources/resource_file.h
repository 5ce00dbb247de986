#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// A built-in file found by Resources, read whole, as a loader gets it.
struct ResourceFile {
  std::string path;  // under the assets root, '/'-separated, with the extension: "Audio/click.ogg"
  std::filesystem::path fullPath;
  std::string name;       // the stem: "click"
  std::string extension;  // with the dot, or empty: ".ogg"
  std::vector<uint8_t> bytes;
};

}  // namespace engine
