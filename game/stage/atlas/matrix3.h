#pragma once

#include "engine/math/vector.h"

namespace tapline {

// A 4 by 4 placement matrix of a timeline export, row vectors: rows 0 to 2 hold the linear part, m30 to m32
// the translation.
struct Matrix3 {
  float m00 = 0, m01 = 0, m02 = 0, m03 = 0;
  float m10 = 0, m11 = 0, m12 = 0, m13 = 0;
  float m20 = 0, m21 = 0, m22 = 0, m23 = 0;
  float m30 = 0, m31 = 0, m32 = 0, m33 = 0;
};

// A placement as position, Euler rotation (radians when decomposed here) and scale.
struct decomposedMat {
  engine::Vector3 Position;
  engine::Vector3 Rotation;
  engine::Vector3 Scaling;
};

}  // namespace tapline
