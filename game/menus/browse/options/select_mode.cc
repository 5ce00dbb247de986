/*
 * Steps the difficulty, shows the label that belongs to it and keeps the level selection in line.
 * Enabling reads the shared difficulty first, and both paths then refresh the labels, write the
 * value back and tell the listener.
 */
#include "game/menus/browse/options/select_mode.h"

#include "engine/core/guard.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"

namespace tapline {

void SelectMode::Describe(engine::TypeBuilder<SelectMode>& type) {
  type.Field("listDifficultMode", &SelectMode::listDifficultMode)
      .Field("canShowAds", &SelectMode::canShowAds)
      .Operation("NextMode", &SelectMode::NextMode)
      .Operation("PreviousMode", &SelectMode::PreviousMode)
      .Operation("OnClickCurrentMode", &SelectMode::OnClickCurrentMode);
}

void SelectMode::OnEnable() {
  // Must come before UpdateTextDifficultMode, which writes the current value back and would
  // otherwise replace a difficulty chosen elsewhere with this selector's old one.
  if (const LevelController* level = LevelController::ins.Get())
    currentDifficultMode = level->gameDifficultMode;
  UpdateTextDifficultMode();
  if (onValueChanged) engine::Guarded("SelectMode.onValueChanged", onValueChanged);
}

void SelectMode::NextMode() {
  StepMode(1);
}

void SelectMode::PreviousMode() {
  StepMode(-1);
}

void SelectMode::StepMode(int step) {
  int mode = static_cast<int>(currentDifficultMode) + step;
  // Wraps at both ends: from 0 a step back gives -1 and becomes 3, from 3 a step on gives 4 and
  // becomes 0.
  if (mode < 0) mode = kModeCount - 1;
  if (mode >= kModeCount) mode = 0;
  currentDifficultMode = static_cast<DifficultMode>(mode);
  UpdateTextDifficultMode();
  if (onValueChanged) engine::Guarded("SelectMode.onValueChanged", onValueChanged);
  // Asked for only here, so enabling the selector requests no ad.
  if (canShowAds) AdsManager::Instance()->ShowAdsAndLoading(false, nullptr, nullptr);
}

void SelectMode::UpdateTextDifficultMode() {
  for (size_t i = 0; i < listDifficultMode.size(); ++i)
    if (engine::GameObject* label = listDifficultMode[i].Get())
      label->SetActive(static_cast<int>(i) == static_cast<int>(currentDifficultMode));
  if (LevelController* level = LevelController::ins.Get()) level->gameDifficultMode = currentDifficultMode;
}

}  // namespace tapline
