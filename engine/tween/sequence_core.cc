/*
 * Builds a timeline of tweens and callbacks and shows a given moment of it. The building calls
 * keep the items sorted by place and stretch options.duration to cover them. Once the sequence
 * plays, the base class's timing calls Render, which turns a loop and a position into a time on
 * the timeline, and Drive hands that time to the children through Seek or Rewind. shownTime_ and
 * shownLoop_ remember what was shown last, which decides the direction and when to rewind.
 */
#include "engine/tween/sequence_core.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

SequenceCore::SequenceCore() {
  // The sequence's clock is its children's timing: no default easing on top of theirs.
  options.ease = Ease::Linear;
  options.easeParam = Easing::DefaultParam(Ease::Linear);
}

// A parent has already taken this sequence's Span, and Drive walks items_ by index while callbacks
// run, so list and length must stay fixed from then on.
bool SequenceCore::CanBuild() const {
  if (HasBegun() || IsNested() || Killed()) {
    Log::Warning("Tween sequence: cannot add to a sequence that began or is inside another");
    return false;
  }
  return true;
}

bool SequenceCore::Place(float at, const std::shared_ptr<TweenCore>& tween) {
  if (!CanBuild()) return false;
  if (!tween || !tween->IsAlive() || tween->IsNested() || tween->HasBegun()) {
    Log::Warning("Tween sequence: the tween is gone, began already or is in a sequence; not added");
    return false;
  }
  for (const TweenCore* t = this; t; t = t->Parent())
    if (t == tween.get()) {
      Log::Warning("Tween sequence: a sequence cannot contain itself");
      return false;
    }
  if (tween->options.loops < 0) {
    Log::Warning("Tween sequence: a child cannot loop forever; it plays once");
    tween->options.loops = 1;
  }
  at = std::max(at, 0.0f);
  tween->SetParent(this);
  lastPlace_ = at;
  // The span is read once, here, with delay and loops: a 1 s tween with a 0.5 s delay and 2 loops,
  // placed at 1, makes the timeline reach 3.5.
  options.duration = std::max(options.duration, at + tween->Span());
  AddItem({at, tween, nullptr});
  return true;
}

void SequenceCore::AddItem(Item item) {
  auto after = std::upper_bound(items_.begin(), items_.end(), item.at,
                                [](float at, const Item& other) { return at < other.at; });
  items_.insert(after, std::move(item));
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
  return Place(options.duration, tween);
}
bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
  return Place(lastPlace_, tween);
}
bool SequenceCore::Insert(float at, const std::shared_ptr<TweenCore>& tween) {
  return Place(at, tween);
}

// Adds no item and leaves lastPlace_ alone: after a 1 s Append and a 1 s interval, Join still
// places at 0 while Append places at 2.
bool SequenceCore::AppendInterval(float seconds) {
  if (!CanBuild()) return false;
  options.duration += std::max(seconds, 0.0f);
  return true;
}

bool SequenceCore::InsertCallback(float at, std::function<void()> callback) {
  if (!CanBuild()) return false;
  at = std::max(at, 0.0f);
  options.duration = std::max(options.duration, at);
  AddItem({at, nullptr, std::move(callback)});
  return true;
}

void SequenceCore::ApplyFromValues() {
  for (const Item& item : items_)
    if (item.tween) item.tween->ApplyFromValues();
}

void SequenceCore::Render(int loop, float position) {
  const float d = options.duration;
  float time = std::min(position, d);
  if (options.loopType == LoopType::Yoyo && loop % 2 == 1) {
    // With d = 2, a position of 0.5 in loop 1 shows time 1.5, so Drive runs backward as the
    // position grows.
    time = d - time;
  } else if (loop != shownLoop_) {
    // Restart and Incremental loops play the children again from their start.
    RewindAll();
  }
  shownLoop_ = loop;
  // Back and Elastic curves leave [0, 1]; the clamp keeps the time on the timeline.
  if (d > 0 && options.ease != Ease::Linear) time = std::clamp(Eased(time), 0.0f, 1.0f) * d;
  Drive(time);
}

void SequenceCore::RewindAll() {
  Drive(0);
  // The backward pass of Drive clears only callbacks placed after the time reached, so one at 0
  // would stay fired and be skipped in the next loop.
  for (Item& item : items_) item.fired = false;
  shownLoop_ = 0;
}

void SequenceCore::Drive(float time) {
  const bool forward = time >= shownTime_;
  shownTime_ = time;
  if (!forward) {
    for (size_t i = items_.size(); i-- > 0;) {
      Item& item = items_[i];
      if (item.tween) {
        // A child placed after `time` gets a negative value, which shows its start; one that has
        // not started ignores the call.
        item.tween->Rewind(time - item.at);
      } else if (time < item.at) {
        item.fired = false;
      }
    }
    return;
  }
  const int epoch = Epoch();
  // Items cannot be added once the sequence began, so indices stay valid through callbacks.
  for (size_t i = 0; i < items_.size() && items_[i].at <= time; ++i) {
    Item& item = items_[i];
    if (item.tween) {
      item.tween->Seek(time - item.at);
    } else if (!item.fired) {
      // Set before the call, so a callback that completes the sequence is not run again by the
      // nested Drive of the same loop.
      item.fired = true;
      if (!Fire(item.callback, "tween sequence callback", epoch)) return;
    }
    if (Killed() || Epoch() != epoch) return;
  }
}

}  // namespace engine
