#pragma once

#include <cstddef>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"
#include "game/net/get_user_information_request.h"

namespace tapline {

// The news subscription form: checks the typed address and sends it to the support service. Its short
// messages are not translated.
class SubmitEmailUI : public engine::Component {
 public:
  // Longer addresses cannot be delivered to, so they are refused before the pattern test.
  static constexpr size_t kMaxEmailLength = 254;

  engine::Ref<engine::InputField> emailInput;
  std::optional<GetUserInformationResponse> userInformation;

  // Puts the known address into the input; without one the input keeps its text.
  void Show(const GetUserInformationResponse* information);
  void Hide();
  // Stays open on a refusal or a failed send; a successful send closes it.
  void OnSubmitEmail();

  static void Describe(engine::TypeBuilder<SubmitEmailUI>& type);
};

}  // namespace tapline
