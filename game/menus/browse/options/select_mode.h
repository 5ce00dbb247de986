#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/core/difficult_mode.h"

namespace tapline {

// The difficulty selector: shows one of the four difficulty labels and steps through them with wrap-around.
// It keeps no difficulty of its own: it takes LevelController::gameDifficultMode whenever it is enabled and
// writes every change back, so a difficulty chosen on one screen is the one shown on the next.
class SelectMode : public engine::Component {
 public:
  static constexpr int kModeCount = 4;

  DifficultMode currentDifficultMode = DifficultMode::normal;
  // One object per difficulty, in DifficultMode order; only the current one is shown.
  std::vector<engine::Ref<engine::GameObject>> listDifficultMode;
  // Runs after every change and when the selector is enabled; may be empty.
  std::function<void()> onValueChanged;
  // A change made by the player asks for an interstitial (the ad rules decide whether one shows).
  bool canShowAds = true;

  static void Describe(engine::TypeBuilder<SelectMode>& type);

  void OnEnable() override;

  void NextMode();
  void PreviousMode();
  // A tap on the shown label advances it.
  void OnClickCurrentMode() { NextMode(); }
  // Shows the current difficulty's object and writes the value to the level selection.
  void UpdateTextDifficultMode();

 private:
  void StepMode(int step);
};

}  // namespace tapline
