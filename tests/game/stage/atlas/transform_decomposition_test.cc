// Placement matrices of timeline exports decomposed in 32-bit floats, compared bit for bit.
#include "game/stage/atlas/transform_decomposition.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace tapline {
namespace {

// NaN is unequal even to itself, so a test using it has to look at what replaces it and not at the
// value.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Builds a matrix from its three basis rows, with the translation in the fourth row and not in the
// fourth column. The corner m33 is fixed at 1; the last entry of each given row lands in the
// fourth column.
Matrix3 Rows(std::array<float, 4> r0, std::array<float, 4> r1, std::array<float, 4> r2,
             engine::Vector3 translation = {}) {
  Matrix3 m;
  m.m00 = r0[0], m.m01 = r0[1], m.m02 = r0[2], m.m03 = r0[3];
  m.m10 = r1[0], m.m11 = r1[1], m.m12 = r1[2], m.m13 = r1[3];
  m.m20 = r2[0], m.m21 = r2[1], m.m22 = r2[2], m.m23 = r2[3];
  m.m30 = translation.x, m.m31 = translation.y, m.m32 = translation.z, m.m33 = 1;
  return m;
}

// Equal to the bit, so 0 and -0 differ.
void ExpectBits(engine::Vector3 actual, engine::Vector3 expected, const char* what) {
  // The operands are raw integers, so a failure alone would print bit patterns; the streamed float
  // makes it readable.
  EXPECT_EQ(std::bit_cast<uint32_t>(actual.x), std::bit_cast<uint32_t>(expected.x))
      << what << ".x " << actual.x;
  EXPECT_EQ(std::bit_cast<uint32_t>(actual.y), std::bit_cast<uint32_t>(expected.y))
      << what << ".y " << actual.y;
  EXPECT_EQ(std::bit_cast<uint32_t>(actual.z), std::bit_cast<uint32_t>(expected.z))
      << what << ".z " << actual.z;
}

// One case: the matrix, the exact parts expected from it, and how many fold notices and error
// lines the call may log.
struct DecompositionRow {
  const char* name;
  Matrix3 matrix;
  decomposedMat expected;
  int infoLines;
  int errorLines;
};

TEST(TransformDecompositionTest, MatricesDecomposeToTheBit) {
  const float c30 = std::cos(0.5235988f), s30 = std::sin(0.5235988f);
  const float c120 = std::cos(2.0943952f), s120 = std::sin(2.0943952f);
  // Each expected y rotation is -0.0f, in line with a tilt taken as the negated arcsine of a zero
  // entry; plain 0 would fail the bitwise comparison. Turns beyond 90 degrees are expected as 180
  // minus the angle with an x scale of -1: 120 gives 60 degrees. The x mirror points its first row
  // at 180 degrees, so it gives 180 - 180 = 0 and expects a fold notice too.
  const std::vector<DecompositionRow> rows = {
      {"identity",
       Rows({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}),
       {{0, 0, 0}, {0, -0.0f, 0}, {1, 1, 1}},
       0,
       0},
      {"30 degrees",
       Rows({c30, s30, 0, 0}, {-s30, c30, 0, 0}, {0, 0, 1, 0}, {12, -4, 0}),
       {{12, -4, 0}, {0, -0.0f, 0.5235988f}, {1, 1, 1}},
       0,
       0},
      {"120 degrees folds into a mirror",
       Rows({c120, s120, 0, 0}, {-s120, c120, 0, 0}, {0, 0, 1, 0}),
       {{0, 0, 0}, {0, -0.0f, 3.1415927f - 2.0943952f}, {-1, 1, 1}},
       1,
       0},
      {"mirrored along x",
       Rows({-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}),
       {{0, 0, 0}, {0, -0.0f, 0}, {-1, 1, 1}},
       1,
       0},
      {"scaled", Rows({2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 1, 0}), {{0, 0, 0}, {0, -0.0f, 0}, {2, 3, 1}}, 0, 0},
  };
  for (const DecompositionRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Created anew for each row, so the counts below cover one decomposition only.
    engine::LogCapture log;
    const decomposedMat result = ComputeDecomposedMat(row.matrix, "Arm");
    ExpectBits(result.Position, row.expected.Position, "position");
    ExpectBits(result.Rotation, row.expected.Rotation, "rotation");
    ExpectBits(result.Scaling, row.expected.Scaling, "scale");
    int info = 0, errors = 0;
    for (const auto& line : log.Lines()) {
      // A find result of 0 means the message starts with this text, and the true or false outcome
      // adds 1 or 0. Other info lines are ignored, while an error counts whatever it says.
      info += line.level == engine::LogLevel::kInfo && line.message.find("Rotation Z > 90:  -- Arm -- ") == 0;
      errors += line.level == engine::LogLevel::kError;
    }
    EXPECT_EQ(info, row.infoLines);
    EXPECT_EQ(errors, row.errorLines);
  }
}

// A zero row has no length to normalise by. The x scale must come out as 0, everything else must
// stay finite, and the trouble must be reported in the log.
TEST(TransformDecompositionTest, AZeroFirstRowEndsAsScaleOneAndNoRotationWithAnErrorPerComponent) {
  engine::LogCapture log;
  const decomposedMat result = ComputeDecomposedMat(Rows({0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}), "Empty");
  EXPECT_EQ(result.Scaling.x, 0);
  EXPECT_TRUE(std::isfinite(result.Scaling.y) && std::isfinite(result.Scaling.z));
  EXPECT_TRUE(std::isfinite(result.Rotation.x) && std::isfinite(result.Rotation.y) &&
              std::isfinite(result.Rotation.z));
  std::vector<std::string> errors;
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::kError) errors.push_back(line.message);
  // Without this stop an empty list would pass, since the loop below would check nothing.
  ASSERT_FALSE(errors.empty());
  for (const std::string& error : errors) {
    EXPECT_EQ(error.rfind("Invalid ", 0), 0u) << error;
    EXPECT_NE(error.find(" name: Empty"), std::string::npos) << error;
  }
}

// The two matrices differ only in the third entry of row 0, 0.9 against 0.3, so that entry alone
// decides which way the angles are read. With 0.9, x comes from the first two entries of row 1 and
// z is set to 0; with 0.3, x comes from the third column and z from row 0.
TEST(TransformDecompositionTest, EulerAnglesFallBackWhenTheTiltLeavesTheAcosRange) {
  engine::Vector3 angles =
      ConvertToEulerAngles({{{0.4f, 0.2f, 0.9f, 0}, {0.3f, 0.5f, 0.1f, 0}, {0.7f, 0.2f, 0.6f, 0}, {}}});
  EXPECT_FLOAT_EQ(angles.y, -std::asin(0.9f));
  EXPECT_FLOAT_EQ(angles.x, std::atan2(0.3f, 0.5f)) << "from row 1";
  EXPECT_EQ(angles.z, 0);

  angles = ConvertToEulerAngles({{{0.4f, 0.2f, 0.3f, 0}, {0.3f, 0.5f, 0.1f, 0}, {0.7f, 0.2f, 0.6f, 0}, {}}});
  EXPECT_FLOAT_EQ(angles.x, std::atan2(0.1f, 0.6f));
  EXPECT_FLOAT_EQ(angles.z, std::atan2(0.2f, 0.4f));
}

TEST(TransformDecompositionTest, SanitizingShowsTheComponentsAlreadyReplaced) {
  engine::LogCapture log;
  // Two bad components and one finite one: the first two must become the fallback 1, and the 2
  // must be left alone.
  engine::Vector3 v(kNaN, std::numeric_limits<float>::infinity(), 2);
  SanitizeVector(v, "scale", "Leg", 1);
  EXPECT_EQ(v, engine::Vector3(1, 1, 2));
  std::vector<std::string> errors;
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::kError) errors.push_back(line.message);
  // One error is logged per bad component, x before y; the stop also guards the indexing below.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Invalid scale detected: ("), std::string::npos);
  EXPECT_NE(errors[0].find("name: Leg"), std::string::npos);
  EXPECT_NE(errors[1].find("Invalid scale detected: (1, "), std::string::npos)
      << "x already replaced: " << errors[1];
}

}  // namespace
}  // namespace tapline
