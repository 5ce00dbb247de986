#pragma once

#include <functional>
#include <memory>

#include "engine/tween/tween_options.h"

namespace engine {

class SequenceCore;
class TweenCore;

// The options and controls every tween handle has, returning the handle for chaining:
//   Tweens::Move(t, {0, 2, 0}, 0.5f).SetDelay(0.2f).SetEase(Ease::OutBack).OnComplete(done);
// Handles are weak: once the tween is gone every call is a no-op and IsActive() is false. Options are
// meant to be set in the frame the tween is made, before it starts or goes into a sequence. The controls
// (Pause to Kill) are for top-level tweens; one in a sequence follows its sequence.
template <class Self>
class TweenControl {
 public:
  // Alive: not yet completed or killed.
  bool IsActive() const;
  bool IsPlaying() const;
  int CompletedLoops() const;
  // One loop, in seconds: for a sequence, the length of its timeline.
  float Duration() const;

  Self& SetDelay(float seconds);
  // Unset means the default, OutQuad.
  Self& SetEase(Ease ease);
  // `param`: the overshoot of Back kinds, the amplitude of Elastic kinds, the flash count of Flash kinds.
  Self& SetEase(Ease ease, float param, float period = 0);
  // count -1 loops forever; 0 counts as 1.
  Self& SetLoops(int count, LoopType type = LoopType::Restart);
  // Real time: keeps running when the time scale is 0.
  Self& SetUnscaledTime(bool unscaled = true);
  Self& SetId(TweenId id);
  // The tween dies, without callbacks, once its target is destroyed.
  Self& SetTarget(const Ref<Object>& target);

  Self& OnStart(std::function<void()> callback);
  Self& OnUpdate(std::function<void()> callback);
  Self& OnStepComplete(std::function<void()> callback);
  Self& OnComplete(std::function<void()> callback);
  Self& OnKill(std::function<void()> callback);

  Self& Pause();
  Self& Play();
  // Back to the start values, delay included, and playing.
  Self& Restart();
  // Already `alreadyRun` seconds in at this frame's time (a beat heard that long ago started it): the
  // frame's own update does not move it on again. Call it last, once the options are set.
  Self& StartFrom(float alreadyRun);
  // To the end of the last loop (of the current one when it loops forever): OnComplete runs, then OnKill.
  void Complete();
  // Removes it where it is, running OnKill; with `complete`, completes it first.
  void Kill(bool complete = false);

 protected:
  TweenControl() = default;
  explicit TweenControl(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}
  // The core to control, or null (logged) for one inside a sequence.
  std::shared_ptr<TweenCore> Controlled(const char* what) const;
  Self& Me() { return static_cast<Self&>(*this); }

  std::weak_ptr<TweenCore> core_;
};

// A value tween: one value from its start to its end.
class Tween : public TweenControl<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenCore> core) : TweenControl(std::move(core)) {}

  Tween& SetDuration(float seconds);
  // The end is an offset from the value read at the start.
  Tween& SetRelative(bool relative = true);
  // Goes from the end value to the current one instead.
  Tween& From();
  Tween& SetSnapping(bool snapping = true);

 private:
  friend class Sequence;
};

// A timeline of tweens and callbacks, itself a tween (loops, delay, id, target, callbacks). Build it in
// the frame it is made; it owns the tweens put into it.
class Sequence : public TweenControl<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(const std::shared_ptr<SequenceCore>& core);

  // After everything there.
  Sequence& Append(const Tween& tween);
  // At the same place as the last tween added.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float at, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

  // A sequence goes into another as a tween.
  operator Tween() const { return Tween(core_); }

 private:
  std::shared_ptr<SequenceCore> Core() const;
};

extern template class TweenControl<Tween>;
extern template class TweenControl<Sequence>;

}  // namespace engine
