/*
 * Creates each service client at the first call that asks for it and returns a reference to that
 * same object afterwards. The unique_ptr members own the clients and no function here resets one,
 * so a returned reference holds as long as the manager does.
 */
#include "game/net/application_client.h"

namespace tapline {

CachedFileDownloader& ApplicationClient::AssetClient() {
  if (!assetClient_) assetClient_ = std::make_unique<CachedFileDownloader>();
  return *assetClient_;
}

FileDownloaderClient& ApplicationClient::FileDownloaderClient() {
  // The qualified name is needed: inside the class the plain name finds the member function, not
  // the type.
  if (!fileDownloaderClient_) fileDownloaderClient_ = std::make_unique<tapline::FileDownloaderClient>();
  return *fileDownloaderClient_;
}

LeaderboardClient& ApplicationClient::LeaderboardClient() {
  // The current settings are read by the creating call alone; later calls pass nothing on to the
  // client.
  if (!leaderboardClient_)
    leaderboardClient_ = std::make_unique<tapline::LeaderboardClient>(engine::Ref<engine::Component>(this),
                                                                      DeploymentSettings::Current());
  return *leaderboardClient_;
}

SupporterClient& ApplicationClient::SupporterClient() {
  if (!supporterClient_)
    supporterClient_ = std::make_unique<tapline::SupporterClient>(engine::Ref<engine::Component>(this),
                                                                  DeploymentSettings::Current());
  return *supporterClient_;
}

PlayerInfoClient& ApplicationClient::PlayerInfoClient() {
  if (!playerInfoClient_)
    playerInfoClient_ = std::make_unique<tapline::PlayerInfoClient>(engine::Ref<engine::Component>(this),
                                                                    DeploymentSettings::Current());
  return *playerInfoClient_;
}

}  // namespace tapline
