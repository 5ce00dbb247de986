#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// The leaderboards' warning panel: its own object, shown with the caller's (already translated) message.
class SomethingWentWrong : public engine::Component {
 public:
  engine::Ref<engine::UiText> txtContent;

  void ShowWarning(const std::string& message);
  void Hide();

  static void Describe(engine::TypeBuilder<SomethingWentWrong>& type);
};

}  // namespace tapline
