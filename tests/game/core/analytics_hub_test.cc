// The hub's calls as they land in analytics.jsonl: one exact line per call, holding nothing of the device.
#include "game/core/analytics_hub.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/services/analytics.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "tests/engine/io/temp_folder.h"

namespace tapline {
namespace {

// Each test gets a fresh LocalAnalytics that writes into a temporary folder, and a FakeDevice with
// a known id and model, both registered with Services. The test then reads the log file back as
// text.
class AnalyticsHubTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so the folder and both services already exist
  // here. Reset comes first to drop what an earlier test registered, and the log path is set
  // before the analytics object is handed over, so no event can go to another path.
  AnalyticsHubTest() {
    engine::Services::Reset();
    analytics_->SetLogPath(folder_ / "analytics.jsonl");
    engine::Services::SetAnalytics(analytics_);
    // Both values are long enough not to turn up in a log line by accident, so a plain text search
    // for them is a sound check.
    device_->uniqueId = "5f1c2a9e-77d3-4b1e-9c41-0d2e8a6b3f10";
    device_->model = "Corvel Pad 9";
    engine::Services::SetDevice(device_);
  }
  ~AnalyticsHubTest() override { engine::Services::Reset(); }

  // A file that can't be read gives an empty list, so the caller fails on its line count instead
  // of reading an empty result.
  std::vector<std::string> Lines() const {
    auto lines = engine::Files::ReadAllLines(folder_ / "analytics.jsonl");
    return lines ? *lines : std::vector<std::string>{};
  }

  // Declared first, so it is built before the services and destroyed after them.
  const engine::testing::TempFolder folder_;
  std::shared_ptr<engine::LocalAnalytics> analytics_ = std::make_shared<engine::LocalAnalytics>();
  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
};

// The expected text begins just after the comma that follows the frame number and runs to the
// closing brace.
struct HubCall {
  std::function<void(AnalyticsHub&)> call;
  std::string line;  // without its frame
};

// All calls run first and the file is read once, so line i must belong to call i. After the frame
// the expected keys stand in alphabetical order. A start has no score key, while a completed song
// with score 0 still writes "score":0.
TEST_F(AnalyticsHubTest, EachCallWritesItsOneExactLine) {
  const std::vector<HubCall> calls = {
      {[](AnalyticsHub& hub) { hub.GameEvents().LogPlayStart("TwoMarlix_song_index_3"); },
       R"("progression":"TwoMarlix_song_index_3","status":"start","type":"progression"})"},
      // The value goes out as a float: 1.0, not the integer 1.
      {[](AnalyticsHub& hub) { hub.GameEvents().LogDesignEvent("DownloadSongFail:lantern-walk", 1); },
       R"("name":"DownloadSongFail:lantern-walk","type":"design","value":1.0})"},
      {[](AnalyticsHub& hub) { hub.GameEvents().LogCollectedAchievement("win-ember"); },
       R"("name":"ICustomGameEvent:OnCollectedAchievement:win-ember","type":"design"})"},
      {[](AnalyticsHub& hub) { hub.GameEvents().LogPlayFail("FreePlay_song_index_2", 1234); },
       R"("progression":"FreePlay_song_index_2","score":1234,"status":"fail","type":"progression"})"},
      {[](AnalyticsHub& hub) { hub.GameEvents().LogSongDataFromBackup("songs.bundle"); },
       R"("name":"Download:SongData:FromBackup:songs.bundle","type":"design"})"},
      {[](AnalyticsHub& hub) { hub.GameEvents().LogPlayComplete("StoryMode_song_index_0", 0); },
       R"("progression":"StoryMode_song_index_0","score":0,"status":"complete","type":"progression"})"},
      // An absent id leaves the name's prefix alone.
      {[](AnalyticsHub& hub) { hub.BannerClicks().LogBannerClick(""); },
       R"("name":"BannerAds:Click-","type":"design"})"},
      {[](AnalyticsHub& hub) { hub.ChallengeEvents().LogWatchAdsToGetOver("c1", "s2"); },
       R"("name":"IChallengeEvent:OnWatchAdsToGetOver:c1:s2","type":"design"})"},
      {[](AnalyticsHub& hub) { hub.ChallengeEvents().LogBrokeChallengeAtEnd("c1", "s2"); },
       R"("name":"IChallengeEvent:OnBrokeChallenge:c1:s2:endGame","type":"design"})"},
      {[](AnalyticsHub& hub) { hub.ChallengeEvents().LogBrokeChallengeWhilePlaying("c1", "s2"); },
       R"("name":"IChallengeEvent:OnBrokeChallenge:c1:s2:playing","type":"design"})"},
      {[](AnalyticsHub& hub) { hub.ChallengeEvents().LogStartedChallenge("c1", "s2"); },
       R"("name":"IChallengeEvent:OnStartedChallenge:c1:s2","type":"design"})"},
      {[](AnalyticsHub& hub) { hub.ChallengeEvents().LogChallengeCollected("c1", "s2"); },
       R"("name":"IChallengeEvent:OnChallengeCollected:c1:s2","type":"design"})"},
      {[](AnalyticsHub& hub) { hub.ChallengeEvents().LogChallengeFailed("c1", ""); },
       R"("name":"IChallengeEvent:OnChallengeFailed:c1:","type":"design"})"},
      {[](AnalyticsHub& hub) { hub.ChallengeEvents().LogWatchAdsToPlay("c1", "s2"); },
       R"("name":"IChallengeEvent:OnWatchAdsToPlay:c1:s2","type":"design"})"},
      {[](AnalyticsHub& hub) { hub.FreePlayOptions().LogCustomTime("30"); },
       R"("name":"FreePlay:CustomTime::30","type":"design"})"},
      {[](AnalyticsHub& hub) { hub.FreePlayOptions().LogBotPlay("on"); },
       R"("name":"FreePlay:BotPlay::on","type":"design"})"},
      // Nothing is escaped or trimmed beyond what JSON needs.
      {[](AnalyticsHub& hub) { hub.NavigationMenu().LogMenuClick(" Leaderboard_\"Challenge\" "); },
       R"("name":"INavigationMenu:click: Leaderboard_\"Challenge\" ","type":"design"})"},
  };
  // No frame passes between the calls, so one reading serves for every line. At frame 0 each line
  // would begin with {"frame":0, and go on with its own text.
  const std::string frame = std::to_string(engine::Time::FrameCount());
  for (const HubCall& call : calls) call.call(AnalyticsHub::Instance());

  const std::vector<std::string> lines = Lines();
  // Stops the test here on a missing or extra line, since the loop below indexes both lists by the
  // same i.
  ASSERT_EQ(lines.size(), calls.size());
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(lines[i], R"({"frame":)" + frame + "," + calls[i].line);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find(device_->uniqueId), std::string::npos) << line;
    EXPECT_EQ(line.find(device_->model), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace tapline
