/*
 * Turns the health bar's slider into a position in an animation: each frame of play reads the
 * slider, decides whether to follow it and poses the animator there.
 */
#include "game/gameplay/hud/health_bar_animation.h"

#include "engine/anim/animator.h"
#include "engine/ui/slider.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"

namespace tapline {

void HealthBarAnimation::Describe(engine::TypeBuilder<HealthBarAnimation>& type) {
  type.Field("animator", &HealthBarAnimation::animator)
      .Field("animationName", &HealthBarAnimation::animationName)
      .Field("runWhenIncrease", &HealthBarAnimation::runWhenIncrease)
      .Field("runWhenDescrease", &HealthBarAnimation::runWhenDescrease)
      .Field("isReverse", &HealthBarAnimation::isReverse);
}

void HealthBarAnimation::Update() {
  const GameController* controller = GameController::THIS.Get();
  engine::Animator* target = animator.Get();
  if (!controller || !target || !controller->isPlaying()) return;
  const HealthBar* bar = controller->healthBar.Get();
  const engine::Slider* slider = bar ? bar->iconSlider.Get() : nullptr;
  if (!slider) return;
  const float value = slider->Value();
  // The first frame takes any value. After that, a direction that isn't followed leaves shownValue
  // at its last peak or low. Drops of 0.0001 or less are ignored, while any rise counts.
  if (shownValue < 0 || (value > shownValue && runWhenIncrease) ||
      (value - shownValue < -0.0001f && runWhenDescrease))
    shownValue = value;
  // The fraction serves as the normalised time of the state, so 0.3 shows the frame at 30 percent,
  // or at 70 percent when reversed.
  target->Play(animationName, 0, isReverse ? 1 - shownValue : shownValue);
  // Speed 0 keeps the animator from running on by itself between updates.
  target->SetSpeed(0);
}

}  // namespace tapline
