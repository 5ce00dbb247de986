#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/animation/show_motion.h"

namespace tapline {

// A widget's entrance at every enable (zoom, shake, slide or fade, after `delayTime`), on real time so it
// plays through a pause; HideAnimation plays the exit and leaves the widget enabled. Disabling applies the
// hidden pose at once. The resting pose is taken once, when the component wakes. Widgets without a rect
// transform are left alone.
class ShowAnimation : public ShowAnimationBase {
 public:
  enum class ShowAnimType : int32_t {
    ZOOM_IN = 0,
    ZOOM_OUT = 1,
    SHAKE = 2,
    MOVE_FROM_BOTTOM = 3,
    MOVE_FROM_TOP = 4,
    MOVE_FROM_LEFT = 5,
    MOVE_FROM_RIGHT = 6,
    // The hidden state stays opaque: the entrance fades only after an exit faded it out.
    FADE = 7,
  };

  ShowAnimType showAnimType = ShowAnimType::ZOOM_OUT;
  float delayTime = 0;

  void Awake() override;
  void OnEnable() override { Show(); }
  void OnDisable() override;

  void Show();
  void HideAnimation();
  // The resting anchored position as (x, y, 0); writing keeps x and y and moves nothing now.
  engine::Vector3 DefaultPosition() const { return {defaultPosition.x, defaultPosition.y, 0}; }
  void SetDefaultPosition(engine::Vector3 position) { defaultPosition = {position.x, position.y}; }
  engine::Vector3 DefaultScale() const { return defaultScale; }
  void SetDefaultScale(engine::Vector3 scale) { defaultScale = scale; }

  static void Describe(engine::TypeBuilder<ShowAnimation>& type);

 private:
  ShowMotion WidgetMotion() const;
  void ApplyHidden();
  // The exit (`hidden`) or the entrance (after `delay`), on real time.
  void Play(bool hidden, float delay);

  engine::Ref<engine::RectTransform> rectTransform;
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::ShowAnimation::ShowAnimType> {
  using T = tapline::ShowAnimation::ShowAnimType;
  static constexpr engine::EnumName<T> kNames[] = {
      {T::ZOOM_IN, "ZOOM_IN"},
      {T::ZOOM_OUT, "ZOOM_OUT"},
      {T::SHAKE, "SHAKE"},
      {T::MOVE_FROM_BOTTOM, "MOVE_FROM_BOTTOM"},
      {T::MOVE_FROM_TOP, "MOVE_FROM_TOP"},
      {T::MOVE_FROM_LEFT, "MOVE_FROM_LEFT"},
      {T::MOVE_FROM_RIGHT, "MOVE_FROM_RIGHT"},
      {T::FADE, "FADE"},
  };
};
