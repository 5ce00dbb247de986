/*
 * Maps an address from package or file notation to a local path. Package addresses are resolved
 * under the resource root, while other text becomes a path without further checks.
 */
#include "engine/bundle/package_paths.h"

#include <string>

#include "engine/io/files.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {
constexpr std::string_view kJarPrefix = "jar:file:";
constexpr std::string_view kAssetsMarker = "!/assets/";
constexpr std::string_view kFilePrefix = "file://";
}  // namespace

bool PackagePaths::IsPackageAddress(std::string_view address) {
  return address.starts_with(kJarPrefix) && address.find(kAssetsMarker) != std::string_view::npos;
}

Result<std::filesystem::path> PackagePaths::Resolve(std::string_view address) {
  if (address.empty()) return Error{"package path: the address is empty"};
  if (address.starts_with(kJarPrefix)) {
    const size_t marker = address.find(kAssetsMarker);
    if (marker == std::string_view::npos)
      return Error{"package path: '" + std::string(address) + "' names no file under !/assets/"};
    // Takes what follows the first marker: "jar:file:base!/assets/music/a.ogg" gives "music/a.ogg"
    // under the root.
    auto resolved = Files::ResolveUnder(Resources::Root(), address.substr(marker + kAssetsMarker.size()));
    if (!resolved) return Error{"package path: " + resolved.ErrorMessage()};
    return resolved;
  }
  if (address.starts_with(kFilePrefix)) address.remove_prefix(kFilePrefix.size());
  return std::filesystem::path(address);
}

}  // namespace engine
