#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/ui/ui_image.h"

namespace tapline {

class GameLandscapeSongUI;

// The chooser of the sideways play's tap-area control mode, opened by a landscape song row's play button:
// the chosen mode's preview shows and its button turns green; Play starts the row's song. The choice lives
// in LevelController::tapAreaControlMode for the app's run, never stored.
class SelectTapAreaControlMode : public engine::Component {
 public:
  static constexpr int kModes = 4;
  static constexpr engine::Color kChosenColor{0, 1, 28.0f / 255.0f, 1};
  static constexpr engine::Color kOtherColor{1, 1, 1, 1};

  // The chooser of the open menu scene.
  inline static engine::Ref<SelectTapAreaControlMode> ins;

  engine::Ref<engine::GameObject> container;
  // Mode n at n - 1.
  std::array<engine::Ref<engine::GameObject>, kModes> tapAreaControls;
  std::array<engine::Ref<engine::UiImage>, kModes> imageButtonControls;
  engine::Ref<GameLandscapeSongUI> songItem;

  static void Describe(engine::TypeBuilder<SelectTapAreaControlMode>& type);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Show(GameLandscapeSongUI* item);
  void Hide();
  // Chooses mode n; the mode already chosen changes nothing.
  void OnSelectControlMode(int mode);
  void OnSelectControlMode1() { OnSelectControlMode(1); }
  void OnSelectControlMode2() { OnSelectControlMode(2); }
  void OnSelectControlMode3() { OnSelectControlMode(3); }
  void OnSelectControlMode4() { OnSelectControlMode(4); }
  // Starts the row's song; nothing before a row opened the chooser.
  void OnPlaySong();
  // Mode n's preview shown and its button green, the others hidden and white; a mode outside 1 to 4 is
  // refused (logged) and changes nothing.
  void ShowSelectedMode(int mode);
};

}  // namespace tapline
