#pragma once

#include <string>

#include "game/core/game_config.h"
#include "game/downloads/resource_loader.h"

namespace tapline {

// A bundle file from a web address, kept on the device by the download client.
class UrlAssetBundleLoader : public IResourceLoader {
 public:
  UrlAssetBundleLoader(std::string url, std::string assetName, bool ignoreCacheExpired,
                       bool needDownloadBeforeLoad, int numCachedHours = GameConfig::NUM_HOUR_EXPIRE_SONGDATA)
      : url_(std::move(url)),
        assetName_(std::move(assetName)),
        ignoreCacheExpired_(ignoreCacheExpired),
        needDownloadBeforeLoad_(needDownloadBeforeLoad),
        numCachedHours_(numCachedHours) {}

  // With `needDownloadBeforeLoad` a cached file whose stamp is fresh is opened, else the file is
  // downloaded, kept and opened; without it only a file already on the device is opened (expired too with
  // `ignoreCacheExpired`). Passes the download's progress on; the first asset whose lower-cased name holds
  // the lower-cased asset name is loaded as the target wants. An empty address or name, or a download
  // error, fails with `onFailed`; a file that is no bundle (deleted, so the next load fetches it again), no
  // matching asset or a failed asset load fail without it. The bundle is closed after the load, keeping what
  // it loaded.
  engine::Routine Load(LoadTarget target, Success onSuccess = {}, Failed onFailed = {}) override;
  // The device holds a fresh file for the address.
  bool IsCached() const;
  const std::string& Url() const { return url_; }
  // Deletes the device's file of the address; nothing for an empty address or no file (a failure is logged).
  static void DeleteCachedFile(const std::string& url);

 private:
  std::string url_;
  std::string assetName_;
  bool ignoreCacheExpired_;
  bool needDownloadBeforeLoad_;
  int numCachedHours_;
};

}  // namespace tapline
