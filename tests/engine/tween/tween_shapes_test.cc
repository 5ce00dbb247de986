/*
 * Checks how many points shake and punch paths get, which depends on duration and vibrato and has
 * to stay bounded for extreme durations.
 */
#include "engine/tween/tween_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/random.h"

namespace engine {
namespace {

TEST(TweenShapesTest, ShakesAndPunchesHaveOneSwingPerVibratoStepWithinBounds) {
  RandomSource random;
  // Swings are duration times vibrato, so 0.5 * 10 gives 5, plus 2 rests. Zero, negative and NaN
  // durations still get one swing, and huge or infinite ones stop at 10000.
  const struct {
    float duration;
    int vibrato;
    size_t points;  // swings plus the rest at each end
  } rows[] = {{1, 10, 12},
              {0.5f, 10, 7},
              {0, 10, 3},
              {-2, 10, 3},
              {std::numeric_limits<float>::quiet_NaN(), 10, 3},
              {1e10f, 10, 10002},
              {std::numeric_limits<float>::infinity(), 10, 10002}};
  for (const auto& row : rows) {
    EXPECT_EQ(TweenShapes::ShakePath({1, 1, 0}, row.duration, row.vibrato, 90, true, random).size(),
              row.points)
        << row.duration;
    EXPECT_EQ(TweenShapes::PunchPath({1, 1, 0}, row.duration, row.vibrato, 1).size(), row.points)
        << row.duration;
  }
}

}  // namespace
}  // namespace engine
