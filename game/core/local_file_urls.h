#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tapline {

// Addresses of files shipped inside the app package.
class LocalFileUrls {
 public:
  // The path as a file address: unchanged when it is one already (starts with "file" or "jar:file"), else
  // "file://" + the path.
  static std::string EnsureFileUrl(std::string_view path);
  // "jar:file://" + the package's data path + "!/assets/" + the relative path.
  static std::string PackageAssetUrl(std::string_view relativePath);
  // An address without a scheme that names a file shipped in the package ("Characters/Vex/Vex_Idle.gif"):
  // that file; none otherwise, and for a path that would leave the package.
  static std::optional<std::filesystem::path> ShippedFile(std::string_view address);
};

}  // namespace tapline
