#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// On a settings button: its click shows the scene's settings panel, made on the first click.
class SettingsButton : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SettingsButton>& type);
  void OnClick();
};

}  // namespace tapline
