/*
 * Fills a ranking row and turns a tap on it into opening the song-PP screen. SetInfo keeps the
 * player's id and name and the owning screen, and OnClick later works from that stored state, so a
 * row that has not been filled ignores taps. The avatar comes separately through a callback, which
 * may run after the row has been filled for someone else.
 */
#include "game/ui/ranking/player_pp_ranking_item_ui.h"

#include "engine/text/number_format.h"
#include "game/ranking/player_info_controller.h"
#include "game/ui/ranking/player_pp_ranking_controller.h"
#include "game/ui/ranking/song_pp_ranking_controller.h"

namespace tapline {

void PlayerPPRankingItemUI::Describe(engine::TypeBuilder<PlayerPPRankingItemUI>& type) {
  type.Field("containerImg", &PlayerPPRankingItemUI::containerImg)
      .Field("avatarImg", &PlayerPPRankingItemUI::avatarImg)
      .Field("rankingIndexTxt", &PlayerPPRankingItemUI::rankingIndexTxt)
      .Field("playerNameTxt", &PlayerPPRankingItemUI::playerNameTxt)
      .Field("ppTxt", &PlayerPPRankingItemUI::ppTxt)
      .Field("highlightObj", &PlayerPPRankingItemUI::highlightObj)
      .Field("playerPPRankingController", &PlayerPPRankingItemUI::playerPPRankingController)
      .Operation("OnClick", &PlayerPPRankingItemUI::OnClick);
}

void PlayerPPRankingItemUI::SetInfo(const LeaderboardPlayerPP& entry, int number,
                                    PlayerPPRankingController* screen) {
  playerId_ = entry.PlayerId();
  playerName_ = entry.Name();
  playerPPRankingController = screen;
  if (engine::UiText* rank = rankingIndexTxt.Get()) rank->SetText(std::to_string(number));
  if (engine::UiText* name = playerNameTxt.Get()) name->SetText(playerName_);
  if (engine::UiText* pp = ppTxt.Get()) pp->SetText(engine::NumberFormat::ToString(entry.score));
  // Stored before the request, because the callback compares against it. If the row is filled for
  // A and then for B, A's picture carries A's id, no longer matches and is dropped.
  avatarId_ = entry.AvatarId();
  PlayerInfoController::Instance()->GetAvatarIcon(
      avatarId_, [self = engine::Ref<PlayerPPRankingItemUI>(this), id = avatarId_](engine::Sprite* picture) {
        PlayerPPRankingItemUI* row = self.Get();
        if (!row || row->avatarId_ != id) return;
        if (engine::UiImage* image = row->avatarImg.Get()) image->SetSprite(picture);
      });
  if (engine::UiImage* image = avatarImg.Get()) image->SetPreserveAspect(true);
  const bool own = entry.IsMainPlayer();
  // Both branches set a colour, and the highlight is switched either way, so a reused cell that
  // last showed the own entry loses its gold look.
  if (engine::UiImage* container = containerImg.Get())
    container->SetColor(own ? kOwnRowColor : engine::Color{1, 1, 1, 1});
  if (engine::GameObject* highlight = highlightObj.Get()) highlight->SetActive(own);
}

void PlayerPPRankingItemUI::OnClick() {
  if (playerId_.empty()) return;
  const PlayerPPRankingController* screen = playerPPRankingController.Get();
  // The song-PP screen is reached through the ranking screen given to SetInfo; if either is
  // missing the tap does nothing.
  SongPPRankingController* songs = screen ? screen->songPPRankingController.Get() : nullptr;
  if (!songs) return;
  const engine::UiImage* image = avatarImg.Get();
  songs->Open(playerId_, playerName_, image ? image->GetSprite() : nullptr);
}

}  // namespace tapline
