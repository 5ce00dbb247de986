#pragma once

#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_values.h"

namespace engine {

class TweenManager;
class Transform;

// How a rotation tween reaches its Euler angles: the short way round (each axis turns at most 180°), or
// literally, so 0 to 720 spins twice.
enum class RotateMode { Fast, FastBeyond360 };

// Making and controlling the tweens of the current World. Every tween made here plays from the next tween
// update on, reads its start value when it starts (after its delay) and eases with OutQuad unless told
// otherwise. The transform shortcuts take the transform as their target, so they die with it.
class Tweens {
 public:
  static TweenManager& Manager();

  // Any value kind (float, int, Vector2, Vector3, Color) through a getter and a setter; the value type
  // is the getter's. Components with colours, alphas, sizes or volumes build their tweens on this and set
  // themselves as the target.
  template <class Get, class Set>
  static Tween To(Get get, Set set, std::decay_t<std::invoke_result_t<Get&>> end, float duration) {
    using T = std::decay_t<std::invoke_result_t<Get&>>;
    static_assert(TweenValue<T>, "tweens drive float, int, Vector2, Vector3 or Color values");
    return Value<T>(std::function<T()>(std::move(get)), std::function<void(T)>(std::move(set)), end,
                    duration);
  }
  // Only the alpha of a colour property; the other channels stay as they are each frame.
  static Tween ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float alpha,
                       float duration);
  // A typing reveal: the visible character count from 0 to the code points of `text`, rich-text tag
  // characters included, at a fixed pace, linear.
  static Tween TypeText(std::function<void(int)> setVisibleCharacters, std::string_view text);
  static constexpr float kTypingSecondsPerCharacter = 0.05f;

  static Sequence NewSequence();

  // Transform shortcuts. Punches and shakes move the local values about where they were when the tween
  // started and return there exactly; `vibrato` is swings per second.
  static Tween Move(Transform* transform, Vector3 end, float duration);
  static Tween MoveX(Transform* transform, float x, float duration);
  static Tween MoveY(Transform* transform, float y, float duration);
  static Tween LocalMove(Transform* transform, Vector3 end, float duration);
  static Tween LocalMoveY(Transform* transform, float y, float duration);
  static Tween Scale(Transform* transform, float uniform, float duration);
  static Tween Scale(Transform* transform, Vector3 end, float duration);
  static Tween Rotate(Transform* transform, Vector3 euler, float duration,
                      RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform* transform, Vector3 euler, float duration,
                           RotateMode mode = RotateMode::Fast);
  // Turns about the object's own z axis by `degrees` (local Euler angles; beyond 360 spins on).
  static Tween RotateZBy(Transform* transform, float degrees, float duration);
  // Local position to `end`, hopping `count` times `height` high on the way.
  static Tween LocalJump(Transform* transform, Vector3 end, float height, int count, float duration);
  static Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                             float elasticity = 1);
  static Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);
  static Tween PunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                             float elasticity = 1);
  static Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakePosition(Transform* transform, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeRotation(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeRotation(Transform* transform, float duration, float strength = 90, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
  static Tween ShakeScale(Transform* transform, float duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);

  // Control of top-level tweens by target or id (tweens inside sequences follow their sequence). A kill
  // does not complete unless asked; a completing one shows the end values and runs OnComplete first.
  // Each returns how many tweens it reached.
  static int Kill(const Ref<Object>& target, bool complete = false);
  static int KillById(const TweenId& id, bool complete = false);
  static int KillAll(bool complete = false);
  static int Complete(const Ref<Object>& target) { return Kill(target, true); }
  static int CompleteById(const TweenId& id) { return KillById(id, true); }

  // Whether a live tween (playing or paused) has this target / id.
  static bool IsTweening(const Ref<Object>& target);
  static bool IsTweening(const TweenId& id);
  static int PlayingCount();
  static int ActiveCount();

 private:
  template <TweenValue T>
  static Tween Value(std::function<T()> get, std::function<void(T)> set, T end, float duration);
};

}  // namespace engine
