// Home's intro video from the first launch: the game's own clip plays over Home once, its skip button or
// its end brings Home back, and later launches show none.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/image/image.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/home/game_intro_controller.h"
#include "game/menus/home/home_controller.h"
#include "game/scenes/game_intro_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/storage/player_data_store.h"
#include "tests/engine/video/video_fixtures.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"

namespace tapline::testing {
namespace {

class HomeIntroTest : public SceneSwitchTest {
 protected:
  HomeIntroTest() {
    engine::PlayerPrefs::DeleteAll();
    engine::Screen::SetResolution(270, 480);
  }
  ~HomeIntroTest() override { PlayerDataStore::isFirstHomeStart = false; }

  // A launch: the process's first Home start, stepped until its intro plays (or, with none, Home is up).
  GameIntroController* Launch() {
    PlayerDataStore::isFirstHomeStart = true;
    Open(SceneController::SCENE_HOME);
    GameIntroController* intro = GameIntroController::ins.Get();
    auto* home = engine::FindObjectOfType<HomeController>();
    if (!intro || !home) return nullptr;
    engine::testing::StepUntil(*world_, [&] {
      return intro->isPlaying || (home->IsNextSceneLoading() && !intro->HasGameIntroAvailable());
    });
    return intro;
  }
  static engine::GameObject* Container() { return GameIntroController::ins->gameIntroContainer.Get(); }
  static bool HomeShown() {
    for (const char* name : {"Logo", "Menu", "BtnStart", "GameVersion"})
      if (engine::GameObject* object = engine::GameObject::Find(name);
          !object || !object->ActiveInHierarchy())
        return false;
    return true;
  }
  // Pixels of the intro's picture rect in the clip's purple sky (Home has no purple of its own).
  static int PicturePixels(const engine::Image& frame, engine::RectTransform& picture) {
    return engine::testing::PixelsIn(frame, picture,
                                     [](const uint8_t* p) { return p[0] > p[1] + 20 && p[2] > p[1] + 20; });
  }
};

TEST_F(HomeIntroTest, TheFirstLaunchPlaysTheIntroOnceTheSkipBringsHomeBackAndTheNextLaunchShowsNone) {
  GameIntroController* intro = Launch();
  ASSERT_NE(intro, nullptr);
  ASSERT_TRUE(intro->isPlaying) << "the first launch plays the intro";
  EXPECT_FALSE(intro->youtubeVideoPlayer->isYoutubeLoadError);
  Step(10);
  ASSERT_TRUE(Container()->ActiveInHierarchy());
  EXPECT_FALSE(HomeShown());
  auto* picture = engine::GameObject::Find("Picture")->GetComponent<engine::RectTransform>();
  const engine::Image playing = engine::testing::CaptureFrame(*world_, "home_intro", "playing");
  EXPECT_GT(PicturePixels(playing, *picture), playing.width * playing.height / 3) << "a frame of the clip";

  engine::GameObject::Find("BtnSkipIntro")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(intro->isPlaying);
  EXPECT_FALSE(Container()->ActiveInHierarchy());
  EXPECT_TRUE(HomeShown());
  Step();
  const engine::Image skipped = engine::testing::CaptureFrame(*world_, "home_intro", "skipped");
  EXPECT_EQ(PicturePixels(skipped, *picture), 0) << "the clip's frame is gone";

  GameIntroController* next = Launch();
  ASSERT_NE(next, nullptr);
  Step(30);
  EXPECT_FALSE(next->HasGameIntroAvailable()) << "seen on this install";
  EXPECT_FALSE(next->isPlaying);
  EXPECT_FALSE(Container()->ActiveInHierarchy());
  EXPECT_TRUE(HomeShown());
}

TEST_F(HomeIntroTest, TheIntroLeavesAfterItsThreeSecondsAndALaterHomeStartOfTheRunShowsNone) {
  GameIntroController* intro = Launch();
  ASSERT_NE(intro, nullptr);
  ASSERT_TRUE(intro->isPlaying);
  int frames = 0;
  for (; frames < 600 && intro->isPlaying; ++frames) Step();
  EXPECT_NEAR(frames / 60.0, 3, 0.1);
  EXPECT_FALSE(Container()->ActiveInHierarchy());
  EXPECT_TRUE(HomeShown());

  engine::PlayerPrefs::DeleteAll();  // even unseen, a Home start later in the same run preloads nothing
  Open(SceneController::SCENE_HOME);
  Step(30);
  ASSERT_NE(GameIntroController::ins.Get(), nullptr);
  EXPECT_FALSE(GameIntroController::ins->HasGameIntroAvailable());
  EXPECT_TRUE(HomeShown());
}

// The game installed elsewhere (the same assets under another folder) still knows the intro was seen.
TEST_F(HomeIntroTest, AnIntroSeenBeforeTheInstallMovedStaysSeen) {
  GameIntroController* intro = Launch();
  ASSERT_NE(intro, nullptr);
  ASSERT_TRUE(intro->isPlaying);
  intro->SkipGameIntro();

  const std::filesystem::path installed = engine::Resources::Root();
  const std::filesystem::path moved = std::filesystem::path(::testing::TempDir()) / "moved_install_assets";
  std::filesystem::remove(moved);
  std::filesystem::create_directory_symlink(std::filesystem::absolute(installed), moved);
  engine::Resources::SetRoot(moved);
  RegisterGameIntroContent();  // as the moved game's start-up does
  GameIntroController* next = Launch();
  engine::Resources::SetRoot(installed);
  RegisterGameIntroContent();
  std::filesystem::remove(moved);
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->HasGameIntroAvailable());
  EXPECT_FALSE(next->isPlaying);
  EXPECT_TRUE(HomeShown());
}

// The intro covers what the canvas shows when it is composed; an object hidden then stays hidden after it.
TEST_F(HomeIntroTest, OnlyTheObjectsShownWhenTheIntroIsComposedAreCoveredAndBroughtBack) {
  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  engine::GameObject* shown = MakeRect("Shown", canvas->GetTransform(), {0, 0}, {1, 1})->GetGameObject();
  engine::GameObject* hidden = MakeRect("Hidden", canvas->GetTransform(), {0, 0}, {1, 1})->GetGameObject();
  hidden->SetActive(false);
  ComposeGameIntro(canvas->GetTransform());
  GameIntroController* intro = GameIntroController::ins.Get();
  ASSERT_NE(intro, nullptr);
  ASSERT_EQ(intro->objectsDisableWhenPlay.size(), 1u);
  EXPECT_EQ(intro->objectsDisableWhenPlay[0].Get(), shown);
  intro->SkipGameIntro();
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_FALSE(hidden->ActiveSelf());
}

}  // namespace
}  // namespace tapline::testing
