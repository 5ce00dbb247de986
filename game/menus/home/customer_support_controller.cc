/*
 * Opens the support panel, fetches the user information once and hands it to the feedback or
 * e-mail form. Start sends the request, and its callbacks fill userInformation and raise
 * isUserInformationReady. Both form buttons run the same coroutine, which waits for that flag or a
 * deadline before it calls the form. The flag means that an answer came, not that it succeeded:
 * after a failure userInformation stays empty and the form gets null.
 */
#include "game/menus/home/customer_support_controller.h"

#include <utility>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/core/game_config.h"
#include "game/menus/home/submit_email_ui.h"
#include "game/menus/home/submit_feedback_ui.h"
#include "game/net/application_client.h"
#include "game/ui/popups/loading/alpha_loading.h"

namespace tapline {

void CustomerSupportController::Describe(engine::TypeBuilder<CustomerSupportController>& type) {
  type.Field("submitEmailUI", &CustomerSupportController::submitEmailUI)
      .Field("submitFeedbackUI", &CustomerSupportController::submitFeedbackUI)
      .Operation("Close", &CustomerSupportController::Close)
      .Operation("ShowFeedbackScreen", &CustomerSupportController::ShowFeedbackScreen)
      .Operation("ShowSubmitEmailScreen", &CustomerSupportController::ShowSubmitEmailScreen)
      .Operation("OnClickFacebook", &CustomerSupportController::OnClickFacebook)
      .Operation("OnClickTiktok", &CustomerSupportController::OnClickTiktok)
      .Operation("OnClickDiscord", &CustomerSupportController::OnClickDiscord)
      .Operation("OnClickYoutube", &CustomerSupportController::OnClickYoutube);
}

// Reuses a panel that already exists before making one. Close only deactivates the panel, so one
// found again still has its answer and does not need to ask a second time.
CustomerSupportController* CustomerSupportController::Open() {
  CustomerSupportController* panel = engine::FindObjectOfType<CustomerSupportController>(true);
  if (!panel) {
    const engine::GameObject* source = engine::Templates::Load(kTemplatePath);
    engine::GameObject* copy = source ? engine::Instantiate(source) : nullptr;
    panel = copy ? copy->GetComponent<CustomerSupportController>() : nullptr;
  }
  if (!panel) {
    engine::Log::Error(std::string("No support panel template '") + kTemplatePath + "'");
    return nullptr;
  }
  panel->GetGameObject()->SetActive(true);
  return panel;
}

void CustomerSupportController::Close() {
  GetGameObject()->SetActive(false);
}

void CustomerSupportController::Start() {
  GetUserInformation();
}

void CustomerSupportController::GetUserInformation() {
  if (isUserInformationReady) return;
  // The answer may come after the panel is destroyed, so both callbacks check this reference
  // before writing to it.
  const engine::Ref<CustomerSupportController> self(this);
  ApplicationClient::Instance()->SupporterClient().GetUserInformation(
      [self](const GetUserInformationResponse& response) {
        if (CustomerSupportController* panel = self.Get()) {
          panel->userInformation = response;
          panel->isUserInformationReady = true;
        }
      },
      [self] {
        // A failure raises the flag too; otherwise each form would wait out the full deadline.
        if (CustomerSupportController* panel = self.Get()) panel->isUserInformationReady = true;
      });
}

void CustomerSupportController::ShowFeedbackScreen() {
  StartCoroutine(ShowAfterUserInformation(
      [self = engine::Ref<CustomerSupportController>(this)](const GetUserInformationResponse* information) {
        if (SubmitFeedbackUI* form = self ? self->submitFeedbackUI.Get() : nullptr) form->Show(information);
      }));
}

void CustomerSupportController::ShowSubmitEmailScreen() {
  StartCoroutine(ShowAfterUserInformation(
      [self = engine::Ref<CustomerSupportController>(this)](const GetUserInformationResponse* information) {
        if (SubmitEmailUI* form = self ? self->submitEmailUI.Get() : nullptr) form->Show(information);
      }));
}

// Covers the screen, waits, uncovers it and then calls `show`. If the answer is already in, the
// wait condition holds at its first check.
engine::Routine CustomerSupportController::ShowAfterUserInformation(
    std::function<void(const GetUserInformationResponse*)> show) {
  if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->StartLoading(0.5f);
  // Unscaled time keeps the limit running while the game's time scale is zero. Started at 30
  // seconds with the default of 10, the wait ends at 40 at the latest.
  const float deadline = engine::Time::UnscaledTime() + maxWaitSeconds;
  co_yield engine::Wait::Until(
      [this, deadline] { return isUserInformationReady || engine::Time::UnscaledTime() >= deadline; });
  if (!isUserInformationReady)
    engine::Log::Warning("Support: no user information in time; the form opens without it");
  // The overlay is looked up again, since it may have gone during the wait.
  if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->EndLoading(0.5f);
  // The pointer leads into the panel's own userInformation, so it must not be used after the panel
  // is gone.
  show(userInformation ? &*userInformation : nullptr);
}

void CustomerSupportController::OpenLink(const std::string& url) {
  if (engine::Status opened = engine::Services::Urls().Open(url); !opened)
    engine::Log::Warning("Link not opened: " + opened.ErrorMessage());
}

// The four link handlers differ only in their GameConfig address; going through OpenLink gives
// them the same logging of a refusal.
void CustomerSupportController::OnClickFacebook() {
  OpenLink(GameConfig::FACEBOOK_URL);
}

void CustomerSupportController::OnClickTiktok() {
  OpenLink(GameConfig::TIKTOK_URL);
}

void CustomerSupportController::OnClickDiscord() {
  OpenLink(GameConfig::DISCORD_URL);
}

void CustomerSupportController::OnClickYoutube() {
  OpenLink(GameConfig::YOUTUBE_URL);
}

}  // namespace tapline
