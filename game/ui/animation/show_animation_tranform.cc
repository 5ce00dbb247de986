/*
 * Applies the shared show motions to an object's local transform. Awake records the resting pose
 * and asks for the hidden one, enabling plays the entrance over `timeAnim`, and disabling asks for
 * the hidden pose again.
 */
#include "game/ui/animation/show_animation_tranform.h"

#include <optional>

namespace tapline {

void ShowAnimationTranform::Awake() {
  // Overwrites whatever the scene data put in this field. The pose is read before Play, which
  // would otherwise move the object away from the values to be remembered.
  targetTransform = GetTransform();
  defaultScale = targetTransform->LocalScale();
  const engine::Vector3 local = targetTransform->LocalPosition();
  defaultPosition = {local.x, local.y};
  Play(true, 0);
}

void ShowAnimationTranform::OnEnable() {
  Play(false, timeAnim);
}

void ShowAnimationTranform::Play(bool hidden, float duration) {
  if (!targetTransform) return;
  const engine::Ref<engine::Transform> target = targetTransform;
  ShowMotion motion = Motion(static_cast<int32_t>(showAnimType));
  motion.getPosition = [target] {
    const engine::Vector3 p = target ? target->LocalPosition() : engine::Vector3{};
    return engine::Vector2{p.x, p.y};
  };
  motion.setPosition = [target](engine::Vector2 p) {
    // Slides are 2D, so the current z is read back and written unchanged.
    if (engine::Transform* t = target.Get()) t->SetLocalPosition({p.x, p.y, t->LocalPosition().z});
  };
  motion.positionTarget = target;
  // The result can be ignored, since no delay or time mode is set on it. It is empty for the
  // hidden side of SHAKE, which leaves the object as it is.
  motion.TweenTo(hidden, duration);
}

void ShowAnimationTranform::Describe(engine::TypeBuilder<ShowAnimationTranform>& type) {
  type.Inherit<ShowAnimationBase>()
      .Field("showAnimType", &ShowAnimationTranform::showAnimType)
      .Field("targetTransform", &ShowAnimationTranform::targetTransform);
}

}  // namespace tapline
