#pragma once

#include <string>
#include <vector>

#include "engine/anim/sprite_sheet.h"
#include "engine/core/persistent_call.h"
#include "engine/core/value_type.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"

namespace engine {

class GameObject;

struct SpriteFrame {
  Ref<Sprite> sprite;
  float time = 0;  // seconds from the clip's start at which this frame shows

  static void Describe(RecordBuilder<SpriteFrame>& r) {
    r.Field("sprite", &SpriteFrame::sprite).Field("time", &SpriteFrame::time);
  }
};

// A call made when playback passes `time`. A call without a target goes to every component of the
// animated object that has the operation (SendMessage); a call with one goes to it.
struct AnimationEvent {
  float time = 0;
  PersistentCall call;

  static void Describe(RecordBuilder<AnimationEvent>& r) {
    r.Field("time", &AnimationEvent::time).Field("call", &AnimationEvent::call);
  }
};

// A pose of a child at `time` seconds from the clip's start: local position, rotation about z in degrees
// and local scale.
struct TransformKey {
  float time = 0;
  Vector3 position;
  float rotation = 0;
  Vector3 scale{1, 1, 1};

  static void Describe(RecordBuilder<TransformKey>& r) {
    r.Field("time", &TransformKey::time)
        .Field("position", &TransformKey::position)
        .Field("rotation", &TransformKey::rotation)
        .Field("scale", &TransformKey::scale);
  }
};

// The keys of the child at `path` below the animated object ("Body/Arm"); poses between keys are
// interpolated linearly, and before the first or after the last key the nearest one holds.
struct TransformCurve {
  std::string path;
  std::vector<TransformKey> keys;

  static void Describe(RecordBuilder<TransformCurve>& r) {
    r.Field("path", &TransformCurve::path).Field("keys", &TransformCurve::keys);
  }
};

// A frame animation as data. Its frames are either listed with their times, or taken from a sprite
// sheet: the entries named `prefix` + digits in number order, from the `first` of them, `count` of them
// (-1: all), one every 1/frameRate seconds. A length of 0 ends the clip one frame interval after its
// last frame.
struct SpriteClip {
  std::string name;
  float length = 0;
  bool loop = false;
  float frameRate = 24;
  std::vector<SpriteFrame> frames;
  Ref<SpriteSheet> sheet;
  std::string prefix;
  int first = 0;
  int count = -1;
  std::vector<AnimationEvent> events;
  // Poses of children, applied with the frames; the animator finds the children when it binds.
  std::vector<TransformCurve> transforms;

  static void Describe(RecordBuilder<SpriteClip>& r) {
    r.Field("name", &SpriteClip::name)
        .Field("length", &SpriteClip::length)
        .Field("loop", &SpriteClip::loop)
        .Field("frameRate", &SpriteClip::frameRate)
        .Field("frames", &SpriteClip::frames)
        .Field("sheet", &SpriteClip::sheet)
        .Field("prefix", &SpriteClip::prefix)
        .Field("first", &SpriteClip::first)
        .Field("count", &SpriteClip::count)
        .Field("events", &SpriteClip::events)
        .Field("transforms", &SpriteClip::transforms);
  }
};

// A clip made ready to play: frames resolved and sorted by time, the length fixed (always > 0).
// Makes an event's call on the animated object.
void FireAnimationEvent(const AnimationEvent& event, GameObject* target);

class ClipTimeline {
 public:
  ClipTimeline() = default;
  explicit ClipTimeline(const SpriteClip& clip);

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  bool Loop() const { return loop_; }
  bool HasFrames() const { return !sprites_.empty(); }

  // The frame showing `time` seconds after the start: past the end a looping clip wraps and any other
  // holds its last frame. Null when the clip has no frames.
  Sprite* SpriteAt(float time) const;
  const std::vector<TransformCurve>& Transforms() const { return transforms_; }
  // The pose of curve `curve` at playback `time` (wrapped for a looping clip).
  TransformKey PoseAt(size_t curve, float time) const;
  // The events whose times fall in [from, to) of playback time, each pass of a loop counted, in time
  // order. Copies: an event may replace the clip that listed it.
  std::vector<AnimationEvent> EventsBetween(float from, float to) const;

 private:
  std::string name_;
  float length_ = 1;
  bool loop_ = false;
  std::vector<float> times_;
  std::vector<Ref<Sprite>> sprites_;
  std::vector<AnimationEvent> events_;
  std::vector<TransformCurve> transforms_;  // keys sorted by time
};

}  // namespace engine
