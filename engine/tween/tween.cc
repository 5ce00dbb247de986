/*
 * Implements the handles game code holds on tweens and sequences. Each call locks the weak core_
 * for its own duration and does nothing, or returns a neutral value, when the core is gone. Option
 * and callback setters write straight into the core, which reads them as it plays; the playback
 * controls first go through Controlled, which turns away tweens inside a sequence. Sequence's
 * building calls pass the locked cores on to SequenceCore, which decides whether to accept them.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/tween_core.h"

namespace engine {

// Null means either gone or nested, and only the nested case is logged, so callers need a single
// test.
template <class Self>
std::shared_ptr<TweenCore> TweenControl<Self>::Controlled(const char* what) const {
  auto core = core_.lock();
  if (core && core->IsNested()) {
    Log::Warning(std::string("Tween: ") + what + " is ignored on a tween inside a sequence");
    return nullptr;
  }
  return core;
}

template <class Self>
bool TweenControl<Self>::IsActive() const {
  auto core = core_.lock();
  return core && core->IsAlive();
}

// The core's playing flag stays set when a tween ends, so being alive is tested as well. A tween
// in a sequence reports its own flag, not that of the sequence.
template <class Self>
bool TweenControl<Self>::IsPlaying() const {
  auto core = core_.lock();
  return core && core->IsAlive() && core->IsPlaying();
}

// With 3 loops this reads 2 during the last one and 3 inside OnComplete.
template <class Self>
int TweenControl<Self>::CompletedLoops() const {
  auto core = core_.lock();
  return core ? core->CompletedLoops() : 0;
}

template <class Self>
float TweenControl<Self>::Duration() const {
  auto core = core_.lock();
  return core ? core->options.duration : 0;
}

// This also writes to a tween already in a sequence, but the sequence took its span when it was
// added, so the timeline does not grow to fit a later change.
template <class Self>
Self& TweenControl<Self>::SetDelay(float seconds) {
  if (auto core = core_.lock()) core->options.delay = std::max(seconds, 0.0f);
  return Me();
}

template <class Self>
Self& TweenControl<Self>::SetEase(Ease ease) {
  // The period goes back to 0 here, so one set for an earlier Elastic ease does not carry over.
  return SetEase(ease, Easing::DefaultParam(ease));
}

template <class Self>
Self& TweenControl<Self>::SetEase(Ease ease, float param, float period) {
  if (auto core = core_.lock()) {
    core->options.ease = ease == Ease::Unset ? Ease::OutQuad : ease;
    core->options.easeParam = param;
    core->options.easePeriod = period;
  }
  return Me();
}

template <class Self>
Self& TweenControl<Self>::SetLoops(int count, LoopType type) {
  if (auto core = core_.lock()) {
    // -5 becomes -1, 0 becomes 1 and 3 stays 3.
    core->options.loops = count < 0 ? -1 : std::max(count, 1);
    core->options.loopType = type;
  }
  return Me();
}

template <class Self>
Self& TweenControl<Self>::SetUnscaledTime(bool unscaled) {
  if (auto core = core_.lock()) core->options.unscaled = unscaled;
  return Me();
}

template <class Self>
Self& TweenControl<Self>::SetId(TweenId id) {
  if (auto core = core_.lock()) core->options.id = std::move(id);
  return Me();
}

// From the next check on, IsAlive depends on this object still existing; an empty reference never
// counts as lost.
template <class Self>
Self& TweenControl<Self>::SetTarget(const Ref<Object>& target) {
  if (auto core = core_.lock()) core->options.target = target;
  return Me();
}

// There is one slot per event, so a second call replaces the first callback. OnStart runs after
// the delay, once the start values are read, and not again after Restart.
template <class Self>
Self& TweenControl<Self>::OnStart(std::function<void()> callback) {
  if (auto core = core_.lock()) core->callbacks.onStart = std::move(callback);
  return Me();
}

// Runs once per forward move, after the final position is shown, even if that move crossed several
// loops; rewinding does not run it.
template <class Self>
Self& TweenControl<Self>::OnUpdate(std::function<void()> callback) {
  if (auto core = core_.lock()) core->callbacks.onUpdate = std::move(callback);
  return Me();
}

// Runs for every loop finished, the last included: 3 loops give three calls, the third just before
// OnComplete.
template <class Self>
Self& TweenControl<Self>::OnStepComplete(std::function<void()> callback) {
  if (auto core = core_.lock()) core->callbacks.onStepComplete = std::move(callback);
  return Me();
}

// A tween in a looping sequence can complete again in each loop, so this may run more than once
// there.
template <class Self>
Self& TweenControl<Self>::OnComplete(std::function<void()> callback) {
  if (auto core = core_.lock()) core->callbacks.onComplete = std::move(callback);
  return Me();
}

// Runs after a top-level tween completes or is killed, but not when its target is lost, nor for a
// tween inside a sequence.
template <class Self>
Self& TweenControl<Self>::OnKill(std::function<void()> callback) {
  if (auto core = core_.lock()) core->callbacks.onKill = std::move(callback);
  return Me();
}

template <class Self>
Self& TweenControl<Self>::Pause() {
  if (auto core = Controlled("Pause")) core->SetPlaying(false);
  return Me();
}

template <class Self>
Self& TweenControl<Self>::Play() {
  if (auto core = Controlled("Play")) core->SetPlaying(true);
  return Me();
}

// The start values read the first time are kept. A top-level tween that has completed is no longer
// alive, so this cannot bring it back.
template <class Self>
Self& TweenControl<Self>::Restart() {
  if (auto core = Controlled("Restart")) core->Restart();
  return Me();
}

// The delay is part of the time: on a new tween with a 0.2 s delay, 0.5 lands 0.3 s into its
// loops. Negative values count as 0.
template <class Self>
Self& TweenControl<Self>::StartFrom(float alreadyRun) {
  if (auto core = Controlled("StartFrom")) core->StartFrom(alreadyRun);
  return Me();
}

template <class Self>
void TweenControl<Self>::Complete() {
  if (auto core = Controlled("Complete")) core->Complete();
}

template <class Self>
void TweenControl<Self>::Kill(bool complete) {
  if (auto core = Controlled("Kill")) core->Kill(complete);
}

// The header declares these two extern, so their code must come from here. They have to stay below
// the member definitions, and another handle type would need its own line.
template class TweenControl<Tween>;
template class TweenControl<Sequence>;

// Zero is valid: the tween goes to its end in the first update past its delay.
Tween& Tween::SetDuration(float seconds) {
  if (auto core = core_.lock()) core->options.duration = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto core = core_.lock()) core->options.relative = relative;
  return *this;
}

// Must be set before the first update, which is when the from value is shown, even during a delay.
Tween& Tween::From() {
  if (auto core = core_.lock()) core->options.from = true;
  return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
  if (auto core = core_.lock()) core->options.snapping = snapping;
  return *this;
}

// Taking a SequenceCore rather than any TweenCore is what makes the static cast in Core() valid.
Sequence::Sequence(const std::shared_ptr<SequenceCore>& core) : TweenControl(core) {}

// Sequence handles are only ever made from a SequenceCore.
std::shared_ptr<SequenceCore> Sequence::Core() const {
  return std::static_pointer_cast<SequenceCore>(core_.lock());
}

// An empty or expired handle locks to null, which the core refuses with a warning. The refusal is
// not reported to the caller; the chain simply goes on.
Sequence& Sequence::Append(const Tween& tween) {
  if (auto core = Core()) core->Append(tween.core_.lock());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto core = Core()) core->Join(tween.core_.lock());
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  if (auto core = Core()) core->Insert(at, tween.core_.lock());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto core = Core()) core->AppendInterval(seconds);
  return *this;
}

// Placed at the current end. A tween appended next gets the same place but comes later in the
// list, so the callback runs before that tween is shown.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto core = Core()) core->AppendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (auto core = Core()) core->InsertCallback(at, std::move(callback));
  return *this;
}

}  // namespace engine
