#pragma once

#include <string>
#include <string_view>

#include "engine/bundle/asset_bundle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace tapline {

// What the bundle routines yield once the file was opened through the registry: the bundle, or null when
// the file does not open.
struct BundleDownloadResult {
  engine::Ref<engine::AssetBundle> bundle;
};

// Where downloaded files live on the device, and whether their copies are fresh.
class FileDownloaderClient {
 public:
  // The data folder's subfolder that holds every local copy of a download, so that no address can name
  // one of the player's own files (the preferences, the device id, the trust bundle, saved characters).
  static constexpr std::string_view kCacheFolder = "download_cache";

  // For an address beginning with "http" (case-sensitive): the cache folder followed by the address's
  // path, percent-encoded as parsed, dot segments resolved, without query or fragment (so hosts share
  // files); otherwise the cache folder, "/" and the address. The address is outside text, so the path goes
  // through the path guard: a path that would leave the cache folder (".." also percent-encoded, an
  // absolute start, a backslash, a local name that is absolute, an address whose ".." climbs above its
  // root, a cache folder that is a link) has no local file (empty text).
  std::string GetLocalPath(std::string_view address) const;
  // Copies a package file ("jar:file:…!/assets/<path>", LocalFileUrls::PackageAssetUrl) to `localPath`
  // only when no file is there: an existing copy stays, even when the package holds a newer file. A
  // package file that cannot be read leaves no file (logged).
  engine::Routine CopyFromPackage(std::string packageUrl, std::string localPath) const;
  // With `allowToCache`: the address's local file exists and its download stamp is not older than `hours`.
  bool HasValidCache(std::string_view address, bool allowToCache, int hours) const;
  // A fresh cached copy (with `allowToCache`): the registry's load, then a BundleDownloadResult. Otherwise
  // the address is downloaded as a verified bundle into its local path and stamped once it is in place:
  // each DownloadProgress and RequestError is handed out twice (its own step, then the pass-through); a
  // success yields the registry's load, the BundleDownloadResult and the HttpResponse; an empty body the
  // RequestError "Empty downloaded file!" and the empty response. Bundles opened here go with their scene.
  engine::Routine DownloadBundle(std::string fileUrl, bool allowToCache, int numCachedHours) const;
  // Only the copy on the device: missing, refused or (unless `ignoreCacheExpired`) stale gives the
  // RequestError "Empty downloaded file!"; else the registry's load and a BundleDownloadResult.
  engine::Routine LoadCachedBundle(std::string fileUrl, bool ignoreCacheExpired, int numCachedHours) const;
  // Deletes the address's local file: true when there was one and it went, or for an empty address;
  // false for no file, a refused path or a file-system error (logged). The stamp stays.
  bool DeleteCachedFile(std::string_view address) const;
};

}  // namespace tapline
