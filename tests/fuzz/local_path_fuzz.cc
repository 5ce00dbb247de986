/*
 * Asks the downloader for the input's local path and aborts if a non-empty answer leaves the cache
 * folder under a temporary data root, made once per process.
 */
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "game/net/file_downloader_client.h"

// Where a downloaded address is kept: any address gives a path below the download cache or none.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kError);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tapline-local-path-fuzz-XXXXXX").string();
    // mkdtemp fills in the X's in place, so from here pattern names the created folder.
    if (!::mkdtemp(pattern.data())) std::abort();
    engine::DataFolder::SetRoot(pattern);
    return std::filesystem::canonical(pattern);
  }();
  const std::string address(reinterpret_cast<const char*>(data), size);
  const std::string path = tapline::FileDownloaderClient().GetLocalPath(address);
  if (path.empty()) return 0;
  // The closing slash stops a sibling folder whose name merely begins the same from matching.
  const std::string root = (folder / tapline::FileDownloaderClient::kCacheFolder).string() + "/";
  if (!path.starts_with(root) || path.size() == root.size()) std::abort();
  const std::filesystem::path relative = std::filesystem::path(path).lexically_relative(folder);
  // The prefix test alone would pass root + "../x", so each part is checked as well.
  for (const std::filesystem::path& part : relative)
    if (part == ".." || part == ".") std::abort();
  if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) std::abort();
  return 0;
}
