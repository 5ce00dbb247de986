#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ranking/leaderboard_entries.h"

namespace tapline {

// One row of a leaderboard list: rank, name, score with thousands separators and the avatar; the
// player's own row green, the others white.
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

  // `rank` counts from 1.
  void Show(const LeaderboardPlayer& player, int rank);
  // The avatar id the row shows now; a picture that arrives for another one is dropped.
  const std::string& ShownAvatarId() const { return shownAvatarId_; }

 private:
  std::string shownAvatarId_;
};

}  // namespace tapline
