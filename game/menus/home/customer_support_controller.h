#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/net/get_user_information_request.h"

namespace tapline {

class SubmitEmailUI;
class SubmitFeedbackUI;

// The support panel: asks the support service once what it knows about this device, and opens the
// feedback and e-mail forms with that, behind the fading overlay until the answer is in. A form waits
// at most `maxWaitSeconds` of real time and then opens without the information, so switched-off or
// unanswered requests never leave the overlay up. Its link buttons open the game's public pages.
class CustomerSupportController : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/CustomerSupportPanel";

  engine::Ref<SubmitEmailUI> submitEmailUI;
  engine::Ref<SubmitFeedbackUI> submitFeedbackUI;
  std::optional<GetUserInformationResponse> userInformation;
  bool isUserInformationReady = false;
  float maxWaitSeconds = 10;

  // The panel of the open scene, made from the template when the scene has none, shown; null (logged)
  // when the template is missing.
  static CustomerSupportController* Open();
  void Close();

  void Start() override;
  // Asks only until the first answer, success or failure.
  void GetUserInformation();
  void ShowFeedbackScreen();
  void ShowSubmitEmailScreen();
  void OnClickFacebook();
  void OnClickTiktok();
  void OnClickDiscord();
  void OnClickYoutube();

  // Opens `url` in the browser; a refusal is logged.
  static void OpenLink(const std::string& url);

  static void Describe(engine::TypeBuilder<CustomerSupportController>& type);

 private:
  engine::Routine ShowAfterUserInformation(std::function<void(const GetUserInformationResponse*)> show);
};

}  // namespace tapline
