#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/math/vector.h"

namespace engine {

// A skeleton file: bones in a tree, slots that hang a picture (a region of one atlas) on a bone, and
// named animations that move the bones and change the slots' pictures over time. JSON:
//
//   {"skeleton": 1, "pixelsPerUnit": 100,
//    "bones": [{"name": "root"},
//              {"name": "hip", "parent": "root", "x": 0, "y": 0.9, "rotation": 0, "scaleX": 1, "scaleY": 1}],
//    "regions": [{"name": "torso", "x": 0, "y": 0, "width": 80, "height": 120, "pivotX": 40, "pivotY": 110}],
//    "slots": [{"name": "torso", "bone": "hip", "attachment": "torso"}],
//    "animations": [{"name": "Idle", "duration": 0.8, "loop": true,
//                    "bones": [{"bone": "hip", "rotate": [[0, 0], [0.4, 6]], "translate": [[0, 0, 0]],
//                               "scale": [[0, 1, 1]]}],
//                    "slots": [{"slot": "torso", "attachment": [[0, "torso"], [0.4, null]]}]}]}
//
// Bone positions are in units along the parent's axes (y up), rotations in degrees counter-clockwise; a
// parent is listed before its children. A region is a rectangle of the atlas in pixels from its top-left
// corner, and its pivot (pixels from the region's top-left) sits on the slot's bone. Slots draw in their
// order, back to front. An animation's rotate and translate keys add to the bone's own values and its scale
// keys multiply them, in linear steps between keys and held before the first and after the last; an
// attachment key shows its picture (null: none) from its time on. Every name is unique within its list.
struct SkeletonBone {
  std::string name;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SkeletonRegion {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  float pivotX = 0, pivotY = 0;
};

struct SkeletonSlot {
  std::string name;
  int bone = 0;
  int attachment = -1;  // a region; -1: none
};

struct SkeletonKey {
  float time = 0;
  float a = 0, b = 0;  // the angle, or x and y
};

struct SkeletonAttachmentKey {
  float time = 0;
  int region = -1;
};

struct SkeletonBoneTrack {
  int bone = 0;
  std::vector<SkeletonKey> rotate, translate, scale;
};

struct SkeletonSlotTrack {
  int slot = 0;
  std::vector<SkeletonAttachmentKey> keys;
};

struct SkeletonClip {
  std::string name;
  float duration = 1;
  bool loop = true;
  std::vector<SkeletonBoneTrack> bones;
  std::vector<SkeletonSlotTrack> slots;
};

// One drawn picture of a pose: its region and where the region's lower-left, lower-right and upper-left
// corners land, in the skeleton's units.
struct PosedRegion {
  int region = 0;
  Vector2 lowerLeft, lowerRight, upperLeft;
};

class SkeletonData {
 public:
  // Caps for a file from outside: beyond them it is refused.
  static constexpr int kMaxBones = 256, kMaxRegions = 256, kMaxSlots = 256, kMaxAnimations = 64,
                       kMaxKeys = 4096;
  static constexpr float kMaxDuration = 600;

  // Reads a skeleton file; the error says what and where.
  static Result<SkeletonData> Parse(std::string_view json);

  const std::vector<SkeletonBone>& Bones() const { return bones_; }
  const std::vector<SkeletonRegion>& Regions() const { return regions_; }
  const std::vector<SkeletonSlot>& Slots() const { return slots_; }
  const std::vector<SkeletonClip>& Animations() const { return animations_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  const SkeletonClip* FindAnimation(std::string_view name) const;

  // The pictures of the pose `seconds` into `clip` (wrapped when it loops, else held at its end), back to
  // front; the pose the bones are set up in when `clip` is null.
  std::vector<PosedRegion> Pose(const SkeletonClip* clip, float seconds) const;

 private:
  float pixelsPerUnit_ = 100;
  std::vector<SkeletonBone> bones_;
  std::vector<SkeletonRegion> regions_;
  std::vector<SkeletonSlot> slots_;
  std::vector<SkeletonClip> animations_;
};

}  // namespace engine
