/*
 * Swaps between two frame animations to draw an on/off state, either playing the new one or
 * jumping to its end. The state is stored before drawing, so it changes even when an animation is
 * missing.
 */
#include "game/ui/animation/check_box_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace tapline {

void CheckBoxAnimation::Init(bool value) {
  isEnable = value;
  ShowState(false);
}

void CheckBoxAnimation::Toggle() {
  isEnable = !isEnable;
  // Frames advance on scaled time, so at time scale 0 a played animation would hang on its first
  // frame.
  ShowState(engine::Time::TimeScale() > 0);
}

void CheckBoxAnimation::ShowState(bool animate) {
  ImageAnimate* shown = (isEnable ? enable : disable).Get();
  ImageAnimate* hidden = (isEnable ? disable : enable).Get();
  if (!shown || !hidden) {
    engine::Log::Error("CheckBoxAnimation '" + GetGameObject()->Name() + "': both animations must be set");
    return;
  }
  if (animate) {
    shown->Play();
  } else {
    // An empty list gives index -1, which UpdateSprite wraps to the end of the current list.
    shown->UpdateSprite(static_cast<int>(shown->spriteList.size()) - 1);
  }
  shown->GetGameObject()->SetActive(true);
  hidden->GetGameObject()->SetActive(false);
  // Rewinds the hidden animation to its first frame.
  hidden->UpdateSprite(0);
}

void CheckBoxAnimation::Describe(engine::TypeBuilder<CheckBoxAnimation>& type) {
  type.Field("enable", &CheckBoxAnimation::enable)
      .Field("disable", &CheckBoxAnimation::disable)
      .Field("isEnable", &CheckBoxAnimation::isEnable)
      .Operation<bool>("Init", &CheckBoxAnimation::Init)
      .Operation("Toggle", &CheckBoxAnimation::Toggle);
}

}  // namespace tapline
