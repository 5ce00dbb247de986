/*
 * Checks the analytics recorder that keeps events both in memory and as JSON lines in a log file.
 * Events go in through typed calls, and the tests read them back from both places to see that the
 * two agree. They also cover text that isn't valid UTF-8, a log that can't be written, the size
 * limits on both stores, and remote values that become visible after Initialize.
 */
#include "engine/services/analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "tests/engine/services/services_fixture.h"

namespace engine {
namespace {

class ServicesAnalyticsTest : public testing::ServicesTest {};

TEST_F(ServicesAnalyticsTest, EveryKindOfEventIsKeptInOrderAndWrittenAsOneJsonLine) {
  LocalAnalytics analytics;
  analytics.Initialize();
  analytics.DesignEvent("tutorial:skip");
  analytics.DesignEvent("settings:offset", 12.5f);
  analytics.ProgressionEvent(ProgressionStatus::Start, "week1:bopeebo");
  analytics.ProgressionEvent(ProgressionStatus::Complete, "week1:bopeebo", 98000);
  analytics.ResourceEvent(ResourceFlow::Sink, "coins", 150, "skin", "note-classic");
  analytics.AdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "simulated", "revive");
  analytics.NavigationClick("freeplay");

  // Optional fields are left out, not written as null or 0: the first design event has no "value",
  // and the started progression has no "score". Initialize counts as an event too and comes first.
  const std::vector<nlohmann::json> expected = {
      {{"type", "init"}},
      {{"type", "design"}, {"name", "tutorial:skip"}},
      {{"type", "design"}, {"name", "settings:offset"}, {"value", 12.5}},
      {{"type", "progression"}, {"status", "start"}, {"progression", "week1:bopeebo"}},
      {{"type", "progression"}, {"status", "complete"}, {"progression", "week1:bopeebo"}, {"score", 98000}},
      {{"type", "resource"},
       {"flow", "sink"},
       {"currency", "coins"},
       {"amount", 150},
       {"itemType", "skin"},
       {"itemId", "note-classic"}},
      {{"type", "ad"},
       {"action", "rewardReceived"},
       {"adType", "rewardedVideo"},
       {"network", "simulated"},
       {"placement", "revive"}},
      {{"type", "navigation"}, {"target", "freeplay"}},
  };
  // The sizes are asserted before the loop, which indexes all three lists with the same counter.
  ASSERT_EQ(analytics.Events().size(), expected.size());
  Result<std::vector<std::string>> lines = Files::ReadAllLines(data_ / "analytics.jsonl");
  ASSERT_TRUE(lines) << lines.ErrorMessage();
  ASSERT_EQ(lines->size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // Works on a copy, so taking the frame number out does not touch the stored event. The number
    // depends on how many frames have run, so its presence is checked and its value is not
    // compared.
    nlohmann::json kept = analytics.Events()[i];
    nlohmann::json written = nlohmann::json::parse((*lines)[i]);
    EXPECT_TRUE(kept.contains("frame"));
    kept.erase("frame");
    written.erase("frame");
    EXPECT_EQ(kept, expected[i]) << i;
    EXPECT_EQ(written, expected[i]) << i;
  }
}

TEST_F(ServicesAnalyticsTest, BadTextStaysJsonAndAnUnwritableLogKeepsEventsInMemory) {
  LocalAnalytics analytics;
  // The folder does not exist, so opening the log fails, while both events must still be kept in
  // memory.
  analytics.SetLogPath(data_ / "missing-folder" / "log.jsonl");
  LogCapture log;
  // The bytes ff and fe never occur in valid UTF-8, and the JSON library throws on such text by
  // default when it writes it out.
  analytics.DesignEvent("bad\xff\xfe name");
  analytics.DesignEvent("second");
  EXPECT_EQ(analytics.Events().size(), 2u);
  // Two events fail to be written but one line is expected, so a broken log can't flood the game's
  // own log.
  EXPECT_EQ(std::count_if(
                log.Lines().begin(), log.Lines().end(),
                [](const LogCapture::Line& l) { return l.message.find("analytics") != std::string::npos; }),
            1)
      << "the failure is reported once";

  // A new path makes writing start again after the failure. The file holds one line: the two
  // earlier events are not written to it afterwards.
  analytics.SetLogPath(data_ / "log.jsonl");
  analytics.DesignEvent("bad\xff name");
  Result<std::vector<std::string>> lines = Files::ReadAllLines(data_ / "log.jsonl");
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 1u);
  // Parses with exceptions off, so bad JSON shows as a discarded value and not as a throw.
  EXPECT_FALSE(nlohmann::json::parse((*lines)[0], nullptr, false).is_discarded());
}

TEST_F(ServicesAnalyticsTest, TheLogAndTheEventsKeptStayBoundedAndHoldTheNewest) {
  LocalAnalytics analytics;
  const std::string filler(40'000, 'x');
  // Enough events to fill the log more than twice: the filler alone adds up to more than 2 *
  // kMaxLogBytes, since the division loses less than one filler and 7 are added. The log is
  // therefore replaced at least twice, and the older file has to be overwritten.
  const size_t events = 2 * LocalAnalytics::kMaxLogBytes / filler.size() + 7;
  for (size_t i = 0; i < events; ++i) analytics.DesignEvent(std::to_string(i) + ":" + filler);
  // Ends with a full set of short events, so the newest name is known in advance for both the file
  // and the memory.
  for (size_t i = 0; i < LocalAnalytics::kMaxKeptEvents; ++i)
    analytics.DesignEvent("short:" + std::to_string(i));

  const std::filesystem::path log = data_ / "analytics.jsonl", older = data_ / "analytics.jsonl.1";
  EXPECT_LE(std::filesystem::file_size(log), LocalAnalytics::kMaxLogBytes);
  EXPECT_LE(std::filesystem::file_size(older), LocalAnalytics::kMaxLogBytes);
  EXPECT_EQ(Files::ListFiles(data_.Path()).Value().size(), 2u) << "one older log, replaced each time";
  Result<std::vector<std::string>> lines = Files::ReadAllLines(log);
  ASSERT_TRUE(lines);
  EXPECT_EQ(nlohmann::json::parse(lines->back()).value("name", ""),
            "short:" + std::to_string(LocalAnalytics::kMaxKeptEvents - 1));
  Result<std::vector<std::string>> olderLines = Files::ReadAllLines(older);
  ASSERT_TRUE(olderLines);
  // A line cut in two when the log was replaced would fail to parse here.
  for (const std::string& line : *olderLines)
    EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded());

  EXPECT_LE(analytics.Events().size(), LocalAnalytics::kMaxKeptEvents);
  // The lower bound lets old events be dropped in batches of up to half the limit, but not all at
  // once.
  EXPECT_GE(analytics.Events().size(), LocalAnalytics::kMaxKeptEvents / 2);
  EXPECT_EQ(analytics.Events().back().value("name", ""),
            "short:" + std::to_string(LocalAnalytics::kMaxKeptEvents - 1));
}

TEST_F(ServicesAnalyticsTest, RemoteValuesAreReadyAfterInitializeAndFallBackToTheDefault) {
  LocalAnalytics analytics;
  // Set before Initialize, the value is held back: until then a reader gets its own default, 60,
  // and afterwards 90. A key that was never set keeps falling back.
  analytics.SetRemoteValue("ad_interval", "90");
  EXPECT_FALSE(analytics.RemoteValuesReady());
  EXPECT_EQ(analytics.RemoteValue("ad_interval", "60"), "60");
  analytics.Initialize();
  EXPECT_TRUE(analytics.RemoteValuesReady());
  EXPECT_EQ(analytics.RemoteValue("ad_interval", "60"), "90");
  EXPECT_EQ(analytics.RemoteValue("unknown", "x"), "x");
}

}  // namespace
}  // namespace engine
