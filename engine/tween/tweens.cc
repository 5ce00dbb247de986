/*
 * Builds tweens from a getter, a setter, an end value and a duration, and puts them on the list of
 * the current World's TweenManager before returning their handles. The transform shortcuts go
 * through OnTransform, which holds the transform in a Ref, makes it the tween's target and passes
 * on an optional shape. Punches and shakes first compute a path of offsets, which AlongPath plays
 * around the start value. No value moves here: the ValueTween later reads its start through the
 * getter in Capture and writes through the setter in Render. Kill and query calls pass straight to
 * the manager.
 */
#include "engine/tween/tweens.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/text/utf8.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shapes.h"
#include "engine/tween/value_tween.h"

namespace engine {

namespace {

template <TweenValue T>
Tween Add(const std::shared_ptr<ValueTween<T>>& tween) {
  // The manager's list holds a shared pointer, so the tween lives on when the caller drops the
  // returned handle.
  Tweens::Manager().Add(tween);
  return Tween(tween);
}

// A tween of one property of a transform, which becomes its target.
template <TweenValue T, class Get, class Set>
Tween OnTransform(Transform* transform, const char* what, Get get, Set set, T end, float duration,
                  typename ValueTween<T>::Shape shape = {}) {
  // A null transform yields an empty handle and nothing reaches the manager; `what` serves only to
  // name the shortcut in this warning.
  if (!transform) {
    Log::Warning(std::string("Tweens::") + what + ": no transform to tween");
    return Tween();
  }
  // The lambdas outlive this call and may run after the transform is gone, so they hold a Ref
  // instead of the raw pointer. Each checks it again by itself, which still holds if the handle is
  // later given another target.
  const Ref<Transform> ref(transform);
  auto tween = std::make_shared<ValueTween<T>>(
      [ref, get] {
        Transform* t = ref.Get();
        return t ? get(*t) : T{};
      },
      [ref, set](T value) {
        if (Transform* t = ref.Get()) set(*t, value);
      },
      end, duration);
  tween->options.target = ref;
  tween->SetShape(std::move(shape));
  return Add(tween);
}

Vector3 ReadPosition(const Transform& t) {
  return t.Position();
}
void WritePosition(Transform& t, Vector3 v) {
  t.SetPosition(v);
}
Vector3 ReadLocalPosition(const Transform& t) {
  return t.LocalPosition();
}
void WriteLocalPosition(Transform& t, Vector3 v) {
  t.SetLocalPosition(v);
}
Vector3 ReadLocalScale(const Transform& t) {
  return t.LocalScale();
}
void WriteLocalScale(Transform& t, Vector3 v) {
  t.SetLocalScale(v);
}
Vector3 ReadEuler(const Transform& t) {
  return t.EulerAngles();
}
void WriteEuler(Transform& t, Vector3 v) {
  t.SetEulerAngles(v);
}
Vector3 ReadLocalEuler(const Transform& t) {
  return t.LocalEulerAngles();
}
void WriteLocalEuler(Transform& t, Vector3 v) {
  t.SetLocalEulerAngles(v);
}

using ReadVector = Vector3 (*)(const Transform&);
using WriteVector = void (*)(Transform&, Vector3);

// Fast from 350° to 10° gives a difference of -340, which ShortTurn makes +20, so the angle runs
// from 350 up to 370. The empty shape makes Render fall back to TweenLerp, which runs from 350
// down to 10.
ValueTween<Vector3>::Shape RotationShape(RotateMode mode) {
  if (mode == RotateMode::Fast) return TweenShapes::ShortestAngles;
  return {};
}

// Offsets along `path` from the start; relative with no change, so it ends where it began and an
// Incremental loop does not drift.
Tween AlongPath(Transform* transform, const char* what, ReadVector read, WriteVector write,
                std::vector<Vector3> path, float duration) {
  // The zero end becomes the start value itself once SetRelative applies, so from and to are equal
  // and the motion comes from the shape alone. The path is walked by eased progress: under the
  // default OutQuad the early swings pass faster than the late ones, and an ease that overshoots
  // is clamped to the path's ends.
  Tween tween = OnTransform<Vector3>(transform, what, read, write, Vector3::Zero(), duration,
                                     [path = std::move(path)](const Vector3& from, const Vector3&, float e) {
                                       return from + TweenShapes::AlongPath(path, e);
                                     });
  return tween.SetRelative();
}

// The random path is drawn once, when the tween is made, so its loops repeat the same swings. It
// is also drawn before OnTransform checks for null, so a call without a transform still advances
// the shared random source.
Tween Shake(Transform* transform, const char* what, ReadVector read, WriteVector write, float duration,
            Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return AlongPath(transform, what, read, write,
                   TweenShapes::ShakePath(strength, duration, vibrato, randomness, fadeOut, Random::Shared()),
                   duration);
}

Vector3 Uniform(float v) {
  return {v, v, v};
}

}  // namespace

// Looked up on each call and not cached, so a tween joins whichever World is current when it is
// made.
TweenManager& Tweens::Manager() {
  return World::Current().Service<TweenManager>();
}

// Sets no target, so a tween made this way ends with an object only after the caller sets one on
// the handle. A negative duration becomes 0 in the ValueTween constructor.
template <TweenValue T>
Tween Tweens::Value(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  return Add(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration));
}

// To is a header template that calls Value from other source files, while the body is here, so
// each kind allowed by TweenValue must be instantiated. A new kind needs a line here as well as in
// value_tween.
template Tween Tweens::Value<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::Value<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tweens::Value<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tweens::Value<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tweens::Value<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

// The setter reads the colour afresh before replacing its alpha, so another tween may change the
// red, green or blue meanwhile. The getter is copied into both lambdas and so runs on each write
// too.
Tween Tweens::ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float alpha,
                      float duration) {
  return To([get] { return get().a; }, [get, set](float a) { set(get().WithAlpha(a)); }, alpha, duration);
}

// Only the count is kept, not the text, so `text` need not outlive the call. 40 code points take
// 40 * 0.05 = 2 seconds; an empty text gives a zero duration and an end of 0. The getter returns a
// constant 0, so the reveal starts from nothing whatever is visible now.
Tween Tweens::TypeText(std::function<void(int)> setVisibleCharacters, std::string_view text) {
  const int count = static_cast<int>(Utf8::Length(text));
  return Value<int>([] { return 0; }, std::move(setVisibleCharacters), count,
                    kTypingSecondsPerCharacter * static_cast<float>(count))
      .SetEase(Ease::Linear);
}

Sequence Tweens::NewSequence() {
  auto core = std::make_shared<SequenceCore>();
  Manager().Add(core);
  return Sequence(core);
}

Tween Tweens::Move(Transform* transform, Vector3 end, float duration) {
  return OnTransform<Vector3>(transform, "Move", ReadPosition, WritePosition, end, duration);
}

// The setter takes y and z from the position at that moment, so a MoveX and a MoveY can run on one
// transform together. Move writes all three axes and would override them.
Tween Tweens::MoveX(Transform* transform, float x, float duration) {
  return OnTransform<float>(
      transform, "MoveX", [](const Transform& t) { return t.Position().x; },
      [](Transform& t, float v) {
        t.SetPosition({v, t.Position().y, t.Position().z});
      },
      x, duration);
}

Tween Tweens::MoveY(Transform* transform, float y, float duration) {
  return OnTransform<float>(
      transform, "MoveY", [](const Transform& t) { return t.Position().y; },
      [](Transform& t, float v) {
        t.SetPosition({t.Position().x, v, t.Position().z});
      },
      y, duration);
}

Tween Tweens::LocalMove(Transform* transform, Vector3 end, float duration) {
  return OnTransform<Vector3>(transform, "LocalMove", ReadLocalPosition, WriteLocalPosition, end, duration);
}

Tween Tweens::LocalMoveY(Transform* transform, float y, float duration) {
  return OnTransform<float>(
      transform, "LocalMoveY", [](const Transform& t) { return t.LocalPosition().y; },
      [](Transform& t, float v) {
        Vector3 p = t.LocalPosition();
        p.y = v;
        t.SetLocalPosition(p);
      },
      y, duration);
}

Tween Tweens::Scale(Transform* transform, float uniform, float duration) {
  return Scale(transform, Uniform(uniform), duration);
}

Tween Tweens::Scale(Transform* transform, Vector3 end, float duration) {
  return OnTransform<Vector3>(transform, "Scale", ReadLocalScale, WriteLocalScale, end, duration);
}

// In Fast mode whole turns cancel out: from 0 to 720 ShortTurn gives 0 and nothing turns. Full
// spins need FastBeyond360.
Tween Tweens::Rotate(Transform* transform, Vector3 euler, float duration, RotateMode mode) {
  return OnTransform<Vector3>(transform, "Rotate", ReadEuler, WriteEuler, euler, duration,
                              RotationShape(mode));
}

Tween Tweens::LocalRotate(Transform* transform, Vector3 euler, float duration, RotateMode mode) {
  return OnTransform<Vector3>(transform, "LocalRotate", ReadLocalEuler, WriteLocalEuler, euler, duration,
                              RotationShape(mode));
}

// Without a shape the angle is interpolated literally: from z = 30, 720 degrees runs to 750, two
// full turns. All three local angles are written each time, x and y at their start values.
Tween Tweens::RotateZBy(Transform* transform, float degrees, float duration) {
  return OnTransform<Vector3>(transform, "RotateZBy", ReadLocalEuler, WriteLocalEuler, {0, 0, degrees},
                              duration)
      .SetRelative();
}

// The hop is added to local y on top of the straight line. With count 2, e = 0.25 is the middle of
// the first hop and gives the full height; at e = 1 the hop is 0, so it lands exactly on `end`. A
// count below 1 hops once.
Tween Tweens::LocalJump(Transform* transform, Vector3 end, float height, int count, float duration) {
  return OnTransform<Vector3>(
      transform, "LocalJump", ReadLocalPosition, WriteLocalPosition, end, duration,
      [height, count](const Vector3& from, const Vector3& to, float e) {
        return TweenLerp(from, to, e) + Vector3{0, height * TweenShapes::HopHeight(e, count), 0};
      });
}

// The swing count is fixed here from vibrato * duration: 10 a second for 0.4 seconds gives 4
// swings. With elasticity 1 they reach 1, -0.75, 0.5 and -0.25 times the punch, then return to
// zero.
Tween Tweens::PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato,
                            float elasticity) {
  return AlongPath(transform, "PunchPosition", ReadLocalPosition, WriteLocalPosition,
                   TweenShapes::PunchPath(punch, duration, vibrato, elasticity), duration);
}

// The punch is added to the scale, not multiplied: 0.2 on a scale of 1 with 10 swings and
// elasticity 1 peaks at 1.2, then dips to 0.82.
Tween Tweens::PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  return AlongPath(transform, "PunchScale", ReadLocalScale, WriteLocalScale,
                   TweenShapes::PunchPath(punch, duration, vibrato, elasticity), duration);
}

Tween Tweens::PunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato,
                            float elasticity) {
  return AlongPath(transform, "PunchRotation", ReadLocalEuler, WriteLocalEuler,
                   TweenShapes::PunchPath(punch, duration, vibrato, elasticity), duration);
}

Tween Tweens::ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato,
                            float randomness, bool fadeOut) {
  return Shake(transform, "ShakePosition", ReadLocalPosition, WriteLocalPosition, duration, strength, vibrato,
               randomness, fadeOut);
}

// The strength bounds each axis separately, so a strength of 1 can move the object up to about
// 1.73 units diagonally.
Tween Tweens::ShakePosition(Transform* transform, float duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
  return ShakePosition(transform, duration, Uniform(strength), vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Transform* transform, float duration, Vector3 strength, int vibrato,
                            float randomness, bool fadeOut) {
  return Shake(transform, "ShakeRotation", ReadLocalEuler, WriteLocalEuler, duration, strength, vibrato,
               randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Transform* transform, float duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
  return ShakeRotation(transform, duration, Uniform(strength), vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato,
                         float randomness, bool fadeOut) {
  return Shake(transform, "ShakeScale", ReadLocalScale, WriteLocalScale, duration, strength, vibrato,
               randomness, fadeOut);
}

Tween Tweens::ShakeScale(Transform* transform, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
  return ShakeScale(transform, duration, Uniform(strength), vibrato, randomness, fadeOut);
}

// This and the calls below see only the current World's manager, so tweens of another World are
// neither reached nor counted.
int Tweens::Kill(const Ref<Object>& target, bool complete) {
  return Manager().KillTarget(target, complete);
}
int Tweens::KillById(const TweenId& id, bool complete) {
  return Manager().KillId(id, complete);
}
int Tweens::KillAll(bool complete) {
  return Manager().KillAll(complete);
}
bool Tweens::IsTweening(const Ref<Object>& target) {
  return Manager().HasLive(target);
}
bool Tweens::IsTweening(const TweenId& id) {
  return Manager().HasLive(id);
}
int Tweens::PlayingCount() {
  return Manager().PlayingCount();
}
int Tweens::ActiveCount() {
  return Manager().ActiveCount();
}

}  // namespace engine
