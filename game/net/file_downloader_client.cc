#include "game/net/file_downloader_client.h"

#include <chrono>
#include <system_error>

#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/url.h"
#include "game/core/debug_logger.h"
#include "game/core/path_guard.h"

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

bool FileDownloaderClient::IsFileFresh(std::string_view address, bool mustExist, int hours) const {
  const std::string path = GetLocalFilePath(address);
  if (!mustExist || path.empty()) return false;
  std::error_code error;
  const auto written = std::filesystem::last_write_time(path, error);
  if (error) return false;
  const auto age = std::filesystem::file_time_type::clock::now() - written;
  return std::chrono::duration<double, std::ratio<3600>>(age).count() <= hours;
}

bool FileDownloaderClient::DeleteCachedFile(std::string_view address) const {
  DebugLogger::Log("Delete file from url: " + std::string(address));
  if (address.empty()) return true;
  const std::string path = GetLocalFilePath(address);
  if (path.empty() || !engine::Files::Exists(path)) return false;
  if (engine::Status deleted = engine::Files::Delete(path); !deleted) {
    DebugLogger::LogError(deleted.ErrorMessage());
    return false;
  }
  DebugLogger::Log("Deleted!!!");
  return true;
}

}  // namespace tapline
