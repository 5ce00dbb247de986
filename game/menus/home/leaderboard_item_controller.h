#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ranking/leaderboard_entries.h"

namespace tapline {

// One row of a leaderboard list: rank, name, score and avatar, green for the device's own player.
class LeaderboardItemController : public engine::ListCell {
 public:
  static constexpr engine::Color kOwnRowColor{0, 1, 0, 1};
  static constexpr engine::Color kRowColor{1, 1, 1, 1};

  engine::Ref<engine::UiText> txtOrder;
  engine::Ref<engine::UiText> txtPlayerName;
  engine::Ref<engine::UiText> textPlayerScore;
  engine::Ref<engine::UiImage> background;
  engine::Ref<engine::UiImage> avatar;

  static void Describe(engine::TypeBuilder<LeaderboardItemController>& type);

  // Fills the row for `player` at `rank` (1 for the first row).
  void Show(const LeaderboardPlayer& player, int rank);

 private:
  // Which player and avatar the row shows now: a picture asked for another one is dropped when it comes.
  std::string avatarRequest_;
};

}  // namespace tapline
