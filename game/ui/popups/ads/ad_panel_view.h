#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// Draws the test network's ad panel over every screen: "Test ad", the kind, the watch countdown of a
// rewarded kind and a Close button. While the panel is up its backdrop takes every touch. One kept copy
// follows the panel's state each frame.
class AdPanelView : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "AdPanelCanvas";

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::UiText> kindText;
  engine::Ref<engine::UiText> countdownText;
  engine::Ref<engine::Button> closeButton;

  // The kept view, made from the template when there is none; null (logged) when the template is missing.
  static AdPanelView* Instance();

  // What the countdown line reads `remainingSeconds` before a rewarded kind pays ("" for other kinds).
  static std::string CountdownText(bool rewarded, double remainingSeconds);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  static void Describe(engine::TypeBuilder<AdPanelView>& type);

 private:
  void Follow();
};

}  // namespace tapline
