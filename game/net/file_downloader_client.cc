/*
 * Maps a download address to one file under the cache folder, and downloads, opens or deletes
 * asset bundles there. GetLocalPath is the gate: the other methods that take a download address go
 * through it, and an empty path from it ends them before a file is touched. DownloadBundle opens a
 * fresh copy or runs the verified transfer, then stamps the address and opens the result;
 * LoadCachedBundle opens only what is already on the device. The class holds no state of its own:
 * freshness comes from the registry's download time store, which is asked by address, not by local
 * path.
 */
#include "game/net/file_downloader_client.h"

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/bundle/package_paths.h"
#include "engine/core/wait.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/url.h"
#include "engine/text/date_time.h"
#include "game/core/debug_logger.h"
#include "game/core/path_guard.h"
#include "game/net/asset_bundle_center.h"
#include "game/net/http_response.h"
#include "game/net/kept_file_transfer.h"
#include "game/storage/storage_registry.h"

namespace tapline {

namespace {

// The text with its percent escapes decoded, for the checks only: the file keeps the escaped name.
std::string Decoded(std::string_view text) {
  // Decodes in one pass: "%2e%2e" becomes "..", while "%252e" becomes "%2e" and is not decoded
  // again. An incomplete or non-hex escape such as "%4" or "%zz" stays as it is.
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    // The length test comes first so that both digits exist, and the two digit tests keep
    // std::stoi from throwing. The casts matter because std::isxdigit is undefined for negative
    // char values.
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

// A name that, decoded, would climb out of its folder.
bool Refused(std::string_view relative) {
  const std::string decoded = Decoded(relative);
  if (decoded.empty()) return true;  // the data folder itself is no file
  // The loop below splits at '/' only, so a backslash, which some platforms take as a separator,
  // has to be caught here. A null character would end the name early in C file calls.
  if (decoded.find('\\') != std::string::npos || decoded.find('\0') != std::string::npos) return true;
  std::string_view rest = decoded;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    // Whole segments are compared: "a/../b" is refused, "a..b/c" passes.
    if (segment == "..") return true;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return false;
}

// An address path whose ".." segments climb above its root: a parser would clamp it into the data folder's
// top, which names a file other than the one meant.
bool ClimbsAboveRoot(std::string_view path) {
  // Query and fragment are cut off before decoding, so an escaped "%3F" still counts as part of
  // the path.
  const std::string decoded = Decoded(path.substr(0, path.find_first_of("?#")));
  // Number of folders entered so far: "/a/../b" goes 1, 0, 1 and passes, while "/a/../../b" goes
  // 1, 0, -1 and is refused.
  int depth = 0;
  size_t start = 0;
  while (start <= decoded.size()) {
    const size_t slash = decoded.find('/', start);
    const std::string_view segment = std::string_view(decoded).substr(
        start, slash == std::string::npos ? std::string::npos : slash - start);
    if (segment == "..") {
      if (--depth < 0) return true;
    } else if (!segment.empty() && segment != ".") {
      ++depth;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return false;
}

}  // namespace

std::string FileDownloaderClient::GetLocalPath(std::string_view address) const {
  std::string relative(address);
  // A local name is relative to the data folder; an absolute one names a file elsewhere.
  if (!address.starts_with("http") && address.starts_with('/')) {
    DebugLogger::LogError("Refused local path for a download: an absolute path");
    return {};
  }
  if (address.starts_with("http")) {
    const size_t authority = address.find("://");
    const size_t pathStart =
        authority == std::string_view::npos ? std::string_view::npos : address.find('/', authority + 3);
    if (pathStart != std::string_view::npos && ClimbsAboveRoot(address.substr(pathStart))) {
      DebugLogger::LogError("Refused local path for a download: " + engine::Url::ForLog(address));
      return {};
    }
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
  // Guarded from the data folder itself, so a cache folder that is a link to elsewhere is refused.
  engine::Result<std::filesystem::path> path =
      PathGuard::Resolve(engine::DataFolder::Path(), std::string(kCacheFolder) + "/" + relative);
  return path ? path.Value().string() : std::string();
}

bool FileDownloaderClient::HasValidCache(std::string_view address, bool allowToCache, int hours) const {
  if (!allowToCache) return false;
  const std::string path = GetLocalPath(address);
  // A stamp can outlive its file, since DeleteCachedFile leaves it in place, so the file's
  // presence is checked as well.
  return !path.empty() && !StorageRegistry::Instance().DownloadTimes().IsExpired(address, hours) &&
         engine::Files::Exists(path);
}

namespace {

// Opens the copy through the registry (released with its scene) and yields the result.
engine::Routine OpenCopy(std::string path) {
  // The callback holds its own share of this slot, so the slot exists for as long as either side
  // needs it. It is read only after the load has been yielded, and stays null if no bundle was
  // handed over.
  auto opened = std::make_shared<engine::Ref<engine::AssetBundle>>();
  engine::Routine load = AssetBundleCenter::Instance()->LoadLocalAssetBundleAsync(
      path, false, "", [opened](engine::Ref<engine::AssetBundle> bundle) { *opened = bundle; });
  co_yield std::move(load);
  const BundleDownloadResult result{*opened};
  co_yield engine::Yield::Value(result);
}

}  // namespace

engine::Routine FileDownloaderClient::DownloadBundle(std::string fileUrl, bool allowToCache,
                                                     int numCachedHours) const {
  const std::string path = GetLocalPath(fileUrl);
  if (path.empty()) {
    // Status 0, since no request was sent.
    RequestError refused{kEmptyDownloadedFile, 0, {}};
    co_yield engine::Yield::Value(std::move(refused));
    co_return;
  }
  if (allowToCache && HasValidCache(fileUrl, true, numCachedHours)) {
    engine::Routine open = OpenCopy(path);
    co_yield std::move(open);
    co_return;
  }
  engine::WebRequest request = KeptFileRequest(fileUrl, path, true, DownloadVerification::Bundle());
  engine::Routine transfer = TransferRecords(request, path, true, false);
  // The transfer is stepped by hand rather than yielded whole, so that each record can be
  // inspected and the stamp and the opening can come before the HttpResponse is passed on.
  while (transfer.MoveNext()) {
    const engine::YieldValue item = transfer.Current().Value();
    if (item.Is<HttpResponse>()) {
      if (!request.Succeeded()) {
        DebugLogger::LogError("Empty downloaded file: " + engine::Url::ForLog(fileUrl));
        RequestError empty{kEmptyDownloadedFile, request.StatusCode(), {}};
        co_yield engine::Yield::Value(std::move(empty));
      } else {
        // The copy was verified and renamed into place: only now is it stamped and opened.
        StorageRegistry::Instance().DownloadTimes().SetDownloadTime(engine::DateTime::UtcNow(), fileUrl);
        std::error_code error;
        // The error_code overload of file_size does not throw, so a failed size query cannot break
        // off the routine. The division drops the fraction: 1,500,000 bytes are logged as 1.
        DebugLogger::Log("WRITE FILE TO: " + path + " size (MB): " +
                         std::to_string(std::filesystem::file_size(path, error) / (1024 * 1024)));
        engine::Routine open = OpenCopy(path);
        co_yield std::move(open);
      }
    } else if (const auto* failed = item.As<RequestError>()) {
      DebugLogger::LogError(failed->message);
      engine::RoutineItem own(item);
      co_yield std::move(own);
    } else if (item.Is<DownloadProgress>()) {
      engine::RoutineItem own(item);
      co_yield std::move(own);
    }
    // Every item passes here, also waits and others that no branch above matched. The HttpResponse
    // therefore comes out after the bundle's steps or the empty-file error, and a caller that
    // reads the last item gets the response.
    engine::RoutineItem again(item);
    co_yield std::move(again);
  }
}

engine::Routine FileDownloaderClient::LoadCachedBundle(std::string fileUrl, bool ignoreCacheExpired,
                                                       int numCachedHours) const {
  const std::string path = GetLocalPath(fileUrl);
  const IDownloadTimeStore& stamps = StorageRegistry::Instance().DownloadTimes();
  // An empty path stops the test before the disk or the stamps are asked. `ignoreCacheExpired`
  // skips the age check only, so a missing file still fails.
  if (path.empty() || !engine::Files::Exists(path) ||
      (!ignoreCacheExpired && stamps.IsExpired(fileUrl, numCachedHours))) {
    RequestError missing{kEmptyDownloadedFile, 0, {}};
    co_yield engine::Yield::Value(std::move(missing));
    co_return;
  }
  engine::Routine open = OpenCopy(path);
  co_yield std::move(open);
}

bool FileDownloaderClient::DeleteCachedFile(std::string_view address) const {
  DebugLogger::Log("Delete file from url: " + std::string(address));
  if (address.empty()) return true;
  const std::string path = GetLocalPath(address);
  if (path.empty() || !engine::Files::Exists(path)) return false;
  if (engine::Status deleted = engine::Files::Delete(path, engine::DataFolder::Path()); !deleted) {
    DebugLogger::LogError(deleted.ErrorMessage());
    return false;
  }
  DebugLogger::Log("Deleted!!!");
  return true;
}

engine::Routine FileDownloaderClient::CopyFromPackage(std::string packageUrl, std::string localPath) const {
  // One frame, as a copy out of a phone's package archive takes.
  co_yield engine::Wait::NextFrame();
  // Checked after the wait, so a file that appeared during that frame is kept. An empty path is
  // what GetLocalPath returns for a refused address.
  if (localPath.empty() || engine::Files::Exists(localPath)) co_return;
  engine::Result<std::filesystem::path> source = engine::PackagePaths::Resolve(packageUrl);
  // A package path that does not resolve is turned into a failed read, so both errors end in the
  // one log line below.
  engine::Result<std::vector<uint8_t>> bytes =
      source ? engine::Files::ReadAllBytes(source.Value())
             : engine::Result<std::vector<uint8_t>>(engine::Error{source.ErrorMessage()});
  if (!bytes) {
    DebugLogger::LogError("Cannot copy a file out of the package: " + bytes.ErrorMessage());
    co_return;
  }
  const std::filesystem::path target(localPath);
  engine::Status written = engine::Files::CreateDirectories(target.parent_path(), engine::DataFolder::Path());
  // Runs only when the folder is there, so the error logged is that of the first step that failed.
  if (written) written = engine::Files::WriteAllBytes(target, bytes.Value(), engine::DataFolder::Path());
  if (!written) DebugLogger::LogError("Cannot write the package file's copy: " + written.ErrorMessage());
}

}  // namespace tapline
