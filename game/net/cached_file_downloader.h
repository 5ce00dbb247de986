#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/result.h"
#include "engine/core/routine.h"

namespace tapline {

// What a downloaded file must be before it may replace the local copy. Every download lands in a staging
// file beside the copy and replaces it by an atomic rename only once it is whole (its stated length), its
// SHA-256 matches (the answer's Repr-Digest, else `sha256` when given) and `verify` passes.
struct DownloadVerification {
  // The whole file's cap: a larger answer fails before the cap is passed.
  size_t maxBytes = size_t{16} << 20;
  std::string sha256;  // lower-case hex, from a record
  // Runs on a worker over the complete staged file (the bundle opens, the picture decodes).
  std::function<engine::Status(const std::filesystem::path& staged)> verify;

  // A song map or item bundle: up to the bundle cap, and it must pass AssetBundle::Check.
  static DownloadVerification Bundle();
  // A picture: up to the default cap, and it must decode.
  static DownloadVerification Picture();
};

// Downloads of files kept on the device, with a backup address and a cache. Each download is a routine
// that the caller starts on one of its own components, so it stops with its owner; a transfer broken off
// is resumed by the next download of the same local file.
class CachedFileDownloader {
 public:
  using Success = std::function<void(bool fromCache)>;
  using Failure = std::function<void()>;
  using Progress = std::function<void(float)>;

  // The callback form. With the cache allowed and the local file present: "LOAD FILE FROM CACHE: " and
  // success(true) at once; no stamp is asked or written. Otherwise requests the address into the local
  // file, verified as above, and success(false) follows. An error or an unverified body goes on to the
  // backup address (the local file kept until a new one replaces it), else ends in failure.
  engine::Routine Download(std::string url, std::string localPath, Success success, Failure failure,
                           Progress progress, bool cacheAllowed, std::string backupUrl = {},
                           DownloadVerification verification = {});

  // The routine form. Yields DownloadProgress, and last an HttpResponse (`fromCache` when the local copy
  // served) or a RequestError; every record of the transfer is handed out twice (its own step, then the
  // pass-through), so callers take the last item. With `cacheHours` > 0 a copy whose stamp (the download
  // time store) is fresh is served without a request, a download is stamped once it replaced the copy,
  // and a failed request without a backup serves the expired copy. A fresh copy that cannot be read is
  // deleted and downloaded again. An empty body is a RequestError "Empty downloaded file!" followed by the
  // empty response. With a backup address an error, an empty body or a Yes on the slow-server prompt moves
  // the download to the backup address; the local copy is kept until one replaces it.
  engine::Routine Download(std::string url, std::string localPath, int cacheHours, bool loadContent,
                           std::string backupUrl, bool clearExpiredCache,
                           DownloadVerification verification = {});

  // The slow-server prompt, which the game's content registration provides (the popups stand above the
  // network clients): show asks the player and calls `onYes` on Yes; hide takes it down. Unset, no prompt.
  struct SlowServerPrompt {
    std::function<void(std::function<void()> onYes)> show;
    std::function<void()> hide;
  };
  inline static SlowServerPrompt slowServerPrompt;
  // The device memory in use in megabytes, as last sampled, for the download logs; handed in where the
  // game's content is registered (the sampler stands above the network clients). Unset, 0.
  inline static std::function<int64_t()> usedMemory;
  // No byte for this long fails a transfer (a slow but living one goes on).
  inline static double stallSeconds = 20;
};

}  // namespace tapline
