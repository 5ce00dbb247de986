/*
 * Shows one player's statistics, fetched through the player-information service. Opening for a new
 * player records the id, clears the old figures and sends a request; the answer is checked against
 * that id before it reaches the texts. Opening again for the same player only shows the popup with
 * what it already holds.
 */
#include "game/ranking/profile/player_statistics_ui.h"

#include "engine/core/game_object.h"
#include "game/core/debug_logger.h"
#include "game/ranking/player_info_controller.h"

namespace tapline {

void PlayerStatisticsUI::Describe(engine::TypeBuilder<PlayerStatisticsUI>& type) {
  type.Field("playerNameTxt", &PlayerStatisticsUI::playerNameTxt)
      .Field("playerAvatarImg", &PlayerStatisticsUI::playerAvatarImg)
      .Field("totalPPTxt", &PlayerStatisticsUI::totalPPTxt)
      .Field("maxPPOfSongTxt", &PlayerStatisticsUI::maxPPOfSongTxt)
      .Field("favoriteSongTxt", &PlayerStatisticsUI::favoriteSongTxt);
}

void PlayerStatisticsUI::Open(const std::string& playerId, const std::string& playerName,
                              engine::Sprite* avatar) {
  if (playerId != shownPlayerId) {
    // Must precede LoadPlayerInfo, because the answer is compared with this id and would be
    // dropped if the id were still the previous one.
    shownPlayerId = playerId;
    if (engine::UiText* name = playerNameTxt.Get()) name->SetText(playerName);
    // A null avatar leaves the picture that is already there.
    if (engine::UiImage* image = playerAvatarImg.Get(); image && avatar) image->SetSprite(avatar);
    // Clears the former player's figures before the request goes out; done afterwards, it could
    // wipe an answer delivered during the call.
    ResetStatistics();
    LoadPlayerInfo(playerId);
  }
  GetGameObject()->SetActive(true);
}

void PlayerStatisticsUI::LoadPlayerInfo(const std::string& playerId) {
  const PlayerInfoServices& services = PlayerInfoController::services;
  if (services.showSmallLoading) services.showSmallLoading(false);
  if (!services.getPlayerInfo) return;
  services.getPlayerInfo(
      playerId,
      [self = engine::Ref<PlayerStatisticsUI>(this), playerId](const std::vector<PlayerInfoRowData>& rows) {
        // The id is captured by value, so the answer carries the player it was asked for, even if
        // the popup has since moved on.
        if (PlayerStatisticsUI* popup = self.Get()) popup->OnPlayerInfoLoaded(playerId, rows);
      },
      [] {
        if (PlayerInfoController::services.hideSmallLoading)
          PlayerInfoController::services.hideSmallLoading();
      });
}

void PlayerStatisticsUI::OnPlayerInfoLoaded(const std::string& playerId,
                                            const std::vector<PlayerInfoRowData>& rows) {
  if (PlayerInfoController::services.hideSmallLoading) PlayerInfoController::services.hideSmallLoading();
  // Opened for A and then for B, the popup may get A's rows last; "A" differs from the shown "B",
  // so they cannot overwrite B's figures.
  if (playerId != shownPlayerId) {
    DebugLogger::Log("Statistics of a player no longer shown, dropped");
    return;
  }
  // With no rows the texts keep the unknown mark set by the reset.
  if (!rows.empty()) ShowStatistics(PlayerStatistics(rows, PlayerInfoController::services.songName));
}

void PlayerStatisticsUI::ResetStatistics() {
  for (const engine::Ref<engine::UiText>& text : {totalPPTxt, maxPPOfSongTxt, favoriteSongTxt})
    if (engine::UiText* shown = text.Get()) shown->SetText(kUnknownText);
}

void PlayerStatisticsUI::ShowStatistics(const PlayerStatistics& statistics) {
  if (engine::UiText* total = totalPPTxt.Get())
    total->SetText(statistics.totalPP != 0 ? std::to_string(statistics.totalPP) : kUnknownText);
  // A best of 245 on a song named "Dawn" reads "Dawn - 245". The favourite song below has no such
  // fallback and is shown as the statistics give it.
  if (engine::UiText* best = maxPPOfSongTxt.Get())
    best->SetText(statistics.maxPP > 0 ? statistics.maxPPSongName + " - " + std::to_string(statistics.maxPP)
                                       : kUnknownText);
  if (engine::UiText* favourite = favoriteSongTxt.Get()) favourite->SetText(statistics.favoriteSongName);
}

}  // namespace tapline
