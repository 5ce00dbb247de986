#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// The statistics popup of one player: name, avatar, total PP, best song and favourite song. So far it
// shows the player it is opened for with the statistics unknown ("???"); reading them from the
// player-information service comes with the profile.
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

  // For another player: takes the name and, when given, the avatar, and resets the statistics. Then shows
  // the popup.
  void Open(const std::string& playerId, const std::string& playerName, engine::Sprite* avatar);
  void ResetStatistics();
};

}  // namespace tapline
