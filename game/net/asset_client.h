#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/core/result.h"
#include "engine/core/routine.h"

namespace tapline {

// Downloads of files that are kept on the device, with a backup address and a cache. Each download is a
// routine that the caller starts on one of its own components, so it stops with its owner.
class AssetClient {
 public:
  using Success = std::function<void(bool fromCache)>;
  using Failure = std::function<void()>;
  using Progress = std::function<void(float)>;
  // Passes or refuses a downloaded body before it is kept.
  using Check = std::function<engine::Status(std::span<const uint8_t>)>;

  // With the cache allowed and the local file present: "LOAD FILE FROM CACHE: " and success(true) at once.
  // Otherwise requests the address; a non-empty body that passes `check` (when given) replaces the local
  // file and success(false) follows. The body is checked in memory and then written through a temporary
  // file renamed into place, so the local file only ever holds a checked download. An error, an empty or
  // refused body or a failed write goes on to the backup address (the local file deleted first), else ends
  // in failure. Progress values go to `progress` while the transfer runs. The local file lies in the data
  // folder.
  engine::Routine Download(std::string url, std::string localPath, Success success, Failure failure,
                           Progress progress, bool cacheAllowed, std::string backupUrl = {},
                           Check check = {});

  // Yields DownloadProgress and last an HttpResponse (`fromCache` when the local copy served) or a
  // RequestError. With a lifetime above 0 a cached file younger than the lifetime is read without a
  // request, a successful download is written to the file (in the data folder), and after a failed
  // request an existing cached file is read. With `clearExpiredCache` an expired file is deleted before
  // the request.
  engine::Routine Download(std::string url, std::string localPath, int cacheHours, bool loadContent,
                           std::string backupUrl, bool clearExpiredCache);

  // The age of a cached file; a file that cannot be read counts as very old.
  static double HoursSinceWritten(const std::string& path);
};

}  // namespace tapline
