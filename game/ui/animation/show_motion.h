#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/tween/tweens.h"

namespace tapline {

// The entrances the two show animations share (kinds 0 to 6 of both enumerations): each kind's hidden
// pose and its tween from the current value to the hidden or the resting pose. Slides work on a 2D
// position the owner reaches (anchored for widgets, local for scene objects) and leave the other axis alone.
struct ShowMotion {
  enum Kind : int32_t { ZoomIn, ZoomOut, Shake, FromBottom, FromTop, FromLeft, FromRight };

  int32_t kind = ZoomOut;
  float maxZoom = 5;
  float minZoom = 0;
  float maxWidth = 3000;
  float maxHeight = 3000;
  engine::Vector3 defaultScale;
  engine::Vector2 defaultPosition;
  engine::Transform* transform = nullptr;  // scale and rotation
  std::function<engine::Vector2()> getPosition;
  std::function<void(engine::Vector2)> setPosition;
  engine::Ref<engine::Object> positionTarget;  // the position tweens die with it

  // Writes the hidden pose at once; SHAKE and unknown kinds have none.
  void ApplyHidden() const;
  // A tween to the hidden pose (`hidden`) or back to rest. SHAKE shakes the rotation on the way to rest
  // and has no hidden tween; unknown kinds have neither.
  std::optional<engine::Tween> TweenTo(bool hidden, float duration) const;
};

// The fields and the set-up both show components share: durations, distances and the resting pose taken
// when the component wakes.
class ShowAnimationBase : public engine::Component {
 public:
  float timeAnim = 0.5f;
  float maxZoom = 5;
  float minZoom = 0;
  float maxWidth = 3000;
  float maxHeight = 3000;

  static void Describe(engine::TypeBuilder<ShowAnimationBase>& type);

 protected:
  // The motion of `kind` on this object; the owner adds the position access.
  ShowMotion Motion(int32_t kind) const;

  engine::Vector3 defaultScale;
  engine::Vector2 defaultPosition;
};

}  // namespace tapline
