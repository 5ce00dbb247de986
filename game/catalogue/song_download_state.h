#pragma once

#include <string>

namespace tapline {

struct Song;

// Whether a song's stage is on the device. The song lists below the download layer ask it; the asset
// delivery that fetches the stages carries it as its own.
struct SongDownloadState {
  // A song of the build: true. A song without a download address: false, except while debug mode is on,
  // when a song of a week marked downloaded ("IsDownloaded" + week id) counts. A web-game song: whether the
  // local file of its address exists. Otherwise: whether its cached bundle of the current difficulty opens
  // (one that does not is deleted).
  static bool IsDownloaded(const Song& song);
  // Whether the cached bundle at `path` opens. One that does not is deleted, so that it reads as not
  // downloaded and the next fetch replaces it.
  static bool CachedBundleOpens(const std::string& path);
};

}  // namespace tapline
