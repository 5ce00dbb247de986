#include "game/net/file_downloader_client.h"

#include "engine/io/data_folder.h"
#include "engine/net/url.h"
#include "game/storage/path_guard.h"

namespace tapline {

std::string FileDownloaderClient::GetLocalFilePath(std::string_view address) const {
  std::string relative(address);
  if (address.starts_with("http")) {
    engine::Result<engine::Uri> uri = engine::Url::Parse(address);
    if (!uri) return {};
    relative = uri.Value().path;
  }
  while (relative.starts_with('/')) relative.erase(0, 1);
  engine::Result<std::filesystem::path> path = PathGuard::Resolve(engine::DataFolder::Path(), relative);
  return path ? path.Value().string() : std::string();
}

}  // namespace tapline
