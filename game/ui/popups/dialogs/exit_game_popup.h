#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/ui/button.h"

namespace tapline {

// The back key (Escape), watched while this object is active: it presses the topmost back button
// (BackButton); with none, it shows the confirmation panel, if there is one. Yes quits the application,
// no hides the panel.
class ExitGamePopup : public engine::Component {
 public:
  engine::Ref<engine::Button> btnYes, btnNo;
  engine::Ref<engine::GameObject> gShow;

  void Show();
  void Hide();

  void Awake() override;
  void Update() override;

  static void Describe(engine::TypeBuilder<ExitGamePopup>& type);
};

}  // namespace tapline
