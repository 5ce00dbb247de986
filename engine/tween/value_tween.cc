#include "engine/tween/value_tween.h"

#include "engine/core/guard.h"

namespace engine {

template <TweenValue T>
ValueTween<T>::ValueTween(Getter get, Setter set, T end, float duration)
    : get_(std::move(get)), set_(std::move(set)), end_(end) {
  options.duration = duration > 0 ? duration : 0;
}

template <TweenValue T>
void ValueTween<T>::Capture() {
  T current = end_;
  // A getter that throws, or a target already gone, ends the tween rather than failing every frame.
  if (TargetLost() || !Guarded("tween getter", [&] { current = get_(); })) {
    DieSilently();
    return;
  }
  const T end = options.relative ? current + end_ : end_;
  from_ = options.from ? end : current;
  to_ = options.from ? current : end;
}

template <TweenValue T>
void ValueTween<T>::Render(int loop, float position) {
  if (TargetLost()) return;
  T from = from_;
  T to = to_;
  if (options.loopType == LoopType::Incremental && loop > 0) {
    const T shift = TweenRepeat(to_ - from_, loop);
    from = from + shift;
    to = to + shift;
  }
  // A Yoyo loop of odd index plays the forward loop mirrored in time.
  const bool backward = options.loopType == LoopType::Yoyo && loop % 2 == 1;
  const float loopEnd = options.duration > 0 ? options.duration : 1;
  const float e = Eased(backward ? loopEnd - position : position);
  T value = shape_ ? shape_(from, to, e) : TweenLerp(from, to, e);
  if (options.snapping) value = TweenSnap(value);
  if (!Guarded("tween setter", [&] { set_(value); })) DieSilently();
}

template class ValueTween<float>;
template class ValueTween<int>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Color>;

}  // namespace engine
