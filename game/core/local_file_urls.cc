#include "game/core/local_file_urls.h"

#include "engine/resources/resources.h"

namespace tapline {

std::string LocalFileUrls::PackageAssetUrl(std::string_view relativePath) {
  return "jar:file://" + engine::Resources::Root().string() + "!/assets/" + std::string(relativePath);
}

}  // namespace tapline
