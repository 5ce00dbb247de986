/*
 * Takes one subscription attempt from the input field to the support service. Show keeps a copy of
 * the known user data for the later duplicate check, and OnSubmitEmail runs its checks in order,
 * each failure showing a toast and returning before a request is built. The outcome arrives later
 * in callbacks, which reach the form through a Ref they test first.
 */
#include "game/menus/home/submit_email_ui.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/game_config.h"
#include "game/core/text_helper.h"
#include "game/net/application_client.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {
namespace {

// Without a toast manager the message is dropped, so callers need no check of their own.
void ShowToast(const std::string& text) {
  if (ToastManager* toasts = ToastManager::Instance()) (void)toasts->showToast(text);
}

}  // namespace

void SubmitEmailUI::Describe(engine::TypeBuilder<SubmitEmailUI>& type) {
  type.Field("emailInput", &SubmitEmailUI::emailInput)
      .Operation("Hide", &SubmitEmailUI::Hide)
      .Operation("OnSubmitEmail", &SubmitEmailUI::OnSubmitEmail);
}

void SubmitEmailUI::Show(const GetUserInformationResponse* information) {
  // Null clears the data of an earlier Show, which also switches off the duplicate check in
  // OnSubmitEmail.
  userInformation = information ? std::optional(*information) : std::nullopt;
  GetGameObject()->SetActive(true);
  if (engine::InputField* input = emailInput.Get(); input && information && !information->email.empty())
    input->SetText(information->email);
}

void SubmitEmailUI::Hide() {
  GetGameObject()->SetActive(false);
}

void SubmitEmailUI::OnSubmitEmail() {
  const std::string email = emailInput ? emailInput->Text() : "";
  if (email.size() > kMaxEmailLength)
    engine::Log::Error("E-mail refused: " + std::to_string(email.size()) + " bytes");
  // An address of 254 bytes still reaches the pattern test; at 255 the length alone decides and
  // IsValidEmail is not called.
  if (email.size() > kMaxEmailLength || !TextHelper::IsValidEmail(email)) {
    ShowToast("Please submit your correct email!");
    return;
  }
  // The comparison is exact, so an address that differs in letter case alone counts as a new one.
  if (userInformation && email == userInformation->email) {
    ShowToast("Your email is already submitted");
    return;
  }
  // The client stays silent while server calls are off; the player still hears that nothing went out.
  if (GameConfig::IS_CALL_API_REQUEST < 1) {
    ShowToast("Submit failed, please try again!");
    return;
  }
  FollowUsRequest request;
  request.email = email;
  // The answer can come after the form has gone, so the callback holds a Ref and tests it before
  // hiding; the toast is shown either way.
  const engine::Ref<SubmitEmailUI> self(this);
  ApplicationClient::Instance()->SupporterClient().FollowUs(
      request,
      // An answer that says it failed is a failure too, whatever the transport thought.
      [self](const FollowUsResponse& response) {
        if (!response.success) {
          ShowToast("Submit failed, please try again!");
          return;
        }
        ShowToast("Success!");
        if (SubmitEmailUI* form = self.Get()) form->Hide();
      },
      [] { ShowToast("Submit failed, please try again!"); });
}

}  // namespace tapline
