#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

#include "engine/tween/tween_options.h"

namespace engine {

// The timing that every tween shares: delay, loops, ease, callbacks and the play state. Value tweens
// and sequences derive from it and only say how to read their start and how to show a moment of a loop.
//
// A top-level tween is owned by the TweenManager and moved on by Advance; a tween in a sequence is owned
// by the sequence and placed by Seek (forward, with callbacks) and Rewind (backward, silent). Callbacks
// may kill, complete or restart any tween, this one included: every move notes an epoch and stops as soon
// as a callback has changed it.
class TweenCore {
 public:
  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;

  TweenOptions options;
  TweenCallbacks callbacks;

  // Top level: moves on by `dt` seconds of its clock; not again in a frame it was started from.
  void Advance(float dt);
  // Top level: shows it `alreadyRun` seconds in at this frame's time, so this frame's advance leaves it.
  void StartFrom(float alreadyRun);
  // In a sequence: shows the tween `local` seconds after its place, its delay included.
  void Seek(float local);
  void Rewind(float local);
  // What it takes of a sequence: the delay and every loop.
  float Span() const;

  // Top-level control; a tween in a sequence follows its sequence and ignores these.
  void Complete();
  void Kill(bool complete);
  void Restart();
  void SetPlaying(bool playing);

  // From-tweens show their from value at their first update, even while a delay runs, so a delayed
  // fade-in does not show the faded-in state first.
  virtual void ApplyFromValues();

  // Not killed or completed, its target (if any) not gone, and its sequence (if any) alive.
  bool IsAlive() const;
  bool IsPlaying() const { return playing_; }
  bool IsNested() const { return parent_ != nullptr; }
  // Has been moved, shown or started: too late to build it into a sequence.
  bool HasBegun() const { return touched_ || started_; }
  bool TargetLost() const { return options.target.Key() && !options.target.Get(); }
  int CompletedLoops() const { return loop_ + (completed_ ? 1 : 0); }
  const TweenCore* Parent() const { return parent_; }
  void SetParent(const TweenCore* parent) { parent_ = parent; }

 protected:
  // Reads the start values.
  virtual void Capture() = 0;
  // Shows `position` seconds into loop `loop` (0-based). A loop of no length runs its position from 0
  // (the start) to 1 (the end).
  virtual void Render(int loop, float position) = 0;
  // Shows the start again, as before the first update.
  virtual void RewindAll() { Render(0, 0); }
  // Ends it without callbacks: for a getter or setter that failed.
  void DieSilently();

  // The eased share of its loop that `position` stands for.
  float Eased(float position) const;
  // Runs a callback of game code; false when the move that called it must stop.
  bool Fire(const std::function<void()>& callback, const char* where, int epoch) const;
  int Epoch() const { return epoch_; }
  bool Killed() const { return killed_; }

 private:
  struct Place {
    int loop = 0;
    float position = 0;
    bool done = false;
  };
  // Where `t` seconds after the delay falls, for a tween with a finite number of loops.
  Place PlaceAt(float t) const;
  int LoopCount() const { return options.loops < 0 ? -1 : std::max(options.loops, 1); }
  int LastLoop() const { return options.loops < 0 ? loop_ : LoopCount() - 1; }
  float EndPosition() const { return options.duration > 0 ? options.duration : 1; }
  void MoveTo(Place place);
  void Finish();

  const TweenCore* parent_ = nullptr;
  float delayElapsed_ = 0;
  int loop_ = 0;
  float position_ = 0;
  int epoch_ = 0;
  int64_t startedFromFrame_ = -1;
  bool touched_ = false;
  bool captured_ = false;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool playing_ = true;
};

}  // namespace engine
