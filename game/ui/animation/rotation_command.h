#pragma once

#include <string_view>

#include "engine/core/result.h"
#include "engine/math/vector.h"

namespace tapline {

// A rotation as scene data writes it: "x,y,z:seconds:loops", decimal points in any locale; fields beyond
// the third and angles beyond the third are ignored. Loops as the tween library takes them (-1 endless).
struct RotationCommand {
  engine::Vector3 angles;
  float duration = 0;
  int loops = 1;

  // The command, or a message naming what is wrong: too few fields or angles, a field that is not a
  // finite number, a negative duration.
  static engine::Result<RotationCommand> Parse(std::string_view text);
};

}  // namespace tapline
