#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "game/ui/animation/show_motion.h"

namespace tapline {

// ShowAnimation's entrances for a scene object outside the widget layer, on its local transform and on
// scaled time: no delay, no fade, no exit. The hidden pose goes through zero-length tweens, so it shows at
// the next tween update rather than at the call.
class ShowAnimationTranform : public ShowAnimationBase {
 public:
  enum class ShowAnimType : int32_t {
    ZOOM_IN = 0,
    ZOOM_OUT = 1,
    SHAKE = 2,
    MOVE_FROM_BOTTOM = 3,
    MOVE_FROM_TOP = 4,
    MOVE_FROM_LEFT = 5,
    MOVE_FROM_RIGHT = 6,
  };

  ShowAnimType showAnimType = ShowAnimType::ZOOM_OUT;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { Play(true, 0); }

  static void Describe(engine::TypeBuilder<ShowAnimationTranform>& type);

 private:
  void Play(bool hidden, float duration);

  engine::Ref<engine::Transform> targetTransform;
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::ShowAnimationTranform::ShowAnimType> {
  using T = tapline::ShowAnimationTranform::ShowAnimType;
  static constexpr engine::EnumName<T> kNames[] = {
      {T::ZOOM_IN, "ZOOM_IN"},
      {T::ZOOM_OUT, "ZOOM_OUT"},
      {T::SHAKE, "SHAKE"},
      {T::MOVE_FROM_BOTTOM, "MOVE_FROM_BOTTOM"},
      {T::MOVE_FROM_TOP, "MOVE_FROM_TOP"},
      {T::MOVE_FROM_LEFT, "MOVE_FROM_LEFT"},
      {T::MOVE_FROM_RIGHT, "MOVE_FROM_RIGHT"},
  };
};
