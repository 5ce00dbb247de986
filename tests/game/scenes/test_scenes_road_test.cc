// The mode select's test scenes, in debug mode only: each runs from its button as a developer uses it,
// the checks write their lines, the captures their files, the arrows move a character and the test stage
// stands under a song.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/debug/debug_console.h"
#include "engine/image/image_codec.h"
#include "engine/input/input.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/devtools/debug_console_window.h"
#include "game/devtools/icon_capture_tool.h"
#include "game/devtools/test_character_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/stage/map_data.h"
#include "game/stage/test_map.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/scenes/debug_mode_steps.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/screen_shape.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

using engine::testing::Tap;

// The name given to the base is also the folder under the test's temporary directory into which
// the icons are copied further down.
class TestScenesRoadTest : public testing::DebugModeRoadTest {
 protected:
  TestScenesRoadTest() : DebugModeRoadTest("test_scenes") {}

  // From the mode select: the tests' button, the scene's row, then the scene.
  void OpenTestScene(const std::string& name) {
    // One name serves three times: "TestStage" is the row "BtnTestStage" in the list, the scene
    // waited for and the message on failure. The mode select must be showing with its list closed.
    ASSERT_TRUE(Tap(*world_, "BtnTestScenes"));
    ASSERT_TRUE(Tap(*world_, "Canvas/SafeArea/TestScenes/Btn" + name));
    ASSERT_GT(StepUntilScene(name, 120), 0) << name;
    Step(70);  // the loading overlay fades out
  }
  // The console a check scene opened closes on BackQuote first.
  void BackToModeSelect() {
    if (auto* console = engine::FindObjectOfType<DebugConsoleWindow>(true); console && console->IsOpen())
      testing::PressKey(*world_, engine::KeyCode::BackQuote);
    ASSERT_TRUE(Tap(*world_, "BtnBack"));
    ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 120), 0);
    // The same wait as on the way in, so that the next tap on the tests' button does not meet the
    // overlay.
    Step(70);
  }
};

// One long walk, as debug mode is turned on once and the scenes after it rely on that. Each scene
// is left through BackToModeSelect before the next is opened, except the last, which goes on into
// a song.
TEST_P(TestScenesRoadTest, TheTestButtonShowsInDebugModeOnlyAndEverySceneDoesItsWork) {
  OpenHome();
  LeaveHomeForModeSelect();
  Step(3);
  EXPECT_FALSE(engine::testing::Reachable(engine::GameObject::Find("BtnTestScenes")))
      << "no test scenes outside debug mode";
  Capture("mode_select_debug_off");
  ASSERT_TRUE(Tap(*world_, "BtnHome"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_HOME, 120), 0);
  Step(90);  // the loading overlay fades out
  ASSERT_TRUE(testing::TurnDebugModeOnFromSettings(*world_));
  LeaveHomeForModeSelect();
  Step(3);
  ASSERT_TRUE(engine::testing::Reachable(engine::GameObject::Find("BtnTestScenes")));
  Capture("mode_select_debug_on");
  ASSERT_TRUE(Tap(*world_, "BtnTestScenes"));
  Capture("test_scene_list");
  // Compared with an empty list instead of asking for its size, so that a failure prints the
  // problems themselves.
  EXPECT_EQ(engine::testing::LabelProblems(*engine::GameObject::Find("TestScenes")),
            std::vector<std::string>{});
  // OpenTestScene opens the list itself, so it has to be closed again here.
  ASSERT_TRUE(Tap(*world_, "BtnCloseTests"));

  // Captures from here to the end of the test, so the lines of all the scenes gather in it; each
  // check therefore looks for text of its own scene.
  engine::LogCapture log;
  OpenTestScene("TestMapData");
  // The line that the check ran comes first, since without it a missing error would prove nothing.
  // The error looked for below says, in Vietnamese, that a map has no music file assigned.
  EXPECT_TRUE(log.Contains("TestAllMusicFileInMapData"));
  EXPECT_FALSE(log.Contains("Chua gan file nhac cho map", engine::LogLevel::kError))
      << "the stages have music";
  Capture("map_check");
  BackToModeSelect();

  OpenTestScene("TestCharacterData");
  EXPECT_TRUE(log.Contains("START Checking character"));
  EXPECT_FALSE(log.Contains(":: Character thieu", engine::LogLevel::kError));
  BackToModeSelect();

  OpenTestScene("TestSongData");
  // The first text says that the song data test is complete; the two errors that must be absent
  // speak of a level and of a map missing from the build.
  EXPECT_TRUE(log.Contains("Hoan thanh unit test songData"));
  EXPECT_FALSE(log.Contains("Thieu level trong build", engine::LogLevel::kError));
  EXPECT_FALSE(log.Contains("Thieu map trong build", engine::LogLevel::kError));
  Capture("song_check");
  BackToModeSelect();

  OpenTestScene("TestAnimationCapture");
  const std::filesystem::path frames = engine::DataFolder::Path() / "AnimationFrames";
  EXPECT_TRUE(engine::Files::Exists(frames / "frame_0000.png"));
  EXPECT_TRUE(log.Contains("Capture frame 1 at time"));
  Capture("frame_capture");
  BackToModeSelect();

  // The game's own window, of the same shape: narrower than the icons' 900 canvas units in pixels.
  const bool wide = GetParam().width > GetParam().height;
  // Both shapes grow by half and keep their ratio: 360 by 640 becomes 540 by 960, and 640 by 360
  // becomes 960 by 540. The test's own size is put back after the icons.
  engine::Screen::SetResolution(wide ? 960 : 540, wide ? 540 : 960);
  OpenTestScene("TestIconCapture");
  auto* tool = engine::FindObjectOfType<CustomObjectCollectionManagerTool>();
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(Tap(*world_, "Canvas/SafeArea/Hud/BtnMakeIcons"));
  // At least two frames are run even if the tool does not report running right after the tap, then
  // as many as it needs, up to 3600.
  for (int i = 0; i < 60 * 60 && (tool->IsRunning() || i < 2); ++i) Step();
  EXPECT_FALSE(tool->IsRunning());
  const CustomObjectCollection* bars = SelectedHealthBarResource::Instance()->Collection();
  ASSERT_TRUE(bars && !bars->collection.empty());
  const std::filesystem::path icons = engine::DataFolder::Path() / "Assets/Resources/healthbars/avatars";
  for (const auto& bar : bars->collection) {
    // The default bar too: its template is the HUD's own bar.
    const auto bytes = engine::Files::ReadAllBytes(icons / (bar->Id() + ".png"));
    ASSERT_TRUE(bytes) << bar->Id();
    const auto icon = engine::DecodeImage(bytes.Value());
    ASSERT_TRUE(icon) << bar->Id();
    EXPECT_EQ(icon->width, 900);
    EXPECT_EQ(icon->height, 340);
    // Read from the screen whole (no column left empty, as pixels read beyond its edge are) and without
    // blank white portraits on the bar.
    int emptyColumns = 0, white = 0;
    for (int x = 0; x < icon->width; ++x) {
      bool empty = true;
      for (int y = 0; y < icon->height; ++y) {
        const uint8_t* p = icon->At(x, y);
        // A column stays empty only while every pixel in it has zero alpha; one pixel with any
        // alpha clears it.
        empty = empty && p[3] == 0;
        white += p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
      }
      emptyColumns += empty;
    }
    EXPECT_EQ(emptyColumns, 0) << bar->Id();
    // White may cover less than a hundredth of the icon: 900 by 340 is 306000 pixels, so fewer
    // than 3060.
    EXPECT_LT(white, icon->width * icon->height / 100) << bar->Id();
    EXPECT_TRUE(log.Contains("Make avatar for " + bar->Id() + " COMPLETED!"));
    // The shape's name goes into the file name so that the two runs keep separate copies, and a
    // copy from an earlier run is overwritten. The target folder must exist by now, as copy_file
    // does not create it.
    std::filesystem::copy_file(icons / (bar->Id() + ".png"),
                               std::filesystem::path(::testing::TempDir()) / "test_scenes" /
                                   (std::string(GetParam().name) + "_icon_" + bar->Id() + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  BackToModeSelect();
  engine::Screen::SetResolution(GetParam().width, GetParam().height);

  OpenTestScene("TestCharacter");
  auto* driver = engine::FindObjectOfType<TestCharacterController>();
  ASSERT_NE(driver, nullptr);
  ASSERT_NE(driver->character.Get(), nullptr) << "the stage's character is driven";
  testing::PressKey(*world_, engine::KeyCode::Alpha1);
  EXPECT_TRUE(driver->isSingMode);
  // The key is pushed down and held over the four frames and the capture, so the picture is taken
  // while the arrow is still pressed; it is released before the next mode is chosen.
  engine::Input::State().PushKeyDown(engine::KeyCode::LeftArrow);
  Step(4);
  Capture("character_sings");
  engine::Input::State().PushKeyUp(engine::KeyCode::LeftArrow);
  Step();
  testing::PressKey(*world_, engine::KeyCode::Alpha2);
  EXPECT_TRUE(driver->isMissMode);
  BackToModeSelect();

  OpenTestScene("TestStage");
  TestMap* loader = TestMap::Instance.Get();
  ASSERT_NE(loader, nullptr);
  ASSERT_NE(loader->mapData.Get(), nullptr);
  // The name is copied out while the test scene is still there, because it is compared after the
  // change to the game scene.
  const std::string stageName = loader->mapData->GetGameObject()->Name();
  EXPECT_FALSE(loader->mapData->GetGameObject()->ActiveSelf()) << "hidden until a song uses it";
  Capture("test_stage");
  ASSERT_TRUE(Tap(*world_, "BtnPlay"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 300), 0);
  GameController* game = nullptr;
  // The controller is fetched again each frame, as it may be null at first; the wait ends when the
  // level is loaded or after 600 frames, and the assertion below tells the two apart.
  for (int i = 0; i < 600 && !(game && game->IsLevelLoaded()); ++i) {
    Step();
    game = GameController::THIS.Get();
  }
  ASSERT_TRUE(game && game->mapData);
  EXPECT_EQ(game->mapData->GetGameObject()->Name(), stageName);
  // The same stage that was inactive in the test scene must now be active, together with its
  // parents.
  EXPECT_TRUE(game->mapData->GetGameObject()->ActiveInHierarchy());
  Step(120);
  Capture("test_stage_in_play");
}

INSTANTIATE_TEST_SUITE_P(Shapes, TestScenesRoadTest,
                         ::testing::Values(testing::ScreenShape{"portrait_9x16", 360, 640},
                                           testing::ScreenShape{"landscape_16x9", 640, 360}),
                         testing::ShapeName);

}  // namespace
}  // namespace tapline
