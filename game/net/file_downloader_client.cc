#include "game/net/file_downloader_client.h"

#include <cctype>
#include <string>

#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/url.h"
#include "game/core/debug_logger.h"
#include "game/core/path_guard.h"
#include "game/storage/storage_registry.h"

namespace tapline {

namespace {

// The text with its percent escapes decoded, for the checks only: the file keeps the escaped name.
std::string Decoded(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      decoded += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// A name that, decoded, would climb out of its folder or name the player's own data files.
bool Refused(std::string_view relative) {
  const std::string decoded = Decoded(relative);
  if (decoded.empty()) return true;  // the data folder itself is no file
  if (decoded.find('\\') != std::string::npos || decoded.find('\0') != std::string::npos) return true;
  std::string_view rest = decoded;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    if (segment == "..") return true;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return decoded.find('/') == std::string::npos && decoded.ends_with(".dat");
}

}  // namespace

std::string FileDownloaderClient::GetLocalPath(std::string_view address) const {
  std::string relative(address);
  if (address.starts_with("http")) {
    // As a standard parser does, a blank in the path is escaped rather than refused.
    std::string escaped;
    for (const char c : address) escaped += c == ' ' ? std::string("%20") : std::string(1, c);
    engine::Result<engine::Uri> uri = engine::Url::Parse(escaped);
    if (!uri) return {};
    relative = uri.Value().path;
  }
  while (relative.starts_with('/')) relative.erase(0, 1);
  if (Refused(relative)) {
    DebugLogger::LogError("Refused local path for a download: " + engine::Url::ForLog(address));
    return {};
  }
  engine::Result<std::filesystem::path> path = PathGuard::Resolve(engine::DataFolder::Path(), relative);
  return path ? path.Value().string() : std::string();
}

bool FileDownloaderClient::HasValidCache(std::string_view address, bool allowToCache, int hours) const {
  if (!allowToCache) return false;
  const std::string path = GetLocalPath(address);
  return !path.empty() && !StorageRegistry::Instance().DownloadTimes().IsExpired(address, hours) &&
         engine::Files::Exists(path);
}

bool FileDownloaderClient::DeleteCachedFile(std::string_view address) const {
  DebugLogger::Log("Delete file from url: " + std::string(address));
  if (address.empty()) return true;
  const std::string path = GetLocalPath(address);
  if (path.empty() || !engine::Files::Exists(path)) return false;
  if (engine::Status deleted = engine::Files::Delete(path); !deleted) {
    DebugLogger::LogError(deleted.ErrorMessage());
    return false;
  }
  DebugLogger::Log("Deleted!!!");
  return true;
}

}  // namespace tapline
