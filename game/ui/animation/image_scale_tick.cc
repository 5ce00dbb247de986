#include "game/ui/animation/image_scale_tick.h"

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace tapline {

void ImageScaleTick::Awake() {
  const engine::Vector3 local = GetTransform()->LocalScale();
  restScale = {local.x, local.y};
}

void ImageScaleTick::Tick(int /*bpm*/, float /*sinceBeat*/) {
  engine::Transform* transform = GetTransform();
  const engine::Vector3 rest{restScale.x, restScale.y, 0};
  transform->SetLocalScale(rest);
  const engine::Ref<engine::Transform> target(transform);
  const float duration = time;
  engine::Tweens::Scale(transform, {scale.x, scale.y, 0}, duration).OnComplete([target, rest, duration] {
    if (engine::Transform* t = target.Get()) engine::Tweens::Scale(t, rest, duration);
  });
}

void ImageScaleTick::Describe(engine::TypeBuilder<ImageScaleTick>& type) {
  type.Field("scale", &ImageScaleTick::scale).Field("time", &ImageScaleTick::time);
}

}  // namespace tapline
