#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ranking/leaderboard_entries.h"

namespace tapline {

class PlayerPPRankingController;

// One row of the total-PP ranking (a podium place, a list row or the pinned own row): rank, name, total
// PP and avatar, the player's own entry gold with its highlight. A tap opens that player's song-PP list.
class PlayerPPRankingItemUI : public engine::ListCell {
 public:
  static constexpr engine::Color kOwnRowColor{1, 0.8901961f, 0, 1};

  engine::Ref<engine::UiImage> containerImg;  // may be unset
  engine::Ref<engine::UiImage> avatarImg;
  engine::Ref<engine::UiText> rankingIndexTxt;  // may be unset
  engine::Ref<engine::UiText> playerNameTxt;
  engine::Ref<engine::UiText> ppTxt;
  engine::Ref<engine::GameObject> highlightObj;  // may be unset
  engine::Ref<PlayerPPRankingController> playerPPRankingController;

  static void Describe(engine::TypeBuilder<PlayerPPRankingItemUI>& type);

  // `number` is shown as passed.
  void SetInfo(const LeaderboardPlayerPP& entry, int number, PlayerPPRankingController* screen);
  void OnClick();

  const std::string& PlayerId() const { return playerId_; }

 private:
  std::string playerId_;
  std::string playerName_;
  // The avatar asked for last: a picture that arrives for an earlier one is dropped.
  std::string avatarId_;
};

}  // namespace tapline
