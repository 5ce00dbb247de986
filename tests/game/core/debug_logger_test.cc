/*
 * Checks that DebugLogger writes only while PlayerDataStore::IsDebugMode is on, and what its lines
 * then look like. A LogCapture held by the fixture collects the lines, and the fixture clears the
 * flag afterwards because it outlives each test.
 */
#include "game/core/debug_logger.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

using engine::LogLevel;

// Counts its conversions to text, which shows whether a message is built even when nothing is
// written. The count is static, so a test must zero it before relying on it.
struct Counted {
  inline static int conversions = 0;
  std::string ToString() const {
    ++conversions;
    return "record";
  }
};

class CoreDebugLogger : public ::testing::Test {
 protected:
  ~CoreDebugLogger() override { PlayerDataStore::IsDebugMode = false; }
  engine::LogCapture log_;
};

TEST_F(CoreDebugLogger, WritesNothingWhileDebugModeIsOff) {
  PlayerDataStore::IsDebugMode = false;
  Counted::conversions = 0;
  DebugLogger::Log("info");
  DebugLogger::LogWarning(Counted{});
  DebugLogger::LogError(12);
  EXPECT_TRUE(log_.Lines().empty());
  EXPECT_EQ(Counted::conversions, 0) << "the message is not turned into text";
}

TEST_F(CoreDebugLogger, WritesPrefixedLinesAtEachLevelWhileOn) {
  PlayerDataStore::IsDebugMode = true;
  DebugLogger::Log("loaded");
  DebugLogger::LogWarning(12);
  DebugLogger::LogError(Counted{});
  // A null C string must give the bare prefix, not a crash.
  const char* empty = nullptr;
  DebugLogger::Log(empty);
  DebugLogger::Log(2.5f);
  DebugLogger::Log(true);
  ASSERT_EQ(log_.Lines().size(), 6u);
  const std::pair<LogLevel, const char*> expected[] = {
      {LogLevel::kInfo, "[DEBUG] loaded"},  {LogLevel::kWarning, "[DEBUG] 12"},
      {LogLevel::kError, "[DEBUG] record"}, {LogLevel::kInfo, "[DEBUG] "},
      {LogLevel::kInfo, "[DEBUG] 2.5"},     {LogLevel::kInfo, "[DEBUG] True"},
  };
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(log_.Lines()[i].level, expected[i].first) << i;
    EXPECT_EQ(log_.Lines()[i].message, expected[i].second) << i;
  }
}

TEST_F(CoreDebugLogger, TheFlagIsReadAtEveryCall) {
  PlayerDataStore::IsDebugMode = true;
  DebugLogger::Log("one");
  // A flag remembered from the first call would let "two" through.
  PlayerDataStore::IsDebugMode = false;
  DebugLogger::Log("two");
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_EQ(log_.Lines()[0].message, "[DEBUG] one");
}

}  // namespace
}  // namespace tapline
