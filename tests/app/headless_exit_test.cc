// A run ends without freeing its world, headless or with a window: what the run and its quit saved, its
// report and a headless run's screenshot must all be there after it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/json_value.h"
#include "engine/io/files.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "tapline_test_paths.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/game_binary.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/virtual_display.h"

namespace tapline {
namespace {

// Two runs of three frames in one data folder, headless (with a screenshot) or with a window.
void ExpectTwoRunsSavedAll(bool headless) {
  engine::testing::TempFolder folder;
  const std::filesystem::path data = folder / "data";
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const std::filesystem::path picture = folder / ("frame" + std::to_string(run) + ".png");
    std::vector<std::string> args = {"--frames", "3", "--data-dir", data.string()};
    if (headless) args.insert(args.end(), {"--headless", "--screenshot", picture.string()});
    const testing::GameRun game = testing::RunGameBinary(args);
    ASSERT_EQ(game.exitCode, 0) << game.output;
    // The report and the screenshot's line come after the frames: both reach the pipe before the exit.
    EXPECT_NE(game.output.find(headless ? "Tapline headless run: 3 frames" : "Tapline window run: 3 frames"),
              std::string::npos)
        << game.output;
    if (headless) {
      EXPECT_NE(game.output.find("Screenshot written to " + picture.string()), std::string::npos);
      const auto png = engine::Files::ReadAllBytes(picture);
      ASSERT_TRUE(png.Ok());
      EXPECT_GT(png.Value().size(), 1000u);
    }

    // A store opened afresh finds every commit: the first frame's and the quit's last one.
    engine::LogCapture capture;
    auto store = engine::SqlitePreferenceStore::Open(data);
    ASSERT_TRUE(store.Ok() && store.Value()->IsOpen());
    const engine::PreferenceEntries entries = store.Value()->LoadAll().Value();
    auto text = [&](const char* key) {
      auto found = entries.find(key);
      return found != entries.end() && std::holds_alternative<std::string>(found->second)
                 ? std::get<std::string>(found->second)
                 : std::string();
    };
    ASSERT_TRUE(entries.contains("number_time_play_game"));
    EXPECT_EQ(std::get<int32_t>(entries.at("number_time_play_game")), run) << "counted in Home's start";
    EXPECT_FALSE(text("last-time-login").empty()) << "set by the first frame";
    EXPECT_FALSE(text("forward-clock-mark").empty()) << "set by the quit, committed by its save";
    EXPECT_TRUE(store.Value()->SetAsidePath().empty());
    EXPECT_FALSE(engine::Files::Exists(data / "prefs.sqlite-wal.stale-1"));
    EXPECT_FALSE(capture.Contains("preferences", engine::LogLevel::kError));

    // Every line of the event log is whole.
    const std::string events = engine::Files::ReadAllText(data / "analytics.jsonl").ValueOr("");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), '\n');
    std::istringstream lines(events);
    for (std::string line; std::getline(lines, line);) EXPECT_TRUE(engine::ParseJson(line).Ok()) << line;
  }
}

TEST(HeadlessExit, WhatARunAndItsQuitSavedIsAllThereAfterIt) {
  ExpectTwoRunsSavedAll(true);
}

// The window's run ends the same way: the display and the sound card are the system's to take back.
TEST(WindowExit, WhatARunAndItsQuitSavedIsAllThereAfterIt) {
  engine::testing::VirtualDisplay display(TAPLINE_XVFB_PATH);
  if (display.Display().empty()) GTEST_SKIP() << "no virtual X server to open a window on";
  // The game binary inherits these.
  engine::testing::ScopedEnvironment environment;
  environment.Set("DISPLAY", display.Display());
  environment.Set("SDL_AUDIODRIVER", "dummy");
  ExpectTwoRunsSavedAll(false);
}

}  // namespace
}  // namespace tapline
