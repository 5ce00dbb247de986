#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/result.h"

namespace engine {

// Addresses of files shipped inside the game's package. On a phone the package is an archive and its
// files are addressed as "jar:file:///data/app/<package>.apk!/assets/<path>"; on the desktop the package
// folder is the assets folder (Resources::Root()), so such an address maps to Root()/<path>.
class PackagePaths {
 public:
  // "jar:file:<anything>!/assets/<path>" -> Root()/<path>, where <path> may not leave the folder (the rules
  // of Files::ResolveUnder); "file://<path>" -> <path>; any other text is a local path as it stands.
  static Result<std::filesystem::path> Resolve(std::string_view address);
  static bool IsPackageAddress(std::string_view address);
};

}  // namespace engine
