#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine {

// A timeline of tweens and callbacks played as one tween. It owns its children: they follow its clock
// (scaled or not, paused or not) and are not reached by the manager's by-id or by-target calls.
//
// Moving forward, the children are shown in order of their place, so a child that starts where another
// ends reads that one's end value even when one frame crosses both. Moving backward (a Yoyo loop, or the
// rewind before a Restart loop) shows them in reverse order and runs no callbacks; children keep the start
// values they read the first time, so every loop replays the same. An Incremental sequence loops like a
// Restart one.
class SequenceCore : public TweenCore {
 public:
  SequenceCore();

  // Building: each returns false, logged, when refused (the sequence or the tween already began, the
  // tween is in a sequence, or it would contain itself). A child that loops forever plays once.
  bool Append(const std::shared_ptr<TweenCore>& tween);
  bool Join(const std::shared_ptr<TweenCore>& tween);
  bool Insert(float at, const std::shared_ptr<TweenCore>& tween);
  bool AppendInterval(float seconds);
  bool InsertCallback(float at, std::function<void()> callback);
  bool AppendCallback(std::function<void()> callback) {
    return InsertCallback(options.duration, std::move(callback));
  }

  void ApplyFromValues() override;

 protected:
  void Capture() override {}
  void Render(int loop, float position) override;
  void RewindAll() override;

 private:
  struct Item {
    float at = 0;
    std::shared_ptr<TweenCore> tween;  // or else a callback
    std::function<void()> callback;
    bool fired = false;
  };

  bool CanBuild() const;
  bool Place(float at, const std::shared_ptr<TweenCore>& tween);
  void AddItem(Item item);
  void Drive(float time);

  std::vector<Item> items_;  // by place; equal places keep the order they were added in
  float lastPlace_ = 0;      // where the last tween went, for Join
  float shownTime_ = 0;
  int shownLoop_ = 0;
};

}  // namespace engine
