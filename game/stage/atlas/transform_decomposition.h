#pragma once

#include <array>
#include <string_view>

#include "engine/math/vector.h"
#include "game/stage/atlas/matrix3.h"

namespace tapline {

// Row i, column j.
using RotationMatrix = std::array<std::array<float, 4>, 4>;

// Position, Euler rotation and scale of a placement matrix, by Gram-Schmidt over its first three rows, in
// 32-bit floats. A rotation past 90 degrees about z is folded back and taken as a mirror along x (logged).
// Non-finite results are replaced and logged; `name` only labels the log lines.
decomposedMat ComputeDecomposedMat(const Matrix3& matrix, std::string_view name);

// (x, y, z) in radians; when acos of y fails, x comes from rows 1 and z is 0.
engine::Vector3 ConvertToEulerAngles(const RotationMatrix& rotation);

// Replaces each infinite or not-a-number component by `fallback`, logging an error for each.
void SanitizeVector(engine::Vector3& vector, std::string_view label, std::string_view name, float fallback);

}  // namespace tapline
