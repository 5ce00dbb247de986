#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// A lyric line on the stage: types its text out (0.05 s a character, rich-text tags counted) or sets it at
// once, then clears it after `timeDisplayBeforeHide` seconds when `autoHideWhenFinish` is on.
class TextAnimation : public engine::Component {
 public:
  engine::Ref<engine::UiText> textUI;
  bool isPlayAnimation = true;
  bool autoHideWhenFinish = true;
  int timeDisplayBeforeHide = 0;
  // The pending clear; stopped by the next Play, never cleared.
  engine::RoutineHandle hideWait;

  static void Describe(engine::TypeBuilder<TextAnimation>& type);
  void Play(const std::string& text);
  void OnTypingComplete();
  void ClearText();

 private:
  void StartHideWait();
  engine::Routine WaitThenClear(float seconds);
};

}  // namespace tapline
