/*
 * Turns clip data into a sorted timeline and answers what shows, which pose holds and which events
 * are due at a playback time. The ClipTimeline constructor does the resolving and sorting once;
 * the queries rely on that order for their binary searches and early exit. Callers pass unwrapped
 * time, and each query wraps it by length_ for a looping clip.
 */
#include "engine/anim/sprite_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// A long frame spike must not run the events of thousands of loop passes.
constexpr int kMaxEventPasses = 64;

}  // namespace

void FireAnimationEvent(const AnimationEvent& event, GameObject* target) {
  if (event.call.target.Key())
    event.call.Invoke();
  else
    SendMessage(target, event.call.operation, event.call.argument);
}

ClipTimeline::ClipTimeline(const SpriteClip& clip) : name_(clip.name), loop_(clip.loop) {
  // A rate that is not finite or is below 1 falls back to 24, which keeps the divisions by it
  // meaningful.
  const float frameRate = std::isfinite(clip.frameRate) && clip.frameRate >= 1 ? clip.frameRate : 24;
  std::vector<SpriteFrame> frames;
  if (clip.sheet.Key()) {
    if (!clip.frames.empty())
      Log::Warning("clip '" + clip.name + "' lists frames and a sheet: the sheet wins");
    // A sheet that is referenced but does not resolve leaves the clip without frames, even if it
    // lists some.
    if (const SpriteSheet* sheet = clip.sheet.Get()) {
      const std::vector<Sprite*> range = sheet->FramesWithPrefix(clip.prefix);
      const size_t begin = std::min(range.size(), static_cast<size_t>(std::max(clip.first, 0)));
      // With 10 sheet frames, first 2 and count 3 this takes indices 2 to 4, timed 0, 1 and 2
      // intervals from the start.
      const size_t end = clip.count < 0 ? range.size() : std::min(range.size(), begin + clip.count);
      for (size_t i = begin; i < end; ++i)
        frames.push_back({range[i], static_cast<float>(i - begin) / frameRate});
    }
  } else {
    frames = clip.frames;
  }
  std::stable_sort(frames.begin(), frames.end(),
                   [](const SpriteFrame& a, const SpriteFrame& b) { return a.time < b.time; });
  for (const SpriteFrame& frame : frames) {
    times_.push_back(frame.time);
    sprites_.push_back(frame.sprite);
  }
  // Three frames at 10 per second sit at 0, 0.1 and 0.2, so the natural length is 0.3 and the last
  // frame gets its full interval.
  const float natural = (times_.empty() ? 0 : times_.back()) + 1 / frameRate;
  length_ = std::isfinite(clip.length) && clip.length > 0 ? clip.length : natural;
  transforms_ = clip.transforms;
  for (TransformCurve& curve : transforms_)
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const TransformKey& a, const TransformKey& b) { return a.time < b.time; });
  events_ = clip.events;
  std::stable_sort(events_.begin(), events_.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

Sprite* ClipTimeline::SpriteAt(float time) const {
  if (sprites_.empty()) return nullptr;
  float local = std::max(time, 0.0f);
  if (loop_) local = std::fmod(local, length_);
  const auto after = std::upper_bound(times_.begin(), times_.end(), local);
  // The last frame at or before local: with times 0, 0.1, 0.2 and local 0.15, after is index 2 and
  // the result 1. Times before the first frame use index 0.
  const size_t index = after == times_.begin() ? 0 : static_cast<size_t>(after - times_.begin()) - 1;
  return sprites_[index].Get();
}

TransformKey ClipTimeline::PoseAt(size_t curve, float time) const {
  const std::vector<TransformKey>& keys = transforms_[curve].keys;
  if (keys.empty()) return {};
  float local = std::max(time, 0.0f);
  if (loop_) local = std::fmod(local, length_);
  const auto after = std::upper_bound(keys.begin(), keys.end(), local,
                                      [](float at, const TransformKey& key) { return at < key.time; });
  if (after == keys.begin()) return keys.front();
  if (after == keys.end()) return keys.back();
  const TransformKey& a = *(after - 1);
  const TransformKey& b = *after;
  // upper_bound gives a.time <= local < b.time, so the divisor is not zero, even with duplicate
  // key times. Keys at 1 and 3 with local 1.5 give t = 0.25.
  const float t = (local - a.time) / (b.time - a.time);
  return {local, a.position + (b.position - a.position) * t, a.rotation + (b.rotation - a.rotation) * t,
          a.scale + (b.scale - a.scale) * t};
}

std::vector<AnimationEvent> ClipTimeline::EventsBetween(float from, float to) const {
  std::vector<AnimationEvent> due;
  if (events_.empty() || !(to > from)) return due;
  auto collect = [&](float begin, float end) {
    for (const AnimationEvent& event : events_) {
      if (event.time < begin) continue;
      if (event.time >= end) break;
      due.push_back(event);
    }
  };
  // A clip that does not loop has one unbounded pass.
  if (!loop_) {
    collect(from, to);
    return due;
  }
  const float firstPass = std::floor(from / length_), lastPass = std::floor(to / length_);
  // Only the latest 64 passes are visited: if lastPass is 200 and firstPass 0, the loop starts at
  // 137.
  for (float pass = std::max(firstPass, lastPass - kMaxEventPasses + 1); pass <= lastPass; ++pass) {
    // With length 2, from 3 and to 5, pass 1 collects [1, 2) and pass 2 collects [0, 1).
    const float passStart = pass * length_;
    collect(std::max(from, passStart) - passStart, std::min(to, passStart + length_) - passStart);
  }
  return due;
}

}  // namespace engine
