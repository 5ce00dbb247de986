/*
 * Shows the stored name and avatar on the profile header and opens the popups that change them.
 * Start paints the name from storage, then subscribes to the name popup, so later saves arrive as
 * events and need no polling. The avatar picture comes through a callback from the
 * player-information controller.
 */
#include "game/ranking/profile/player_name_button_controller.h"

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "game/ranking/player_info_controller.h"
#include "game/storage/storage_registry.h"

namespace tapline {

void PlayerNameButtonController::Describe(engine::TypeBuilder<PlayerNameButtonController>& type) {
  type.Field("playerNamePopup", &PlayerNameButtonController::playerNamePopup)
      .Field("playerName", &PlayerNameButtonController::playerName)
      .Field("selectPlayerAvatarPopup", &PlayerNameButtonController::selectPlayerAvatarPopup)
      .Field("playerAvatarImg", &PlayerNameButtonController::playerAvatarImg)
      .Operation("OnPlayerNameEdittingButtonClicked",
                 &PlayerNameButtonController::OnPlayerNameEdittingButtonClicked)
      .Operation("OpenSelectPlayerAvatarPopup", &PlayerNameButtonController::OpenSelectPlayerAvatarPopup);
}

void PlayerNameButtonController::Start() {
  const IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  // Painted directly because the popup's event is raised only by a save, so a name stored earlier
  // would otherwise not appear.
  OnPlayerNameChanged(selections.PlayerName());
  if (PlayerNamePopup* popup = playerNamePopup.Get())
    popup->ChangePlayerNameEvent.AddListener(
        [self = engine::Ref<PlayerNameButtonController>(this)](const std::string& name) {
          // The listener holds a reference to look up, not a bare pointer: once the button is
          // gone, Get yields null and the event is ignored.
          if (PlayerNameButtonController* button = self.Get()) button->OnPlayerNameChanged(name);
        });
  // Without an image no icon is requested. The avatar id is read this once; nothing here listens
  // for a later choice.
  if (playerAvatarImg)
    PlayerInfoController::Instance()->GetAvatarIcon(
        selections.PlayerAvatarId(),
        [self = engine::Ref<PlayerNameButtonController>(this)](engine::Sprite* sprite) {
          // The answer may come after the button is gone, hence the same lookup as for the name.
          if (PlayerNameButtonController* button = self.Get()) button->OnAvatarIconLoaded(sprite);
        });
}

void PlayerNameButtonController::OnPlayerNameChanged(const std::string& name) {
  if (engine::UiText* text = playerName.Get()) text->SetText(name);
}

void PlayerNameButtonController::OnAvatarIconLoaded(engine::Sprite* sprite) {
  if (engine::UiImage* image = playerAvatarImg.Get()) image->SetSprite(sprite);
}

void PlayerNameButtonController::OnPlayerNameEdittingButtonClicked() {
  if (PlayerNamePopup* popup = playerNamePopup.Get()) popup->GetGameObject()->SetActive(true);
}

void PlayerNameButtonController::OpenSelectPlayerAvatarPopup() {
  // Orientation is read at each click, so turning the device takes effect at once; in either
  // landscape position the click does nothing.
  const engine::ScreenOrientation orientation = engine::Screen::Orientation();
  if (orientation == engine::ScreenOrientation::LandscapeLeft ||
      orientation == engine::ScreenOrientation::LandscapeRight)
    return;
  if (SelectPlayerAvatarPopup* picker = selectPlayerAvatarPopup.Get()) picker->Open();
}

}  // namespace tapline
