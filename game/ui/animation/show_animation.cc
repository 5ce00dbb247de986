/*
 * Records a widget's resting pose on waking, hides it, and tweens between the hidden and the
 * resting pose on request. Zooms, slides and the shake are handed to a ShowMotion built afresh for
 * each call, while the fade is handled here on the widget's image. The rect transform found in
 * Awake gates everything else: without it, showing, hiding and disabling do nothing.
 */
#include "game/ui/animation/show_animation.h"

#include <optional>

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"

namespace tapline {

void ShowAnimation::Awake() {
  // Scale and position must be read before ApplyHidden changes them, or the hidden pose would be
  // taken for the resting one.
  defaultScale = GetTransform()->LocalScale();
  rectTransform = GetComponent<engine::RectTransform>();
  if (engine::RectTransform* rect = rectTransform.Get()) {
    defaultPosition = rect->AnchoredPosition();
    ApplyHidden();
  }
}

void ShowAnimation::OnDisable() {
  if (rectTransform) ApplyHidden();
}

// The cast relies on values 0 to 6 of ShowAnimType matching ShowMotion::Kind in order. FADE (7)
// has no counterpart there, so callers branch off before they get here.
ShowMotion ShowAnimation::WidgetMotion() const {
  // The callbacks hold their own copy of the reference instead of `this`, so a tween that outlives
  // this component still has a valid reference to test.
  const engine::Ref<engine::RectTransform> rect = rectTransform;
  ShowMotion motion = Motion(static_cast<int32_t>(showAnimType));
  motion.getPosition = [rect] { return rect ? rect->AnchoredPosition() : engine::Vector2{}; };
  motion.setPosition = [rect](engine::Vector2 p) {
    if (engine::RectTransform* r = rect.Get()) r->SetAnchoredPosition(p);
  };
  motion.positionTarget = rect;
  return motion;
}

void ShowAnimation::ApplyHidden() {
  if (showAnimType != ShowAnimType::FADE) return WidgetMotion().ApplyHidden();
  if (engine::UiImage* image = GetComponent<engine::UiImage>()) {
    engine::Color color = image->GetColor();
    color.a = 1;
    image->SetColor(color);
  }
}

void ShowAnimation::Show() {
  if (rectTransform) Play(false, delayTime);
}

void ShowAnimation::HideAnimation() {
  if (rectTransform) Play(true, 0);
}

// `tween` stays empty when there is nothing to animate: a fade without an image, or the exit of a
// shake.
void ShowAnimation::Play(bool hidden, float delay) {
  std::optional<engine::Tween> tween;
  if (showAnimType == ShowAnimType::FADE) {
    if (engine::UiImage* image = GetComponent<engine::UiImage>()) {
      const engine::Ref<engine::UiImage> target(image);
      // Runs from the image's current alpha to 0 or 1, so a fade that starts halfway continues
      // from there.
      tween = engine::Tweens::ToAlpha([target] { return target ? target->GetColor() : engine::Color{}; },
                                      [target](engine::Color c) {
                                        if (engine::UiImage* i = target.Get()) i->SetColor(c);
                                      },
                                      hidden ? 0.0f : 1.0f, timeAnim)
                  .SetTarget(target);
    }
  } else {
    tween = WidgetMotion().TweenTo(hidden, timeAnim);
  }
  if (tween) tween->SetDelay(delay).SetUnscaledTime();
}

void ShowAnimation::Describe(engine::TypeBuilder<ShowAnimation>& type) {
  type.Inherit<ShowAnimationBase>()
      .Field("showAnimType", &ShowAnimation::showAnimType)
      .Field("delayTime", &ShowAnimation::delayTime)
      .Field("rectTransform", &ShowAnimation::rectTransform)
      .Operation("Show", &ShowAnimation::Show)
      .Operation("HideAnimation", &ShowAnimation::HideAnimation);
}

}  // namespace tapline
