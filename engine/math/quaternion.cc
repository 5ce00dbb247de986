/*
 * Converts between Euler degrees and quaternions, and composes and applies rotations. Euler
 * multiplies one quaternion per axis and EulerAngles solves that same product for its angles, so a
 * change of axis order must be made in both. The formulas assume unit length; nothing here
 * normalises.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;

float WrapDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  // The cast to float could round up to 360 itself, outside the promised range: -0.000001 becomes
  // 359.999999 and then 0.
  if (d >= 359.99995) d = 0;
  return static_cast<float>(d);
}

Quaternion AxisAngle(double ax, double ay, double az, double radians) {
  double s = std::sin(radians / 2);
  return {static_cast<float>(ax * s), static_cast<float>(ay * s), static_cast<float>(az * s),
          static_cast<float>(std::cos(radians / 2))};
}
}  // namespace

Quaternion Quaternion::Euler(Vector3 degrees) {
  Quaternion qx = AxisAngle(1, 0, 0, degrees.x * kDegToRad);
  Quaternion qy = AxisAngle(0, 1, 0, degrees.y * kDegToRad);
  Quaternion qz = AxisAngle(0, 0, 1, degrees.z * kDegToRad);
  // The rightmost factor turns a vector first.
  return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
  double xx = x, yy = y, zz = z, ww = w;
  double sinX = 2 * (ww * xx - yy * zz);
  // Rounding can push the sine just past 1, where asin returns NaN.
  sinX = std::clamp(sinX, -1.0, 1.0);
  double ex, ey, ez;
  if (std::abs(sinX) > 0.999999) {
    // Gimbal lock: fold the z turn into y.
    ex = std::copysign(std::numbers::pi / 2, sinX);
    // At x = 90 only y - z is determined: y = 50, z = 20 comes back as y = 30, z = 0, the same
    // rotation.
    ey = 2 * std::atan2(yy, ww);
    ez = 0;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2 * (ww * yy + xx * zz), 1 - 2 * (xx * xx + yy * yy));
    ez = std::atan2(2 * (ww * zz + xx * yy), 1 - 2 * (xx * xx + zz * zz));
  }
  return {WrapDegrees(ex / kDegToRad), WrapDegrees(ey / kDegToRad), WrapDegrees(ez / kDegToRad)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = q v q*, expanded.
  float tx = 2 * (y * v.z - z * v.y);
  float ty = 2 * (z * v.x - x * v.z);
  float tz = 2 * (x * v.y - y * v.x);
  return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
          v.z + w * tz + (x * ty - y * tx)};
}

}  // namespace engine
