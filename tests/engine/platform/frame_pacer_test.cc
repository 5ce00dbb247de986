/*
 * Checks how long a frame is held back to keep a chosen rate, first as plain arithmetic on made-up
 * times, then as a loop on the real clock that reads its rate from Screen.
 */
#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/screen.h"

namespace engine {
namespace {

using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::milliseconds;

TEST(FramePacerTest, AFrameWaitsOutItsShareOfTheChosenRate) {
  const FramePacer::Clock::time_point start{};
  const auto left = [&](milliseconds spent, int fps) {
    return duration_cast<microseconds>(FramePacer::Remaining(start, start + spent, fps)).count();
  };
  // 1,000,000 / 30 = 33,333 µs, less the 10,000 spent, leaves 23,333; the margin of 1 absorbs
  // rounding.
  EXPECT_NEAR(left(milliseconds(10), 30), 23333, 1) << "a 30 Hz frame is 33.3 ms";
  EXPECT_NEAR(left(milliseconds(10), 60), 6667, 1);
  EXPECT_EQ(left(milliseconds(40), 30), 0) << "a slow frame waits for nothing";
  EXPECT_EQ(left(milliseconds(0), -1), 0) << "no rate asked for: the display's pace";
}

TEST(FramePacerTest, TheLoopPacesToTheScreensTargetRate) {
  Screen::Reset();
  Screen::SetTargetFrameRate(20);
  FramePacer pacer;
  const auto begun = FramePacer::Clock::now();
  for (int frame = 0; frame < 3; ++frame) {
    pacer.BeginFrame();
    pacer.EndFrame();
  }
  // Three frames of 50 ms make 150, with 1 ms of slack. There is no upper bound, since a busy
  // machine may take longer.
  EXPECT_GE(FramePacer::Clock::now() - begun, milliseconds(149)) << "three frames at 20 Hz";
  Screen::Reset();
}

}  // namespace
}  // namespace engine
