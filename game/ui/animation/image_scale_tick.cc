#include "game/ui/animation/image_scale_tick.h"

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace tapline {

void ImageScaleTick::Awake() {
  const engine::Vector3 local = GetTransform()->LocalScale();
  restScale = {local.x, local.y};
}

void ImageScaleTick::Tick(int /*bpm*/, float sinceBeat) {
  engine::Transform* transform = GetTransform();
  const engine::Vector3 rest{restScale.x, restScale.y, 0};
  transform->SetLocalScale(rest);
  // One timeline for both halves, so that a pulse started late by a frame runs on into its second half.
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Scale(transform, {scale.x, scale.y, 0}, time))
      .Append(engine::Tweens::Scale(transform, rest, time))
      .SetTarget(engine::Ref<engine::Object>(transform))
      .StartFrom(sinceBeat);
}

void ImageScaleTick::Describe(engine::TypeBuilder<ImageScaleTick>& type) {
  type.Field("scale", &ImageScaleTick::scale).Field("time", &ImageScaleTick::time);
}

}  // namespace tapline
