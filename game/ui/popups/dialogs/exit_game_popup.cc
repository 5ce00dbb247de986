/*
 * Turns an Escape press into either a back-button press or the quit confirmation. Update offers
 * the key to BackButton first and shows the panel only when that reports nothing pressed; the
 * listeners made in Awake then quit or hide it.
 */
#include "game/ui/popups/dialogs/exit_game_popup.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "game/ui/controls/back_button.h"

namespace tapline {

void ExitGamePopup::Show() {
  if (gShow) gShow->SetActive(true);
}

void ExitGamePopup::Hide() {
  if (gShow) gShow->SetActive(false);
}

void ExitGamePopup::Awake() {
  if (btnYes) btnYes->onClick.AddListener([] { engine::Application::Quit(); });
  // The reference is checked at the press, because the button may outlive this component.
  if (btnNo)
    btnNo->onClick.AddListener([self = engine::Ref<ExitGamePopup>(this)] {
      if (self) self->Hide();
    });
}

void ExitGamePopup::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // The top popup closes first, else the screen goes back; only with nothing to leave is quitting asked.
  if (!BackButton::PressTopmost()) Show();
}

void ExitGamePopup::Describe(engine::TypeBuilder<ExitGamePopup>& type) {
  type.Field("btnYes", &ExitGamePopup::btnYes)
      .Field("btnNo", &ExitGamePopup::btnNo)
      .Field("gShow", &ExitGamePopup::gShow)
      .Operation("Show", &ExitGamePopup::Show)
      .Operation("Hide", &ExitGamePopup::Hide);
}

}  // namespace tapline
