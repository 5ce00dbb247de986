/*
 * Fills a list row from a player entry: the texts and colour at once, the avatar when its picture
 * arrives. Each widget is optional, and one that is not set is skipped.
 */
#include "game/ui/ranking/leaderboard_item_controller.h"

#include "game/core/text_helper.h"
#include "game/ranking/player_info_controller.h"

namespace tapline {

void LeaderboardItemController::Describe(engine::TypeBuilder<LeaderboardItemController>& type) {
  type.Field("txtOrder", &LeaderboardItemController::txtOrder)
      .Field("txtPlayerName", &LeaderboardItemController::txtPlayerName)
      .Field("textPlayerScore", &LeaderboardItemController::textPlayerScore)
      .Field("background", &LeaderboardItemController::background)
      .Field("avatar", &LeaderboardItemController::avatar);
}

void LeaderboardItemController::Show(const LeaderboardPlayer& player, int rank) {
  if (engine::UiText* order = txtOrder.Get()) order->SetText(std::to_string(rank));
  if (engine::UiText* name = txtPlayerName.Get()) name->SetText(player.Name());
  // Both cases set a colour, because a recycled row may still have the colour of the player it
  // showed before.
  if (engine::UiImage* back = background.Get())
    back->SetColor(player.IsMainPlayer() ? kOwnRowColor : kRowColor);
  if (engine::UiText* score = textPlayerScore.Get())
    score->SetText(TextHelper::FormatThousands(player.score));
  // Stored before the request, so that a callback run at once already finds a matching id.
  shownAvatarId_ = player.AvatarId();
  PlayerInfoController::Instance()->GetAvatarIcon(
      shownAvatarId_,
      [self = engine::Ref<LeaderboardItemController>(this), id = shownAvatarId_](engine::Sprite* picture) {
        LeaderboardItemController* row = self.Get();
        // If the row was refilled from avatar A to B while A loaded, A's picture arrives with id
        // A, differs from B and is dropped. The self reference covers a row that is gone.
        if (!row || row->shownAvatarId_ != id) return;
        if (engine::UiImage* image = row->avatar.Get()) image->SetSprite(picture);
      });
  if (engine::UiImage* image = avatar.Get()) image->SetPreserveAspect(true);
}

}  // namespace tapline
