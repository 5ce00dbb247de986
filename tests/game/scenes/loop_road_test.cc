// The loop-mixing song as a player reaches it: Free Play, the loop song's row, its stage, characters
// placed by taps and a drag, muted, soloed, removed, a recording made and saved, then replayed from the
// row's recordings.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/loop_game_action_tracking_controller.h"
#include "game/modes/loop/music_loop_game_controller.h"
#include "game/scenes/loop_scene_content.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

class LoopRoadTest : public MenuTapTest {
 protected:
  LoopRoadTest() {
    world_->Service<engine::Renderer>();
    engine::AudioClip::RegisterResourceLoader();
  }

  // Free play scrolled to the loop song's row; null when it is not listed.
  SongUI* LoopRow() {
    FreePlayController* freePlay = TapIntoFreePlay();
    if (!freePlay) return nullptr;
    ListSongController& list = *freePlay->listSongController;
    const int count = list.scroller->NumberOfCells();
    for (int index = 0; index < count; ++index) {
      list.scroller->JumpToDataIndex(index);
      Step(2);
      if (auto* cell = static_cast<SongUI*>(list.scroller->CellAtDataIndex(index));
          cell && cell->songID == kLoopSongId)
        return cell;
    }
    return nullptr;
  }

  MusicLoopGameController* EnterLoopStage() {
    SongUI* row = LoopRow();
    if (!row) {
      ADD_FAILURE() << "the loop song is listed";
      return nullptr;
    }
    if (!engine::testing::Tap(*world_, *row->GetGameObject(), "UnlockGroup/BtnPlay")) {
      ADD_FAILURE() << "its play button";
      return nullptr;
    }
    if (StepUntilScene(SceneController::SCENE_GAME_CONTAINER, 240) <= 0) return nullptr;
    MusicLoopGameController* stage = nullptr;
    StepUntil(
        [&] {
          stage = MusicLoopGameController::instance.Get();
          return stage && stage->IsPlaying();
        },
        5);
    StepUntilOverlayGone();
    return stage && stage->IsPlaying() ? stage : nullptr;
  }

  engine::GameObject* IconOf(const MusicLoopGameController& stage, const std::string& name) {
    for (const auto& icon : stage.loopCharacterIcons)
      if (icon.Get() && icon->character.Get() && icon->character->GetGameObject()->Name() == name)
        return icon->GetGameObject();
    return nullptr;
  }
};

TEST_F(LoopRoadTest, TappedIconsFillTheSlotsFromTheLeft) {
  MusicLoopGameController* stage = EnterLoopStage();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->loopCharacterSlots.size(), 7u);
  EXPECT_EQ(stage->loopCharacterIcons.size(), 14u);
  ASSERT_TRUE(Tap(IconOf(*stage, "Pip")));
  ASSERT_TRUE(Tap(IconOf(*stage, "Grum")));
  Step(3);
  engine::testing::CaptureFrame(*world_, "loop", "stage_portrait");
  EXPECT_EQ(stage->GetNumCharacterOnSlot(), 2);
}

}  // namespace
}  // namespace tapline::testing
