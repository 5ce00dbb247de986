/*
 * Drives the panel between a landscape row's play button and the game. Show remembers the row, the
 * mode buttons write the choice to LevelController and redraw, and OnPlaySong passes control back
 * to the remembered row. The panel keeps no copy of the mode, so Start reads it from the level
 * controller to draw the first state.
 */
#include "game/menus/browse/landscape/select_tap_area_control_mode.h"

#include <string>

#include "engine/core/log.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/landscape/game_landscape_song_ui.h"

namespace tapline {

void SelectTapAreaControlMode::Describe(engine::TypeBuilder<SelectTapAreaControlMode>& type) {
  type.Field("container", &SelectTapAreaControlMode::container)
      .Field("songItem", &SelectTapAreaControlMode::songItem)
      .Operation("Hide", &SelectTapAreaControlMode::Hide)
      .Operation("OnSelectControlMode1", &SelectTapAreaControlMode::OnSelectControlMode1)
      .Operation("OnSelectControlMode2", &SelectTapAreaControlMode::OnSelectControlMode2)
      .Operation("OnSelectControlMode3", &SelectTapAreaControlMode::OnSelectControlMode3)
      .Operation("OnSelectControlMode4", &SelectTapAreaControlMode::OnSelectControlMode4)
      .Operation("OnPlaySong", &SelectTapAreaControlMode::OnPlaySong);
}

void SelectTapAreaControlMode::Awake() {
  ins = this;
}

void SelectTapAreaControlMode::Start() {
  const LevelController* level = LevelController::ins.Get();
  // Mode 1 is drawn when there is no level controller to ask.
  ShowSelectedMode(level ? level->tapAreaControlMode : 1);
}

void SelectTapAreaControlMode::OnDestroy() {
  // Cleared just while it still points here, so a chooser that has since taken over in its Awake
  // keeps its place.
  if (ins.Get() == this) ins.Reset();
}

void SelectTapAreaControlMode::Show(GameLandscapeSongUI* item) {
  songItem = item;
  if (engine::GameObject* root = container.Get()) root->SetActive(true);
}

void SelectTapAreaControlMode::Hide() {
  if (engine::GameObject* root = container.Get()) root->SetActive(false);
}

void SelectTapAreaControlMode::OnSelectControlMode(int mode) {
  LevelController* level = LevelController::ins.Get();
  if (!level || level->tapAreaControlMode == mode) return;
  // Checked before the store, so the level controller's mode is not replaced by a number without a
  // preview; 5 is logged and the old mode stays.
  if (mode < 1 || mode > kModes) {
    engine::Log::Error("Tap-area control mode " + std::to_string(mode) + " does not exist; it stays " +
                       std::to_string(level->tapAreaControlMode));
    return;
  }
  level->tapAreaControlMode = mode;
  ShowSelectedMode(mode);
}

void SelectTapAreaControlMode::OnPlaySong() {
  if (GameLandscapeSongUI* item = songItem.Get()) item->StartPlaySong();
}

void SelectTapAreaControlMode::ShowSelectedMode(int mode) {
  if (mode < 1 || mode > kModes) {
    engine::Log::Error("Tap-area control mode " + std::to_string(mode) + " does not exist; nothing shown");
    return;
  }
  // Modes count from 1 and the arrays from 0: mode 3 lights index 2 and switches off 0, 1 and 3.
  for (int n = 1; n <= kModes; ++n) {
    const size_t i = static_cast<size_t>(n - 1);
    if (engine::GameObject* preview = tapAreaControls[i].Get()) preview->SetActive(n == mode);
    if (engine::UiImage* button = imageButtonControls[i].Get())
      button->SetColor(n == mode ? kChosenColor : kOtherColor);
  }
}

}  // namespace tapline
