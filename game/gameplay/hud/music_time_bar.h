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
  // The skip button: the song jumps timeSkip seconds ahead.
  void OnSkipClick();
};

}  // namespace tapline
