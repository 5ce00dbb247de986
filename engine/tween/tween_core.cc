#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"
#include "engine/core/time.h"

namespace engine {

namespace {

constexpr float kMaxLoopsPerStep = 1000;

}  // namespace

bool TweenCore::Fire(const std::function<void()>& callback, const char* where, int epoch) const {
  if (callback) Guarded(where, callback);
  return epoch_ == epoch && !killed_;
}

bool TweenCore::IsAlive() const {
  return !killed_ && !TargetLost() && (!parent_ || parent_->IsAlive());
}

float TweenCore::Eased(float position) const {
  const float t = options.duration > 0 ? position / options.duration : position;
  return Easing::Evaluate(options.ease, t, options.easeParam, options.easePeriod);
}

float TweenCore::Span() const {
  const int loops = std::max(options.loops, 1);
  return options.delay + std::max(options.duration, 0.0f) * static_cast<float>(loops);
}

TweenCore::Place TweenCore::PlaceAt(float t) const {
  const float d = options.duration;
  const int loops = std::max(options.loops, 1);
  if (t < 0) return {};
  if (d <= 0 || t >= d * static_cast<float>(loops)) return {loops - 1, EndPosition(), true};
  Place place;
  place.loop = std::min(static_cast<int>(std::floor(t / d)), loops - 1);
  place.position = std::clamp(t - static_cast<float>(place.loop) * d, 0.0f, d);
  return place;
}

void TweenCore::ApplyFromValues() {
  if (!options.from || captured_) return;
  captured_ = true;
  Capture();
  if (!killed_) Render(0, 0);
}

void TweenCore::Advance(float dt) {
  if (startedFromFrame_ == Time::FrameCount()) return;
  if (!touched_) {
    touched_ = true;
    ApplyFromValues();
    if (killed_) return;
  }
  if (delayElapsed_ < options.delay) {
    delayElapsed_ += dt;
    if (delayElapsed_ < options.delay) return;
    // The part of this frame past the delay already counts.
    dt = delayElapsed_ - options.delay;
    delayElapsed_ = options.delay;
  }
  const float d = options.duration;
  if (d <= 0) {
    MoveTo({LastLoop(), EndPosition(), true});
    return;
  }
  Place place{loop_, position_ + dt, false};
  if (place.position >= d) {
    // Long frames can cross several loops; infinite ones wrap here so the clock never grows. A duration far
    // below the frame's crosses at most the loops left (an endless tween kMaxLoopsPerStep), so the count
    // cannot overflow nor the loop hold the frame.
    const float left = LoopCount() > 0 ? static_cast<float>(LoopCount() - place.loop) : kMaxLoopsPerStep;
    const float wraps = std::min(std::floor(place.position / d), left);
    place.loop += static_cast<int>(wraps);
    place.position = std::clamp(place.position - wraps * d, 0.0f, d);
    if (LoopCount() > 0 && place.loop >= LoopCount()) place = {LoopCount() - 1, d, true};
  }
  MoveTo(place);
}

void TweenCore::StartFrom(float alreadyRun) {
  if (!IsAlive() || parent_) return;
  startedFromFrame_ = -1;
  Advance(std::max(0.0f, alreadyRun));
  startedFromFrame_ = Time::FrameCount();
}

void TweenCore::Seek(float local) {
  if (killed_ || completed_) return;
  const float t = local - options.delay;
  if (t < 0) return;
  MoveTo(PlaceAt(t));
}

void TweenCore::Rewind(float local) {
  if (killed_ || !started_) return;
  ++epoch_;
  const Place place = PlaceAt(local - options.delay);
  completed_ = false;
  loop_ = place.loop;
  position_ = place.position;
  Render(loop_, position_);
}

void TweenCore::MoveTo(Place place) {
  // Game code runs inside (getters, setters, callbacks, a sequence's children); one that kills this
  // tween or moves it again (complete, restart, a nested update) owns it from then on.
  const int epoch = ++epoch_;
  auto stopped = [&] { return killed_ || epoch_ != epoch; };
  if (!started_) {
    started_ = true;
    if (!captured_) {
      captured_ = true;
      Capture();
    }
    if (stopped() || !Fire(callbacks.onStart, "tween OnStart", epoch)) return;
  }
  while (loop_ < place.loop) {
    Render(loop_, EndPosition());
    if (stopped() || !Fire(callbacks.onStepComplete, "tween OnStepComplete", epoch)) return;
    ++loop_;
  }
  loop_ = place.loop;
  position_ = place.position;
  Render(loop_, position_);
  if (stopped() || !Fire(callbacks.onUpdate, "tween OnUpdate", epoch)) return;
  if (!place.done) return;
  completed_ = true;
  if (!Fire(callbacks.onStepComplete, "tween OnStepComplete", epoch)) return;
  if (!Fire(callbacks.onComplete, "tween OnComplete", epoch)) return;
  // A sequence replays its children, so only top-level tweens end when complete.
  if (!parent_) Finish();
}

void TweenCore::Finish() {
  killed_ = true;
  ++epoch_;
  if (callbacks.onKill) Guarded("tween OnKill", callbacks.onKill);
}

void TweenCore::Complete() {
  if (!IsAlive() || parent_) return;
  touched_ = true;
  delayElapsed_ = options.delay;
  MoveTo({LastLoop(), EndPosition(), true});
}

void TweenCore::Kill(bool complete) {
  if (!IsAlive() || parent_) return;
  if (complete) {
    Complete();
  } else {
    Finish();
  }
}

void TweenCore::Restart() {
  if (!IsAlive() || parent_) return;
  ++epoch_;
  if (captured_) RewindAll();
  delayElapsed_ = 0;
  loop_ = 0;
  position_ = 0;
  completed_ = false;
  playing_ = true;
}

void TweenCore::SetPlaying(bool playing) {
  if (!parent_) playing_ = playing;
}

void TweenCore::DieSilently() {
  killed_ = true;
  ++epoch_;
}

}  // namespace engine
