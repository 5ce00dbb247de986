/*
 * Splits a row-vector placement matrix into position, Euler angles in radians and scale.
 * ComputeDecomposedMat makes the three linear rows orthogonal one after another, takes their
 * lengths as the scale and passes the unit rows to ConvertToEulerAngles. SanitizeVector has to
 * come last, since NaN from a degenerate matrix runs through the arithmetic until then.
 */
#include "game/stage/atlas/transform_decomposition.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/text/number_format.h"

namespace tapline {
namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kDegreesPerRadian = 57.29578f;

using Row = std::array<float, 4>;

float Dot(const Row& a, const Row& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
}

float Length(const Row& row) {
  return std::sqrt(Dot(row, row));
}

Row Scaled(const Row& row, float factor) {
  return {row[0] * factor, row[1] * factor, row[2] * factor, row[3] * factor};
}

Row Divided(const Row& row, float divisor) {
  return {row[0] / divisor, row[1] / divisor, row[2] / divisor, row[3] / divisor};
}

Row Minus(const Row& a, const Row& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2], a[3] - b[3]};
}

std::string VectorText(const engine::Vector3& v) {
  return "(" + engine::NumberFormat::ToString(v.x) + ", " + engine::NumberFormat::ToString(v.y) + ", " +
         engine::NumberFormat::ToString(v.z) + ")";
}

}  // namespace

decomposedMat ComputeDecomposedMat(const Matrix3& m, std::string_view name) {
  const Row r0{m.m00, m.m01, m.m02, m.m03};
  const Row r1{m.m10, m.m11, m.m12, m.m13};
  const Row r2{m.m20, m.m21, m.m22, m.m23};

  // The order matters: each row loses its share along the earlier unit rows before it is measured.
  // A zero first row gives sx 0 and NaN from there on, which ends as scale (0, 1, 1) and rotation
  // 0.
  float sx = Length(r0);
  const Row u0 = Divided(r0, sx);
  const Row r1Orthogonal = Minus(r1, Scaled(u0, Dot(r1, u0)));
  const float sy = Length(r1Orthogonal);
  const Row u1 = Divided(r1Orthogonal, sy);
  const Row r2Orthogonal = Minus(Minus(r2, Scaled(u0, Dot(r2, u0))), Scaled(u1, Dot(r2, u1)));
  const float sz = Length(r2Orthogonal);
  const Row u2 = Divided(r2Orthogonal, sz);

  const RotationMatrix rotation{u0, u1, u2, Row{}};
  engine::Vector3 euler = ConvertToEulerAngles(rotation);
  // A z of 2.094 (120 degrees) becomes 1.047, and the x scale changes sign.
  if (euler.z > kHalfPi) {
    engine::Log::Info("Rotation Z > 90:  -- " + std::string(name) + " -- " +
                      engine::NumberFormat::ToString(euler.z * kDegreesPerRadian));
    euler.z = kPi - euler.z;
    sx = -sx;
  }

  decomposedMat result{{m.m30, m.m31, m.m32}, euler, {sx, sy, sz}};
  SanitizeVector(result.Position, "position", name, 0);
  SanitizeVector(result.Scaling, "scale", name, 1);
  SanitizeVector(result.Rotation, "rotation", name, 0);
  return result;
}

// With row vectors, r[0][2] is -sin y; x and z come from pairs of entries that share the factor
// cos y, which atan2 cancels.
engine::Vector3 ConvertToEulerAngles(const RotationMatrix& r) {
  const float y = -std::asin(r[0][2]);
  if (std::isnan(std::acos(y))) return {std::atan2(r[1][0], r[1][1]), y, 0};
  return {std::atan2(r[1][2], r[2][2]), y, std::atan2(r[0][1], r[0][0])};
}

// Replaces each non-finite component on its own, with one log line for each. The logged vector
// already shows the fallback for components replaced before it.
void SanitizeVector(engine::Vector3& vector, std::string_view label, std::string_view name, float fallback) {
  for (float* component : {&vector.x, &vector.y, &vector.z}) {
    if (std::isfinite(*component)) continue;
    engine::Log::Error("Invalid " + std::string(label) + " detected: " + VectorText(vector) +
                       " name: " + std::string(name));
    *component = fallback;
  }
}

}  // namespace tapline
