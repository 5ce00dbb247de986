/*
 * Translates a motion kind into a hidden scale, a hidden offset on one axis or a shake, and either
 * writes the hidden pose or builds a tween. ZoomOf and SlideOf make that choice, and both
 * ShowMotion methods ask them in the same order, so the pose written at once and the pose tweened
 * to agree. The show components get their motion from ShowAnimationBase::Motion and add the
 * position access themselves.
 */
#include "game/ui/animation/show_motion.h"

namespace tapline {

namespace {

constexpr float kShakeDegrees = 10;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 45;

// A slide moves one axis (0 x, 1 y) of the position: hidden at rest + offset.
struct Slide {
  int axis;
  float offset;
};

// With a resting y of 200 and a `maxHeight` of 3000, FromBottom hides at y -2800 and FromTop at y
// 3200.
std::optional<Slide> SlideOf(const ShowMotion& m) {
  switch (m.kind) {
    case ShowMotion::FromBottom:
      return Slide{1, -m.maxHeight};
    case ShowMotion::FromTop:
      return Slide{1, m.maxHeight};
    case ShowMotion::FromLeft:
      return Slide{0, -m.maxWidth};
    case ShowMotion::FromRight:
      return Slide{0, m.maxWidth};
    default:
      return std::nullopt;
  }
}

// The factor multiplies the resting scale: a `maxZoom` of 5 makes ZoomIn shrink from five times
// the size, a `minZoom` of 0 makes ZoomOut grow from nothing.
std::optional<float> ZoomOf(const ShowMotion& m) {
  if (m.kind == ShowMotion::ZoomIn) return m.maxZoom;
  if (m.kind == ShowMotion::ZoomOut) return m.minZoom;
  return std::nullopt;
}

float& Axis(engine::Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

float Rest(const ShowMotion& m, int axis) {
  return axis == 0 ? m.defaultPosition.x : m.defaultPosition.y;
}

}  // namespace

void ShowMotion::ApplyHidden() const {
  if (std::optional<float> zoom = ZoomOf(*this)) {
    transform->SetLocalScale(defaultScale * *zoom);
  } else if (std::optional<Slide> slide = SlideOf(*this)) {
    // The whole position is read first so that the axis not sliding is written back unchanged.
    engine::Vector2 position = getPosition();
    Axis(position, slide->axis) = Rest(*this, slide->axis) + slide->offset;
    setPosition(position);
  }
}

std::optional<engine::Tween> ShowMotion::TweenTo(bool hidden, float duration) const {
  if (std::optional<float> zoom = ZoomOf(*this))
    return engine::Tweens::Scale(transform, hidden ? defaultScale * *zoom : defaultScale, duration);
  if (std::optional<Slide> slide = SlideOf(*this)) {
    const int axis = slide->axis;
    const float end = Rest(*this, axis) + (hidden ? slide->offset : 0);
    // Copied into locals because the tween outlives this struct: callers use a temporary
    // ShowMotion, and a captured `this` would dangle.
    auto get = getPosition;
    auto set = setPosition;
    return engine::Tweens::To(
               [get, axis] {
                 engine::Vector2 p = get();
                 return Axis(p, axis);
               },
               [get, set, axis](float value) {
                 // Read again at every step, so a change made to the other axis during the slide
                 // is kept.
                 engine::Vector2 p = get();
                 Axis(p, axis) = value;
                 set(p);
               },
               end, duration)
        .SetTarget(positionTarget);
  }
  if (kind == Shake && !hidden)
    return engine::Tweens::ShakeRotation(transform, duration, kShakeDegrees, kShakeVibrato, kShakeRandomness,
                                         true);
  return std::nullopt;
}

// Copies the settings as they are now, so later changes to the component affect the next motion,
// not this one. Slides call `getPosition` and `setPosition`, which are still empty here; calling
// an empty std::function throws, so the owner must fill them first.
ShowMotion ShowAnimationBase::Motion(int32_t kind) const {
  ShowMotion motion;
  motion.kind = kind;
  motion.maxZoom = maxZoom;
  motion.minZoom = minZoom;
  motion.maxWidth = maxWidth;
  motion.maxHeight = maxHeight;
  motion.defaultScale = defaultScale;
  motion.defaultPosition = defaultPosition;
  motion.transform = GetTransform();
  return motion;
}

void ShowAnimationBase::Describe(engine::TypeBuilder<ShowAnimationBase>& type) {
  type.Field("timeAnim", &ShowAnimationBase::timeAnim)
      .Field("maxZoom", &ShowAnimationBase::maxZoom)
      .Field("minZoom", &ShowAnimationBase::minZoom)
      .Field("maxWidth", &ShowAnimationBase::maxWidth)
      .Field("maxHeight", &ShowAnimationBase::maxHeight)
      .Field("defaultScale", &ShowAnimationBase::defaultScale)
      .Field("defaultPosition", &ShowAnimationBase::defaultPosition);
}

}  // namespace tapline
