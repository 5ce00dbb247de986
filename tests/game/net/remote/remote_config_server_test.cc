// The game against the reference server as a child process: the first start caches what the server
// serves, the next start with the server gone is on those values from the moment Home opens, and the
// week-clear notice's button opens the served store page when a player taps it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/url_opener.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/menus/home/notice_force_update_controller.h"
#include "game/net/remote/remote_config.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/net/remote/remote_config_fixture.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/support/http_test_server.h"
#include "tests/support/reference_server.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

constexpr const char* kStorePage = "https://store.tapline.example/store/apps/details?id=example.tapline.next";

class RemoteConfigServerTest : public SceneSwitchTest {
 protected:
  RemoteConfigServerTest() : server_(engine::DataFolder::Path() / "server") {
    auto urls = std::make_shared<engine::UrlOpener>([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.back());
      return engine::OkStatus();
    });
    engine::Services::SetUrls(urls);
  }

  // One start of the game: the preferences read back from the data folder, the deployment's settings
  // pointing the remote configuration at the server, and Home opened.
  void StartGame(bool again = false) {
    if (again) {
      world_.reset();  // the last process ends before the next begins
      world_ = std::make_unique<engine::World>();
    }
    ASSERT_TRUE(StartWithDeployment(server_.SettingsFile(), deployment_));
    Open(SceneController::SCENE_HOME);
  }
  bool WaitForFreshValues() {
    return engine::testing::StepUntil(*world_, [] { return RemoteConfig::ins && RemoteConfig::ins->isLoad; });
  }

  ReferenceServer server_;
  std::optional<ScopedDeployment> deployment_;
  std::vector<std::string> opened_;
};

TEST_F(RemoteConfigServerTest, AFirstStartCachesTheServedValuesWhichTheNextStartAppliesAtCreation) {
  ASSERT_TRUE(server_.Started()) << server_.Error();
  server_.SetRemoteValue("DBSPEED", "7,5");  // invariant reading: 75
  server_.SetRemoteValue("COUNTRYNCA", "CN, VN");
  server_.SetRemoteValue("LCOINBRBA", "1.5,2,3");
  {
    GameConfigSnapshot codeDefaults;
    StartGame();
    EXPECT_FLOAT_EQ(GameConfig::DEFAULT_BOX_SPEED, 6.25f) << "nothing cached yet";
    ASSERT_TRUE(WaitForFreshValues());
    EXPECT_FLOAT_EQ(GameConfig::DEFAULT_BOX_SPEED, 75);
    EXPECT_EQ(GameConfig::COUNTRY_NEED_CONTACT_ADMIN, "CN, VN");
    EXPECT_EQ(GameConfig::MAX_HEALTH, 150) << "the seeded combined override";
    EXPECT_EQ(GameConfig::IS_CALL_API_REQUEST, 1);
    EXPECT_EQ(GameConfig::LIST_COIN_BOOST_RATE_BY_ADS, (std::vector<float>{1.5f, 2, 3}));
    ASSERT_TRUE(engine::PlayerPrefs::Save());
  }
  server_.Stop();
  ASSERT_FLOAT_EQ(GameConfig::DEFAULT_BOX_SPEED, 6.25f) << "a new process starts from the code defaults";

  engine::LogCapture log;
  StartGame(true);
  EXPECT_FLOAT_EQ(GameConfig::DEFAULT_BOX_SPEED, 75) << "applied when Home creates the configuration";
  EXPECT_EQ(GameConfig::COUNTRY_NEED_CONTACT_ADMIN, "CN, VN");
  EXPECT_EQ(GameConfig::MAX_HEALTH, 150);
  EXPECT_EQ(GameConfig::IS_CALL_API_REQUEST, 1);
  ASSERT_TRUE(WaitForFreshValues()) << "an unreachable server does not keep the game waiting";
  EXPECT_TRUE(log.Contains("remote config: fetch failed: the game server did not answer",
                           engine::LogLevel::kWarning));
  EXPECT_FLOAT_EQ(GameConfig::DEFAULT_BOX_SPEED, 75) << "the cached answer stands in";
  EXPECT_EQ(GameConfig::MAX_HEALTH, 150);
}

TEST_F(RemoteConfigServerTest, WithTheFirstWeekDoneTheNoticesButtonOpensTheServedStorePage) {
  ASSERT_TRUE(server_.Started()) << server_.Error();
  server_.SetRemoteValue("ISSFUWCW", "1");
  server_.SetRemoteValue("NWEEKCWSFU", "0");
  server_.SetRemoteValue("NEWVGFUURL", kStorePage);
  GameConfigSnapshot codeDefaults;
  StartGame();
  ASSERT_TRUE(WaitForFreshValues());
  const LevelController* level = LevelController::ins.Get();
  ASSERT_TRUE(level && !level->weeksInfo.empty());
  PlayerDataStore::SetWeekComplete(GameMode::StoryMode, level->weeksInfo[0].weekId, 1);

  // The notice decides when Home starts, so the player sees it the next time Home opens.
  Open(SceneController::SCENE_HOME);
  Step(2);
  StepUntilOverlayGone();
  auto* notice = engine::FindObjectOfType<NoticeForceUpdateController>();
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(notice->container && notice->container->ActiveInHierarchy());
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnUpdateNow"));
  EXPECT_EQ(opened_, std::vector<std::string>{kStorePage});
}

}  // namespace
}  // namespace tapline::testing
