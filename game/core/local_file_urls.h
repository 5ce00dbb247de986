#pragma once

#include <string>
#include <string_view>

namespace tapline {

// Addresses of files shipped inside the app package.
class LocalFileUrls {
 public:
  // "jar:file://" + the package's data path + "!/assets/" + the relative path.
  static std::string PackageAssetUrl(std::string_view relativePath);
};

}  // namespace tapline
