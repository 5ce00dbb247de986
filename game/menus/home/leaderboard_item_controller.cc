/*
 * Fills one list row and completes it when the avatar picture arrives. Show writes the texts and
 * the colour at once, but the picture comes through a callback that can run after the row was
 * given to another player. avatarRequest_ links the two: the callback draws only while the row
 * still shows the player and avatar it was asked for.
 */
#include "game/menus/home/leaderboard_item_controller.h"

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
  if (engine::UiImage* image = background.Get())
    image->SetColor(player.IsMainPlayer() ? kOwnRowColor : kRowColor);
  if (engine::UiText* score = textPlayerScore.Get())
    score->SetText(TextHelper::FormatThousands(player.score));

  const std::string avatarId = player.AvatarId();
  // The line break keeps the two ids apart: without it "a1" with "2" and "a" with "12" would give
  // the same key.
  avatarRequest_ = player.PlayerId() + '\n' + avatarId;
  // No picture shows until one comes: an empty image would draw a plain box.
  if (engine::UiImage* picture = avatar.Get()) {
    // In a reused row this also hides the previous player's picture until the new one comes.
    picture->SetEnabled(false);
    picture->SetPreserveAspect(true);
  }
  PlayerInfoController::GetAvatarIcon(avatarId, [self = engine::Ref<LeaderboardItemController>(this),
                                                 request = avatarRequest_](engine::Sprite* icon) {
    LeaderboardItemController* row = self.Get();
    // A row that moves from rank 3 to rank 12 before the picture for rank 3 arrives drops that
    // picture here.
    if (!row || row->avatarRequest_ != request) return;
    if (engine::UiImage* picture = row->avatar.Get()) {
      picture->SetSprite(icon);
      picture->SetEnabled(true);
    }
  });
}

}  // namespace tapline
