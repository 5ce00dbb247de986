#pragma once

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/video/video_clip.h"
#include "game/modes/food/food_game_controller.h"
#include "game/scenes/mode_select_content.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/tap.h"

namespace tapline::testing {

// The food table as a player reaches it: the mode select's Food button, then taps on the disks where the
// stage camera shows them.
class FoodTableTest : public MenuTapTest {
 protected:
  // As the app does: the table's clips are video files with their own tracks.
  FoodTableTest() {
    engine::AudioClip::RegisterResourceLoader();
    engine::VideoClip::RegisterResourceLoader();
  }
  // The mode select's Food button tapped (`byScript`: Home's start and that button clicked by an input
  // script) and the table dealt and ready for a tap.
  FoodGameController* TapIntoFoodTable(bool byScript = false) {
    if (byScript) {
      if (!ClickIntoModeSelect() || !ScriptClick("BtnFoodMode")) return nullptr;
    } else {
      TapIntoModeSelect();
      if (::testing::Test::HasFatalFailure() || !Tap("BtnFoodMode")) return nullptr;
    }
    if (StepUntilScene(SceneController::SCENE_GAME + std::string("Food"), 240) <= 0) return nullptr;
    auto* table = dynamic_cast<FoodGameController*>(GameController::THIS.Get());
    if (!table || !StepUntil([&] { return table->isStartAnimationDone; }, 60 * 10)) return nullptr;
    StepUntilOverlayGone();
    return table;
  }
  // Where the stage camera draws the disk's plate.
  static engine::Vector2 PlatePoint(const FoodGameController& table, const Disk& disk) {
    const auto* plate =
        disk.GetTransform()->Find("Plate")->GetGameObject()->GetComponent<engine::SpriteRenderer>();
    const engine::Rect shown = engine::testing::ScreenRect(*plate, *table.mapCamera);
    return {shown.x + shown.width / 2, shown.y + shown.height / 2};
  }
  // A finger on the disk's plate.
  void TapDisk(const FoodGameController& table, const Disk& disk) {
    const engine::Vector2 centre = PlatePoint(table, disk);
    engine::testing::Drag(*world_, centre, centre, 1);
  }
  // The same tap replayed by an input script.
  ::testing::AssertionResult ScriptTapDisk(const FoodGameController& table, const Disk& disk) {
    const engine::Vector2 at = PlatePoint(table, disk);
    return Replay({{{"frame", 0}, {"tap", {{"x", at.x}, {"y", at.y}}}}});
  }
};

}  // namespace tapline::testing
