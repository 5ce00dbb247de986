#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "game/core/deployment_settings.h"
#include "game/core/singleton.h"
#include "game/net/cached_file_downloader.h"
#include "game/net/file_downloader_client.h"
#include "game/net/http/rest_service_base.h"
#include "game/net/leaderboards/leaderboard_client.h"
#include "game/net/player_info_client.h"
#include "game/net/support/supporter_client.h"

namespace tapline {

// The facade of the server clients, one per service, each made on first use. Routines of the clients run
// on this manager, which outlives scene changes. The clients of higher floors (backup, house banners) are
// reached through Client<T>(), which their callers instantiate, so this floor names none of them.
class ApplicationClient : public Singleton<ApplicationClient> {
 public:
  // The cached file downloader.
  CachedFileDownloader& AssetClient();
  class FileDownloaderClient& FileDownloaderClient();
  class LeaderboardClient& LeaderboardClient();
  class SupporterClient& SupporterClient();
  class PlayerInfoClient& PlayerInfoClient();

  // The one client of type T (a RestServiceBase made from the host and the current deployment settings).
  template <class T>
  T& Client();

 private:
  std::unique_ptr<CachedFileDownloader> assetClient_;
  std::unique_ptr<class FileDownloaderClient> fileDownloaderClient_;
  std::unique_ptr<class LeaderboardClient> leaderboardClient_;
  std::unique_ptr<class SupporterClient> supporterClient_;
  std::unique_ptr<class PlayerInfoClient> playerInfoClient_;
  std::map<std::type_index, std::unique_ptr<RestServiceBase>> clients_;
};

template <class T>
T& ApplicationClient::Client() {
  static_assert(std::is_base_of_v<RestServiceBase, T>);
  std::unique_ptr<RestServiceBase>& client = clients_[std::type_index(typeid(T))];
  if (!client)
    client = std::make_unique<T>(engine::Ref<engine::Component>(this), DeploymentSettings::Current());
  return static_cast<T&>(*client);
}

}  // namespace tapline
