#include "game/modes/loop/loop_time_bar_fill.h"

#include <algorithm>

namespace tapline {

void LoopTimeBarFill::Describe(engine::TypeBuilder<LoopTimeBarFill>& type) {
  type.Field("slider", &LoopTimeBarFill::slider)
      .Field("fill", &LoopTimeBarFill::fill)
      .Field("width", &LoopTimeBarFill::width);
}

void LoopTimeBarFill::LateUpdate() {
  const engine::Slider* bar = slider.Get();
  engine::Transform* drawn = fill.Get();
  if (!bar || !drawn) return;
  const float share = std::clamp(bar->NormalizedValue(), 0.0f, 1.0f);
  const engine::Vector3 scale = drawn->LocalScale();
  // The sprite is `width` wide at its full scale: shrink it toward its left end.
  drawn->SetLocalScale({scale.y * share, scale.y, scale.z});
  drawn->SetLocalPosition({-width * (1 - share) / 2, drawn->LocalPosition().y, drawn->LocalPosition().z});
}

}  // namespace tapline
