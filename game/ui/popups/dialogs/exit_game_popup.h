#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/ui/button.h"

namespace tapline {

// Asks before the game is left: the back key (Escape) shows the confirmation panel; yes quits the
// application, no hides the panel. The key is watched while this object is active, shown or not.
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
