/*
 * Collects an address, a type and a text and sends them as one feedback record. Start fills the
 * type list, Show may prefill the address, and OnSubmitFeedback checks the fields before it builds
 * the request. The reply comes back through callbacks that show a toast and, on success, hide the
 * form if it still exists.
 */
#include "game/menus/home/submit_feedback_ui.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/core/text_helper.h"
#include "game/net/application_client.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {
namespace {

void ShowToast(const std::string& text) {
  if (ToastManager* toasts = ToastManager::Instance()) (void)toasts->showToast(text);
}

}  // namespace

void SubmitFeedbackUI::Describe(engine::TypeBuilder<SubmitFeedbackUI>& type) {
  type.Field("emailInput", &SubmitFeedbackUI::emailInput)
      .Field("feedbackInput", &SubmitFeedbackUI::feedbackInput)
      .Field("feedbackType", &SubmitFeedbackUI::feedbackType)
      .Operation("Hide", &SubmitFeedbackUI::Hide)
      .Operation("OnSubmitFeedback", &SubmitFeedbackUI::OnSubmitFeedback);
}

void SubmitFeedbackUI::Start() {
  // The order of the labels is the meaning of the number sent: picking "Bug" gives index 1 and so
  // type 1. Reordering them would file feedback under another type.
  if (engine::Dropdown* list = feedbackType.Get())
    list->AddOptions(std::vector<std::string>{"Others", "Bug", "NewFeature"});
}

void SubmitFeedbackUI::Show(const GetUserInformationResponse* information) {
  GetGameObject()->SetActive(true);
  // With no known address, or an empty one, whatever the player typed before stays in the field.
  if (engine::InputField* input = emailInput.Get(); input && information && !information->email.empty())
    input->SetText(information->email);
}

void SubmitFeedbackUI::Hide() {
  GetGameObject()->SetActive(false);
}

void SubmitFeedbackUI::OnSubmitFeedback() {
  const std::string email = emailInput ? emailInput->Text() : "";
  const std::string content = feedbackInput ? feedbackInput->Text() : "";
  // The address is checked before the text, so when both are wrong the player hears about the
  // address first.
  if (!TextHelper::IsValidEmail(email)) {
    ShowToast("Please submit your correct email!");
    return;
  }
  if (content.empty()) {
    ShowToast("Please input your feedback!");
    return;
  }
  SendFeedbackRequest request;
  // Without a dropdown the type falls back to 0, the index of "Others".
  request.feedback.type = feedbackType ? feedbackType->Value() : 0;
  request.feedback.email = email;
  request.feedback.content = content;
  const engine::Ref<SubmitFeedbackUI> self(this);
  ApplicationClient::Instance()->SupporterClient().SendFeedback(
      request,
      [self](const SendFeedbackResponse& response) {
        // A refusal by the server is told in the server's own words; a failed send has no
        // response, so it uses the fixed text below. Both leave the form open with its text.
        if (!response.success) {
          ShowToast(response.message);
          return;
        }
        ShowToast("Success!");
        if (SubmitFeedbackUI* form = self.Get()) form->Hide();
      },
      [] { ShowToast("Submit feedback failed, please try again!"); });
}

}  // namespace tapline
