/*
 * Checks the static Log front end by swapping what receives its lines. A LogCapture acts as the
 * sink while it lives, so a test logs through Log and then reads back levels and texts; the last
 * test installs no capture and reads stderr instead. The sink and the minimum level are shared by
 * all callers of Log, so nested captures have to unwind in reverse order and the level is put back
 * after each test.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class LogTest : public ::testing::Test {
 protected:
  // Without this, the kNone left behind by the filter test would silence the tests that run after
  // it.
  void TearDown() override { Log::SetMinimumLevel(LogLevel::kInfo); }
};

TEST_F(LogTest, CaptureReceivesLinesWithTheirLevels) {
  LogCapture capture;
  Log::Info("loaded 3 songs");
  Log::Warning("slow frame");
  Log::Error("chart missing");
  ASSERT_EQ(capture.Lines().size(), 3u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::kInfo);
  EXPECT_EQ(capture.Lines()[0].message, "loaded 3 songs");
  EXPECT_EQ(capture.Lines()[2].level, LogLevel::kError);
  EXPECT_TRUE(capture.Contains("chart", LogLevel::kError));
  EXPECT_FALSE(capture.Contains("songs", LogLevel::kWarning));
  EXPECT_FALSE(capture.Contains("absent"));
}

TEST_F(LogTest, MinimumLevelFiltersBeforeTheSink) {
  LogCapture capture;
  Log::SetMinimumLevel(LogLevel::kWarning);
  EXPECT_FALSE(Log::Enabled(LogLevel::kInfo));
  EXPECT_TRUE(Log::Enabled(LogLevel::kError));
  Log::Info("dropped");
  Log::Warning("kept");
  Log::SetMinimumLevel(LogLevel::kNone);
  Log::Error("dropped too");
  EXPECT_FALSE(Log::Enabled(LogLevel::kNone));
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].message, "kept");
  EXPECT_EQ(Log::MinimumLevel(), LogLevel::kNone);
}

TEST_F(LogTest, CapturesNestAndRestoreTheSinkBefore) {
  LogCapture outer;
  {
    LogCapture inner;
    Log::Info("inner");
    EXPECT_EQ(inner.Lines().size(), 1u);
  }
  Log::Info("outer");
  ASSERT_EQ(outer.Lines().size(), 1u);
  EXPECT_EQ(outer.Lines()[0].message, "outer");
}

TEST_F(LogTest, SetSinkReturnsThePreviousSink) {
  LogCapture capture;
  std::vector<std::string> lines;
  LogSink previous = Log::SetSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
  Log::Warning("custom");
  // Hands back the capture's own sink, so "after" lands in `capture` and not in `lines`.
  Log::SetSink(std::move(previous));
  Log::Warning("after");
  EXPECT_EQ(lines, std::vector<std::string>{"custom"});
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].message, "after");
}

TEST_F(LogTest, DefaultSinkWritesPrefixedLinesToStderr) {
  ::testing::internal::CaptureStderr();
  Log::Info("hello");
  Log::Warning("careful");
  // The length is given because a view made from a plain C string would end at the zero byte; 3 +
  // 1 + 4 is 8.
  Log::Error(std::string_view("bad\0byte", 8));
  const std::string written = ::testing::internal::GetCapturedStderr();
  constexpr char kExpected[] = "[Info] hello\n[Warning] careful\n[Error] bad\0byte\n";
  // Takes off the array's closing terminator but keeps the zero byte inside the text.
  EXPECT_EQ(written, std::string(kExpected, sizeof kExpected - 1));
}

}  // namespace
}  // namespace engine
