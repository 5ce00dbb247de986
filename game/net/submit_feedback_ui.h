#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "game/net/get_user_information_request.h"

namespace tapline {

// The feedback form of the support service. So far it opens and closes, keeping the user information it
// was opened with (none when the service has not answered).
class SubmitFeedbackUI : public engine::Component {
 public:
  std::optional<GetUserInformationResponse> userInformation;

  void Show(const GetUserInformationResponse* information);
  void Hide();

  static void Describe(engine::TypeBuilder<SubmitFeedbackUI>& type);
};

}  // namespace tapline
