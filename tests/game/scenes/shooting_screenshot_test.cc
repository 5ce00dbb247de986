// Captures of the shooting mode for review: a song mid-play with the sight on a lane and the muzzle
// flashing, and the gun chooser; every label reads cleanly and the gun stays on the screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/menus/shooting/select_gun_controller.h"
#include "game/modes/shooting/shotting_game_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/game/scenes/shooting_menu_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"

namespace tapline::testing {
namespace {

// Each test runs once per screen shape, upright and wide, and brings the game to the wanted state
// before capturing it. The play test starts a song directly and steers the sight with raw mouse
// input, while the chooser test goes through the menus by taps. After a capture the same state is
// checked for label problems and for parts outside the screen or out of reach. The screen size is
// set before the scenes open in each pass.
const Ratio kRatios[] = {{"9x16", 360, 640}, {"16x9", 960, 540}};

class ShootingScreenshotTest : public ShootingMenuTest {
 protected:
  // The extra step lets the latest input take effect before the frame is taken. The ratio's name
  // is appended, giving for example "shooting_play_9x16", so the shapes do not overwrite each
  // other.
  engine::Image Capture(const std::string& screen, const Ratio& ratio) {
    Step();
    return engine::testing::CaptureFrame(*world_, "shooting_screens", screen + "_" + ratio.name);
  }
  static void ExpectReadable(engine::GameObject& root) {
    for (const std::string& problem : engine::testing::LabelProblems(root)) ADD_FAILURE() << problem;
  }
  static void ExpectOnScreen(const engine::SpriteRenderer& sprite, const engine::Camera& camera,
                             const Ratio& ratio) {
    const engine::Rect shown = engine::testing::ScreenRect(sprite, camera);
    EXPECT_GE(shown.x, 0) << sprite.GetGameObject()->Name();
    EXPECT_LE(shown.XMax(), ratio.width) << sprite.GetGameObject()->Name();
    EXPECT_GE(shown.y, 0) << sprite.GetGameObject()->Name();
    EXPECT_LE(shown.YMax(), ratio.height) << sprite.GetGameObject()->Name();
  }
};

TEST_F(ShootingScreenshotTest, ASongMidPlayWithTheSightOnALaneAndTheMuzzleFlashing) {
  for (const Ratio& ratio : kRatios) {
    SCOPED_TRACE(ratio.name);
    UseRatio(ratio);
    Open(SceneController::SCENE_HOME);
    Step(3);
    // Mode and song are chosen here without the list, so this has to come before the shooting
    // scene is opened.
    LevelController::ins->StartGame(GameMode::FreePlayShottingGame, "free_breeze", false);
    Open(SceneController::SCENE_GAME_SHOTTING_GAME);
    auto* game = dynamic_cast<ShottingGameController*>(GameController::THIS.Get());
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(StepUntil([&] { return game->isPlaying() && game->gun.Get(); }, 30));
    GunController* gun = game->gun.Get();
    // The trigger held, the sight dragged onto the lane of the next note until a shot flashes.
    engine::InputState& input = engine::Input::State();
    const engine::Vector2 press{ratio.width / 2.0f, ratio.height * 0.25f};
    // The pointer is moved before the button goes down, so the drag starts from this point and not
    // from wherever the mouse was last.
    input.PushMouseMove(press);
    input.PushMouseButtonDown(0);
    Step();
    bool flashed = false;
    for (int frame = 0; frame < 60 * 30 && !flashed; ++frame) {
      const BoxBase* next = nullptr;
      // Of the notes not yet touched, the one with the lowest y is taken as the next target.
      for (BoxBase* note : PlayerNotes(*game))
        if (!note->isTouched && (!next || note->boxPosition.y < next->boxPosition.y)) next = note;
      if (next) {
        // This turns a lane position into a pointer position: half the screen width of drag covers
        // the sight's whole range. With a width of 360 and a range of 4, a note 1 unit right of
        // sightStartX puts the pointer 360 / 8 = 45 pixels right of dragStartX.
        const float range = gun->sightMaxX - gun->sightMinX;
        input.PushMouseMove(
            {gun->dragStartX + (next->boxPosition.x - gun->sightStartX) * ratio.width / (2 * range),
             press.y});
      }
      Step();
      // Flashes in the first 480 frames do not count, so the capture shows a song well under way.
      // The loop gives up after 1800 frames.
      flashed = gun->gunShotEff->ParticleCount() > 0 && frame > 60 * 8;
    }
    ASSERT_TRUE(flashed) << "a shot within the first half minute";
    Capture("shooting_play", ratio);
    const engine::Camera& lanes = *game->mainCamera;
    for (const engine::Transform* part : {gun->gunSightTrans.Get(), gun->gunTrans.Get()})
      ExpectOnScreen(*part->GetGameObject()->GetComponent<engine::SpriteRenderer>(), lanes, ratio);
    ExpectReadable(*game->gameUI->GetGameObject());
    // The button is released so that the next shape does not begin with the trigger held.
    input.PushMouseButtonUp(0);
    Step();
  }
}

TEST_F(ShootingScreenshotTest, TheGunChooserOverTheShootingList) {
  for (const Ratio& ratio : kRatios) {
    SCOPED_TRACE(ratio.name);
    UseRatio(ratio);
    ASSERT_NE(TapIntoShooterList(), nullptr);
    ASSERT_TRUE(Reachable("BtnGuns"));
    Capture("shooting_list", ratio);
    ASSERT_TRUE(Tap("BtnGuns"));
    auto* chooser = engine::FindObjectOfType<SelectGunController>();
    ASSERT_NE(chooser, nullptr);
    // The chooser opens on the current gun, which hides the select button. Paging to the next one
    // brings that button up, so it can be captured and checked for reach below.
    ASSERT_TRUE(engine::testing::Tap(*world_, *chooser->GetGameObject(), "Box/BtnNextGun"));
    Capture("gun_chooser", ratio);
    ExpectReadable(*chooser->GetGameObject());
    for (const char* button : {"Box/BtnPrevGun", "Box/BtnNextGun", "Box/BtnSelectGun", "Box/BtnClose"})
      EXPECT_TRUE(Reachable(chooser->GetTransform()->Find(button)->GetGameObject())) << button;
  }
}

}  // namespace
}  // namespace tapline::testing
