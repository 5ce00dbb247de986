#pragma once

#include <memory>

#include "game/core/singleton.h"
#include "game/net/asset_client.h"
#include "game/net/file_downloader_client.h"
#include "game/net/support/supporter_client.h"
#include "game/ranking/leaderboard_client.h"

namespace tapline {

// The facade of the server clients, one per service, each made on first use. Routines of the clients run
// on this manager, which outlives scene changes.
class ApplicationClient : public Singleton<ApplicationClient> {
 public:
  class AssetClient& AssetClient();
  class FileDownloaderClient& FileDownloaderClient();
  class LeaderboardClient& LeaderboardClient();
  class SupporterClient& SupporterClient();

 private:
  std::unique_ptr<class AssetClient> assetClient_;
  std::unique_ptr<class FileDownloaderClient> fileDownloaderClient_;
  std::unique_ptr<class LeaderboardClient> leaderboardClient_;
  std::unique_ptr<class SupporterClient> supporterClient_;
};

}  // namespace tapline
