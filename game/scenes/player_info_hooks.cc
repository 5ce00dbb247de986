/*
 * Fills the static PlayerInfoController::services with functions that reach the catalogue, the
 * network clients, the overlays and the ads on the profile's behalf. The singletons are looked up
 * when a hook is called, not when it is connected, so connecting does not need them to exist yet.
 * Catalogue hooks fall back to an empty answer when the level controller is absent, and the
 * request hooks reshape responses into what the profile's callbacks take.
 */
#include "game/scenes/player_info_hooks.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/value_type.h"
#include "game/ads/ads_manager.h"
#include "game/ads/get_more_coins_dialog.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/core/deployment_settings.h"
#include "game/downloads/image_downloader.h"
#include "game/net/application_client.h"
#include "game/net/leaderboards/leaderboard_client.h"
#include "game/net/leaderboards/pp_board_requests.h"
#include "game/net/player_info_client.h"
#include "game/net/player_info_requests.h"
#include "game/ranking/player_info_controller.h"
#include "game/ui/popups/loading/small_loading_ui.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {

namespace {

// The user-content host: the avatar upload service's address without its own path segment.
std::string AvatarImageBaseUrl() {
  // Without a configured service the result is an empty string, so callers must be ready for no
  // base address.
  const ServiceEndpoint* assets = DeploymentSettings::Current().Service("userAsset");
  if (!assets) return {};
  // Trailing slashes have to go first. Otherwise the search for the last slash would find the
  // closing one, and the cut would leave the service's own segment in place.
  std::string url = assets->url;
  while (url.ends_with('/')) url.pop_back();
  const size_t hostStart = url.find("://");
  const size_t lastSlash = url.rfind('/');
  if (hostStart != std::string::npos && lastSlash > hostStart + 2) url.erase(lastSlash);
  return url;
}

}  // namespace

void ConnectPlayerInfoController() {
  PlayerInfoServices& services = PlayerInfoController::services;
  // Gives null while there is no level controller or song data, so the caller needs its own
  // fallback picture.
  services.characterIcon = [](std::string_view iconId) -> engine::Sprite* {
    LevelController* level = LevelController::ins.Get();
    SongData* songs = level ? level->GetSongData() : nullptr;
    return songs ? songs->GetCharacterIcon(iconId) : nullptr;
  };
  services.isBuiltInSong = [](std::string_view songId) {
    const LevelController* level = LevelController::ins.Get();
    const SongData* builtIn = level ? level->builtInSongData.Get() : nullptr;
    // Null entries in the list are skipped. With no catalogue at hand the answer is false, the
    // same as for a song that is not built in.
    return builtIn && std::any_of(builtIn->listSong.begin(), builtIn->listSong.end(),
                                  [songId](const SongPtr& song) { return song && song->id == songId; });
  };
  services.postRow = [](const PlayerInfoRowData& row, PlayerInfoServices::Done onSuccess,
                        PlayerInfoServices::Done onFailed) {
    // The response body is dropped, as the profile needs to know only that the post succeeded.
    // onSuccess may be empty and is tested before the call; onFailed is passed on untested.
    ApplicationClient::Instance()->PlayerInfoClient().PostPlayerInfo(
        PostPlayerInfoRequest(row),
        [onSuccess = std::move(onSuccess)](const PlayerInfoUpdateResponse&) {
          if (onSuccess) onSuccess();
        },
        std::move(onFailed));
  };
  services.getSongPPBoard = [](const std::string& playerId, auto onSuccess,
                               PlayerInfoServices::Done onFailed) {
    ApplicationClient::Instance()->LeaderboardClient().GetPlayerPPLeaderboard(
        GetPlayerPPLeaderboardRequest(playerId),
        [onSuccess = std::move(onSuccess)](const GetPlayerPPLeaderboardResponse& response) {
          // Passes the rows together with the whole response written back to JSON text, so the
          // receiver gets both forms from one request.
          if (onSuccess) onSuccess(response.TopPlayers(), engine::ToJson(response).dump());
        },
        std::move(onFailed));
  };
  services.songName = [](std::string_view songId) {
    const LevelController* level = LevelController::ins.Get();
    const SongPtr song = level ? level->GetSong(songId) : nullptr;
    // An unknown song shows its id in place of a name, so the text is not lost when the catalogue
    // lacks it.
    return song ? song->songName : std::string(songId);
  };
  services.getPlayerInfo = [](const std::string& playerId, auto onSuccess,
                              PlayerInfoServices::Done onFailed) {
    ApplicationClient::Instance()->PlayerInfoClient().GetPlayerInfo(
        GetPlayerInfoRequest(playerId),
        [onSuccess = std::move(onSuccess)](const GetPlayerInfoResponse& response) {
          // A response without a board counts as success with no rows, not as a failure.
          if (onSuccess) onSuccess(response.board ? *response.board : std::vector<PlayerInfoRowData>());
        },
        std::move(onFailed));
  };
  services.showSmallLoading = [](bool withBackground) {
    if (SmallLoadingUI* loading = SmallLoadingUI::Instance()) loading->ShowLoading(withBackground);
  };
  services.hideSmallLoading = [] {
    if (SmallLoadingUI* loading = SmallLoadingUI::Instance()) loading->HideLoading();
  };
  services.toast = [](const std::string& englishText) {
    // The English text itself is the key for the translation, so changing a message in the calling
    // code can detach it from its translations.
    const std::string text = TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(englishText);
    if (engine::Status shown = ToastManager::Instance()->showToast(text); !shown.Ok())
      engine::Log::Warning("Toast not shown: " + shown.ErrorMessage());
  };
  services.offerCoins = GetMoreCoinsDialog::Show;
  services.showInterstitial = [] { AdsManager::Instance()->ShowAdsAndLoading(true, nullptr, nullptr); };
  services.avatarIcons = [] {
    LevelController* level = LevelController::ins.Get();
    SongData* songs = level ? level->GetSongData() : nullptr;
    return songs ? songs->CharacterIconDatas() : std::vector<AvatarIconRecord>();
  };
  services.avatarImageBaseUrl = AvatarImageBaseUrl;
  services.downloadImage = [](std::string url, std::string path, PlayerInfoServices::SpriteReady onSprite,
                              PlayerInfoServices::Done onFailed) {
    return ImageDownloader::DownloadImageCor(std::move(url), std::move(path), std::move(onSprite),
                                             std::move(onFailed), true);
  };
}

}  // namespace tapline
