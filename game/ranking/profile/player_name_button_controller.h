#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ranking/profile/player_name_popup.h"
#include "game/ranking/profile/select_player_avatar_popup.h"

namespace tapline {

// The name button of the profile header: the stored name and avatar, the name popup behind its edit
// button and the avatar picker behind the avatar (in portrait only).
class PlayerNameButtonController : public engine::Component {
 public:
  engine::Ref<PlayerNamePopup> playerNamePopup;
  engine::Ref<engine::UiText> playerName;
  engine::Ref<SelectPlayerAvatarPopup> selectPlayerAvatarPopup;
  engine::Ref<engine::UiImage> playerAvatarImg;  // may be unset

  void Start() override;
  void OnPlayerNameChanged(const std::string& name);
  void OnAvatarIconLoaded(engine::Sprite* sprite);
  void OnPlayerNameEdittingButtonClicked();
  void OpenSelectPlayerAvatarPopup();

  static void Describe(engine::TypeBuilder<PlayerNameButtonController>& type);
};

}  // namespace tapline
