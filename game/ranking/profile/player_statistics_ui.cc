#include "game/ranking/profile/player_statistics_ui.h"

#include "engine/core/game_object.h"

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
    shownPlayerId = playerId;
    if (engine::UiText* name = playerNameTxt.Get()) name->SetText(playerName);
    if (engine::UiImage* image = playerAvatarImg.Get(); image && avatar) image->SetSprite(avatar);
    ResetStatistics();
  }
  GetGameObject()->SetActive(true);
}

void PlayerStatisticsUI::ResetStatistics() {
  for (const engine::Ref<engine::UiText>& text : {totalPPTxt, maxPPOfSongTxt, favoriteSongTxt})
    if (engine::UiText* shown = text.Get()) shown->SetText(kUnknownText);
}

}  // namespace tapline
