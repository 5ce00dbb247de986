// The window's presses carry the time they happened on the frame clock, finer than SDL's whole-millisecond
// stamps: a key pressed some 0.7 ms before the poll that reads it is stamped between the press and the
// poll, whichever millisecond boundaries lie in between.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/input/input_state.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl_window.h"
#include "tapline_test_paths.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/virtual_display.h"

namespace engine {
namespace {

TEST(SdlWindowEventTimeTest, APressIsStampedBetweenItsHappeningAndThePollThatReadsIt) {
  testing::VirtualDisplay display(TAPLINE_XVFB_PATH);
  if (display.Display().empty()) GTEST_SKIP() << "no virtual X server to open a window on";
  testing::ScopedEnvironment environment;
  environment.Unset("WAYLAND_DISPLAY");
  environment.Set("DISPLAY", display.Display());
  Screen::Reset();
  std::unique_ptr<SdlWindow> window = SdlWindow::Open("Stamps", 64, 64);
  ASSERT_NE(window, nullptr);
  InputState input;
  // The frame clock: seconds of the steady clock since the start.
  const auto origin = std::chrono::steady_clock::now();
  const auto clock = [origin] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
  };
  window->PumpEvents(input, clock());
  int outside = 0;
  double worst = 0;
  SDL_Event press{};
  press.type = SDL_KEYDOWN;
  press.key.keysym.scancode = SDL_SCANCODE_A;
  SDL_Event release = press;
  release.type = SDL_KEYUP;
  for (int trial = 0; trial < 40; ++trial) {
    // The last press's release goes through a frame of its own first.
    SDL_PushEvent(&release);
    window->PumpEvents(input, clock());
    input.BeginFrame(clock());
    const double before = clock();
    SDL_PushEvent(&press);
    std::this_thread::sleep_for(std::chrono::microseconds(700));
    window->PumpEvents(input, clock());
    const double after = clock();
    input.BeginFrame(after);
    const double stamped = input.LastPressTime();
    if (stamped < before || stamped > after) {
      ++outside;
      worst = std::max(worst, stamped < before ? before - stamped : stamped - after);
    }
  }
  // The poll reads its own clocks a moment after the frame clock it is given: a thread descheduled in
  // between (a loaded or sanitized run) puts a stamp that much early. Whole-millisecond stamps would put
  // most of the presses outside, by up to a millisecond.
  EXPECT_LE(outside, 2) << "presses stamped outside their press and poll, by up to " << worst * 1000 << " ms";
  EXPECT_LT(worst, 0.5e-3) << outside << " presses stamped outside their press and poll";
  window.reset();
  Screen::Reset();
}

}  // namespace
}  // namespace engine
