#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// The song time bar of the HUD: how far the song's play range has gone, the time left, and a debug
// button that jumps ahead.
class MusicTimeBar : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::UiText> txtTimeLeft;
  // The elapsed seconds, shown only in debug mode.
  engine::Ref<engine::UiText> txtTimeElapsed;
  engine::Ref<engine::GameObject> btnSkip;
  float timeSkip = 10;

  static void Describe(engine::TypeBuilder<MusicTimeBar>& type);
  void Start() override;
  // Follows the song while it plays and its audio is loaded.
  void Update() override;
  // The skip button: the music jumps timeSkip seconds ahead; notes, triggers and events stay as they are.
  void OnSkipClick();

 protected:
  // The play range of the running song: where it starts on the song clock and how long it lasts. False
  // while no song plays with its audio loaded.
  struct Window {
    float start = 0;
    float length = 0;
  };
  static bool PlayingWindow(Window& window);
  // The time left, rounded up to whole seconds, and the elapsed seconds cut to tenths.
  void ShowTimes(float elapsed, float length);
};

}  // namespace tapline
