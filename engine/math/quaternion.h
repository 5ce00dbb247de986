#pragma once

#include "engine/math/vector.h"

namespace engine {

// Rotation. Euler angles are degrees, applied z, then x, then y (the usual order of game engines).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static Quaternion Identity() { return {}; }
  static Quaternion Euler(Vector3 degrees);
  Vector3 EulerAngles() const;  // each in [0, 360)
  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(Vector3 v) const;  // rotates v
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
};

}  // namespace engine
