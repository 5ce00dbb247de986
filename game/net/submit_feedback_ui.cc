/*
 * Opens and closes the form by switching its own game object on and off.
 */
#include "game/net/submit_feedback_ui.h"

#include "engine/core/game_object.h"

namespace tapline {

void SubmitFeedbackUI::Show(const GetUserInformationResponse* information) {
  // Copied, so the caller's record may go afterwards; null clears an earlier one.
  userInformation = information ? std::optional(*information) : std::nullopt;
  GetGameObject()->SetActive(true);
}

void SubmitFeedbackUI::Hide() {
  GetGameObject()->SetActive(false);
}

void SubmitFeedbackUI::Describe(engine::TypeBuilder<SubmitFeedbackUI>& type) {
  type.Operation("Hide", &SubmitFeedbackUI::Hide);
}

}  // namespace tapline
