#include "engine/services/analytics.h"

#include <gtest/gtest.h>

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
  ASSERT_EQ(analytics.Events().size(), expected.size());
  Result<std::vector<std::string>> lines = Files::ReadAllLines(data_ / "analytics.jsonl");
  ASSERT_TRUE(lines) << lines.ErrorMessage();
  ASSERT_EQ(lines->size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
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
  analytics.SetLogPath(data_ / "missing-folder" / "log.jsonl");
  LogCapture log;
  analytics.DesignEvent("bad\xff\xfe name");
  analytics.DesignEvent("second");
  EXPECT_EQ(analytics.Events().size(), 2u);
  EXPECT_EQ(std::count_if(
                log.Lines().begin(), log.Lines().end(),
                [](const LogCapture::Line& l) { return l.message.find("analytics") != std::string::npos; }),
            1)
      << "the failure is reported once";

  analytics.SetLogPath(data_ / "log.jsonl");
  analytics.DesignEvent("bad\xff name");
  Result<std::vector<std::string>> lines = Files::ReadAllLines(data_ / "log.jsonl");
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 1u);
  EXPECT_FALSE(nlohmann::json::parse((*lines)[0], nullptr, false).is_discarded());
}

TEST_F(ServicesAnalyticsTest, RemoteValuesAreReadyAfterInitializeAndFallBackToTheDefault) {
  LocalAnalytics analytics;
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
