#pragma once

#include <memory>

#include "game/core/singleton.h"
#include "game/net/cached_file_downloader.h"
#include "game/net/file_downloader_client.h"
#include "game/net/support/supporter_client.h"
#include "game/ranking/leaderboard_client.h"

namespace tapline {

// The facade of the server clients, one per service, each made on first use. Routines of the clients run
// on this manager, which outlives scene changes.
class ApplicationClient : public Singleton<ApplicationClient> {
 public:
  // The cached file downloader.
  CachedFileDownloader& AssetClient();
  class FileDownloaderClient& FileDownloaderClient();
  class LeaderboardClient& LeaderboardClient();
  class SupporterClient& SupporterClient();

 private:
  std::unique_ptr<CachedFileDownloader> assetClient_;
  std::unique_ptr<class FileDownloaderClient> fileDownloaderClient_;
  std::unique_ptr<class LeaderboardClient> leaderboardClient_;
  std::unique_ptr<class SupporterClient> supporterClient_;
};

}  // namespace tapline
