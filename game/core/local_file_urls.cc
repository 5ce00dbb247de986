/*
 * Builds file addresses and finds shipped files: EnsureFileUrl and PackageAssetUrl only join text,
 * while ShippedFile checks that the file exists.
 */
#include "game/core/local_file_urls.h"

#include "engine/io/files.h"
#include "engine/resources/resources.h"

namespace tapline {

std::string LocalFileUrls::EnsureFileUrl(std::string_view path) {
  if (path.starts_with("file") || path.starts_with("jar:file")) return std::string(path);
  return "file://" + std::string(path);
}

std::string LocalFileUrls::PackageAssetUrl(std::string_view relativePath) {
  return "jar:file://" + engine::Resources::Root().string() + "!/assets/" + std::string(relativePath);
}

std::optional<std::filesystem::path> LocalFileUrls::ShippedFile(std::string_view address) {
  // A "://" marks a full address, which is refused before any path is resolved.
  if (address.empty() || address.find("://") != std::string_view::npos) return std::nullopt;
  auto file = engine::Files::ResolveUnder(engine::Resources::Root(), address);
  // A path may resolve and still name nothing, so both results must hold.
  if (!file || !engine::Files::Exists(file.Value())) return std::nullopt;
  return file.Value();
}

}  // namespace tapline
