#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
// clang-format off
// ui_image.h first: dropdown.h reads UiImage.
#include "engine/ui/ui_image.h"
#include "engine/ui/dropdown.h"
// clang-format on
#include "engine/ui/input_field.h"
#include "game/net/get_user_information_request.h"
#include "game/net/support/support_records.h"

namespace tapline {

// The feedback form of the support screen: an address, a type and the text, checked and sent as one
// feedback; the outcome is told in toasts. The type list holds exactly the feedback types, in number
// order, so the selected index is the type sent.
class SubmitFeedbackUI : public engine::Component {
 public:
  engine::Ref<engine::InputField> emailInput;
  engine::Ref<engine::InputField> feedbackInput;
  engine::Ref<engine::Dropdown> feedbackType;

  // Shows the form; a registered address replaces the one in the field.
  void Show(const GetUserInformationResponse* information);
  void Hide();
  void OnSubmitFeedback();

  void Start() override;

  static void Describe(engine::TypeBuilder<SubmitFeedbackUI>& type);
};

}  // namespace tapline
