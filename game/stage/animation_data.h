#pragma once

#include <string>

#include "engine/core/value_type.h"

namespace tapline {

// One entry of a timed animation list: the state to play and when, in seconds from the list's start.
struct AnimationData {
  std::string animationName;
  float time = 0;

  static void Describe(engine::RecordBuilder<AnimationData>& r) {
    r.Field("animationName", &AnimationData::animationName).Field("time", &AnimationData::time);
  }
};

}  // namespace tapline
