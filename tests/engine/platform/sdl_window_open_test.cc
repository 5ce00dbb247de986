// A window opened with work beside it: the work runs on a worker while the window opens on the caller's
// thread, in a locale of its own copied from the process's (SDL's video start sets the process's locale
// for a moment), and it sees the Screen as it was: the window gives the Screen its size and the display's
// modes only once the work is joined. Without a display the work runs on the caller's thread and no
// window opens.
#include <SDL.h>
#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/platform/screen.h"
#include "engine/platform/sdl_window.h"
#include "tapline_test_paths.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/virtual_display.h"

namespace engine {
namespace {

class SdlWindowOpenBesideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Reset();
    Screen::SetResolution(200, 100);
    Screen::SetResolutions({});
  }
  void TearDown() override { Screen::Reset(); }
  void UseDisplay(bool withDisplay) {
    environment_.Unset("WAYLAND_DISPLAY");
    if (withDisplay)
      environment_.Set("DISPLAY", display_.Display());
    else
      environment_.Unset("DISPLAY");
  }

  testing::VirtualDisplay display_{TAPLINE_XVFB_PATH};
  testing::ScopedEnvironment environment_;
};

TEST_F(SdlWindowOpenBesideTest, TheWorkRunsOnceOnAWorkerOnlyWhileAWindowOpensAndSeesTheScreenAsItWas) {
  if (display_.Display().empty()) GTEST_SKIP() << "no virtual X server to open a window on";
  // A locale other than the default "C" (where the system has it), so that a copy shows; "C" again after.
  struct DefaultLocaleAfter {
    ~DefaultLocaleAfter() { setlocale(LC_ALL, "C"); }
  } defaultAfter;
  const bool utf8 = setlocale(LC_ALL, "C.UTF-8") != nullptr;
  const std::string callersCodeset = nl_langinfo(CODESET);
  if (utf8) {
    EXPECT_EQ(callersCodeset, "UTF-8");
  }
  for (const bool withDisplay : {true, false}) {
    SCOPED_TRACE(withDisplay ? "a display" : "no display");
    SetUp();
    UseDisplay(withDisplay);
    int runs = 0, width = 0, height = 0;
    size_t modes = 0;
    bool ownLocale = false;
    std::string codeset;
    std::thread::id worker;
    auto window = SdlWindow::OpenBeside(
        [&] {
          ++runs;
          worker = std::this_thread::get_id();
          width = Screen::Width();
          height = Screen::Height();
          modes = Screen::Resolutions().size();
          ownLocale = uselocale(nullptr) != LC_GLOBAL_LOCALE;
          codeset = nl_langinfo(CODESET);
        },
        "Open beside");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    EXPECT_EQ(modes, 0u) << "the display's modes reached the Screen while the work ran";
    if (withDisplay) {
      ASSERT_TRUE(window);
      EXPECT_NE(worker, std::this_thread::get_id());
      EXPECT_TRUE(ownLocale) << "the work followed the process's locale, which SDL's video start changes";
      EXPECT_EQ(codeset, callersCodeset) << "the work's locale is not a copy of the caller's";
      EXPECT_NE(window->NativeRenderer(), nullptr);
      EXPECT_EQ(Screen::Width(), 540);
      EXPECT_EQ(Screen::Height(), 960);
      EXPECT_FALSE(Screen::Resolutions().empty());
      window->Present();
    } else {
      EXPECT_FALSE(window);
      EXPECT_EQ(worker, std::this_thread::get_id());
      EXPECT_FALSE(ownLocale);
      EXPECT_EQ(Screen::Width(), 200);
    }
  }
}

TEST_F(SdlWindowOpenBesideTest, AFailureOfTheWorkClosesTheWindowAndReachesTheCaller) {
  if (display_.Display().empty()) GTEST_SKIP() << "no virtual X server to open a window on";
  UseDisplay(true);
  EXPECT_THROW(
      SdlWindow::OpenBeside([] { throw std::runtime_error("the world could not be built"); }, "Failing"),
      std::runtime_error);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the window's video subsystem was left open";
  EXPECT_EQ(Screen::Width(), 200) << "the failed window set the Screen's size";
  auto again = SdlWindow::Open("Again");
  ASSERT_TRUE(again);
  again->Present();
}

}  // namespace
}  // namespace engine
