#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"

namespace tapline {

// One step of a loop character's list: the animation and when, in seconds at speed 1, it starts.
struct AnimationData {
  std::string animationName;
  float time = 0;

  static void Describe(engine::RecordBuilder<AnimationData>& record) {
    record.Field("animationName", &AnimationData::animationName).Field("time", &AnimationData::time);
  }
};

// A named frame list of the frame-by-frame image animation widget.
struct ImageAnimateData {
  std::string name;
  std::vector<engine::Ref<engine::Sprite>> spriteList;

  static void Describe(engine::RecordBuilder<ImageAnimateData>& record) {
    record.Field("name", &ImageAnimateData::name).Field("spriteList", &ImageAnimateData::spriteList);
  }
};

}  // namespace tapline
