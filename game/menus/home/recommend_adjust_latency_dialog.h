#pragma once

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/gameplay/hud/dialogue/dialog.h"

namespace tapline {

// The advice, once at the end of a song played over Bluetooth, to calibrate the audio latency. Its Yes
// opens the settings screen and the latency calibration over the game; No and Continue are bound to the
// box's own End and NextLine in the template.
class RecommendAdjustLatencyDialog : public Dialog {
 public:
  engine::Ref<engine::GameObject> buttonYes;
  engine::Ref<engine::GameObject> buttonNo;
  engine::Ref<engine::GameObject> buttonContinue;

  static void Describe(engine::TypeBuilder<RecommendAdjustLatencyDialog>& type);

  // Without both screens in the open scenes, the dialogue just ends.
  void OnClickYes();
};

}  // namespace tapline
