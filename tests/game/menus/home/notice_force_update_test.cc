// The week-clear notice on Home: which completed weeks show it, and its button opening the store page,
// tapped as a player does. Its frame is kept in the test's temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/services/remote_config.h"
#include "engine/services/url_opener.h"
#include "engine/ui/canvas.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/menus/home/notice_force_update_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

constexpr const char* kStorePage = "https://store.tapline.example/store/apps/details?id=example.tapline";

class NoticeForceUpdateTest : public SceneSwitchTest {
 protected:
  NoticeForceUpdateTest() {
    engine::PlayerPrefs::DeleteAll();
    // Stands in for the system's launcher and only records. The address is the last argument of
    // the command, and the OK status reports the launch as done.
    auto urls = std::make_shared<engine::UrlOpener>([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.back());
      return engine::OkStatus();
    });
    engine::Services::SetUrls(urls);
    // Both paths point into the temporary folder, so the values that count are the code's own and
    // those given to Feed.
    remote_->SetFilePath(::testing::TempDir() + "notice_absent.json");
    remote_->SetCachePath(::testing::TempDir() + "notice_cache.json");
    engine::Services::SetRemoteConfig(remote_);
  }

  // Home opened with these remote values served, and the story-mode weeks of `complete` cleared.
  void OpenHome(nlohmann::json values, const std::vector<int>& complete) {
    // The values go in before Home opens. The weeks can only be marked after it, because their ids
    // come from the LevelController that the open scene provides.
    remote_->Feed(std::move(values));
    Open(SceneController::SCENE_HOME);
    LevelController* level = LevelController::ins.Get();
    ASSERT_NE(level, nullptr);
    for (int index : complete)
      PlayerDataStore::SetWeekComplete(GameMode::StoryMode, level->weeksInfo[index].weekId, 1);
    // The notice makes its choice in these frames, so it sees the weeks marked just above.
    Step(2);
  }
  // The controller's object stays active while its container is hidden, so the plain search finds
  // it either way. Null means that the scene has no notice, which is different from a hidden one.
  static engine::GameObject* Panel() {
    auto* notice = engine::FindObjectOfType<NoticeForceUpdateController>();
    return notice ? notice->container.Get() : nullptr;
  }

  // Each test starts from the switch off, -1 for the weeks and no address, whatever an earlier
  // test has fed.
  ConfigOverride<int> show_{GameConfig::IS_SHOW_FORCE_UPDATE_WHEN_CLEAR_WEEK, 0};
  ConfigOverride<int> weeks_{GameConfig::NUM_WEEK_CLEARED_WILL_SHOW_FORCE_UPDATE, -1};
  ConfigOverride<std::string> url_{GameConfig::NEW_VERSION_GAME_URL_FORCE_UPDATE, ""};
  std::shared_ptr<engine::LocalRemoteConfig> remote_ = std::make_shared<engine::LocalRemoteConfig>();
  std::vector<std::string> opened_;
};

TEST_F(NoticeForceUpdateTest, TheRequiredWeeksAreCountedFromTheFirstAndNeverPastTheList) {
  OpenHome(nlohmann::json::object(), {});
  LevelController* level = LevelController::ins.Get();
  // Three known weeks replace the catalogue's own, so the table below does not depend on how many
  // weeks the catalogue has.
  level->weeksInfo.clear();
  for (const char* id : {"amber-week", "basalt-week", "cobalt-week"}) {
    WeekInfo week;
    week.weekId = id;
    level->weeksInfo.push_back(week);
  }
  struct Case {
    int show, required;
    std::vector<std::string> complete;  // in story mode
    bool shown;
  };
  // The number is the index of the last week needed: 0 asks for the first week, 1 for the first
  // two. -1 asks for every week, and -2 or -7 for none, so the notice shows with nothing cleared.
  // 3 and 40 are held to the list's three weeks; the row with 40 stays hidden because cobalt-week
  // is missing.
  const std::vector<Case> cases = {
      {0, -1, {"amber-week", "basalt-week", "cobalt-week"}, false},  // switched off
      {1, -1, {"amber-week", "basalt-week", "cobalt-week"}, true},
      {-3, -1, {"amber-week", "basalt-week", "cobalt-week"}, true},  // any value but 0 switches it on
      {1, -1, {"amber-week", "cobalt-week"}, false},
      {1, 0, {"amber-week"}, true},
      {1, 0, {"basalt-week", "cobalt-week"}, false},
      {1, 1, {"amber-week"}, false},
      {1, -2, {}, true},
      {1, -7, {}, true},
      {1, 3, {"amber-week", "basalt-week", "cobalt-week"}, true},  // past the list: every week there is
      {1, 40, {"amber-week", "basalt-week"}, false},
  };
  for (const Case& c : cases) {
    // The completion marks are kept in the prefs, so each row first drops those of the row before.
    engine::PlayerPrefs::DeleteAll();
    for (const std::string& id : c.complete) PlayerDataStore::SetWeekComplete(GameMode::StoryMode, id, 1);
    PlayerDataStore::SetWeekComplete(GameMode::FreePlay, "cobalt-week", 1);  // other modes never count
    GameConfig::IS_SHOW_FORCE_UPDATE_WHEN_CLEAR_WEEK = c.show;
    GameConfig::NUM_WEEK_CLEARED_WILL_SHOW_FORCE_UPDATE = c.required;
    EXPECT_EQ(NoticeForceUpdateController::ShouldShow(), c.shown) << c.show << " / " << c.required;
  }
  // With an empty list there is no uncleared week to hold the notice back.
  level->weeksInfo.clear();
  GameConfig::NUM_WEEK_CLEARED_WILL_SHOW_FORCE_UPDATE = -1;
  EXPECT_TRUE(NoticeForceUpdateController::ShouldShow()) << "no weeks at all";
}

TEST_F(NoticeForceUpdateTest, WithTheCodeDefaultsHomeShowsNoNotice) {
  OpenHome(nlohmann::json::object(), {0, 1, 2});
  // Checked first, so that a scene without the notice does not pass for one that hides it.
  ASSERT_NE(Panel(), nullptr);
  EXPECT_FALSE(Panel()->ActiveInHierarchy());
}

TEST_F(NoticeForceUpdateTest, AClearedFirstWeekShowsTheNoticeWhoseButtonOpensTheStorePage) {
  engine::Screen::SetResolution(720, 1280);
  world_->Service<engine::Renderer>();
  // The values arrive as strings and have to end up in integer settings: switched on, with index 0
  // as the last week needed. Clearing the first week is then enough.
  OpenHome({{"ISSFUWCW", "1"}, {"NWEEKCWSFU", "0"}, {"NEWVGFUURL", kStorePage}}, {0});
  ASSERT_NE(Panel(), nullptr);
  ASSERT_TRUE(Panel()->ActiveInHierarchy());
  // The overlay of the scene switch would otherwise cover the title in the captured frame.
  StepUntilOverlayGone();
  engine::Canvas::ForceUpdateCanvases();
  const engine::Image frame = engine::testing::CaptureFrame(*world_, "remote", "week_clear_notice");
  auto* title = engine::RectTransform::Of(*Panel()->GetTransform()->Find("Box/Title")->GetGameObject());
  // Counts the pixels in the title's rectangle whose first channel is above 200 and second above
  // 160. More than 50 show that text is drawn, without tying the test to exact glyph shapes.
  EXPECT_GT(
      engine::testing::PixelsIn(frame, *title, [](const uint8_t* p) { return p[0] > 200 && p[1] > 160; }), 50)
      << "the title is drawn";

  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnUpdateNow"));
  // Compares the whole list, so a tap that opened the page twice would fail as well.
  EXPECT_EQ(opened_, std::vector<std::string>{kStorePage});
  EXPECT_TRUE(Panel()->ActiveInHierarchy()) << "the panel stays open";
  EXPECT_FALSE(engine::testing::Reachable(engine::GameObject::Find("BtnStart"))) << "the notice covers Home";
}

}  // namespace
}  // namespace tapline::testing
