/*
 * Fills in and switches on a warning panel, and switches it off again.
 */
#include "game/ui/popups/dialogs/something_went_wrong.h"

#include "engine/core/game_object.h"

namespace tapline {

void SomethingWentWrong::ShowWarning(const std::string& message) {
  // Set before the object is activated, so the panel does not appear with the previous message.
  if (txtContent) txtContent->SetText(message);
  GetGameObject()->SetActive(true);
}

void SomethingWentWrong::Hide() {
  GetGameObject()->SetActive(false);
}

void SomethingWentWrong::Describe(engine::TypeBuilder<SomethingWentWrong>& type) {
  type.Field("txtContent", &SomethingWentWrong::txtContent)
      .Operation("ShowWarning", &SomethingWentWrong::ShowWarning)
      .Operation("Hide", &SomethingWentWrong::Hide);
}

}  // namespace tapline
