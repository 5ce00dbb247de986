#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ranking/player_info_row.h"

namespace tapline {

// The statistics popup of one player: name, avatar, total PP, best song with its PP and favourite song,
// read from the player-information service once per change of player.
class PlayerStatisticsUI : public engine::Component {
 public:
  static constexpr const char* kUnknownText = "???";

  engine::Ref<engine::UiText> playerNameTxt;
  engine::Ref<engine::UiImage> playerAvatarImg;
  engine::Ref<engine::UiText> totalPPTxt;
  engine::Ref<engine::UiText> maxPPOfSongTxt;
  engine::Ref<engine::UiText> favoriteSongTxt;
  // The player last opened for; empty at creation, so a first opening with an empty id changes nothing.
  std::string shownPlayerId;

  static void Describe(engine::TypeBuilder<PlayerStatisticsUI>& type);

  // For another player: takes the name and, when given, the avatar, resets the statistics and asks for
  // them. Then shows the popup.
  void Open(const std::string& playerId, const std::string& playerName, engine::Sprite* avatar);
  // Shows the small indicator and asks for the player's rows; a failure only hides the indicator.
  void LoadPlayerInfo(const std::string& playerId);
  // Hides the indicator; rows for the shown player, when there are any, fill the texts. An answer for a
  // player shown before is dropped.
  void OnPlayerInfoLoaded(const std::string& playerId, const std::vector<PlayerInfoRowData>& rows);
  void ResetStatistics();
  // "???" for a total of 0 and a best PP not above 0; the best song as "<name> - <pp>".
  void ShowStatistics(const PlayerStatistics& statistics);
};

}  // namespace tapline
