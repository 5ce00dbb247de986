/*
 * Drives a song's option popup by taps and checks what it starts. OpenPopup comes first in each
 * test, since it fills the row, popup and box pointers that the later presses and checks use. A
 * press then changes an option, and play starts either directly or, while options are locked,
 * through a rewarded ad. The chosen mode travels to the game scene in LevelController, so the
 * tests read it there, and the last test stays on the popup and counts its drawn pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/browse/options/song_option_popup.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/free_play_fixture.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

using testing::ConfigOverride;

// From Home through the mode select and free play to a row's song option popup.
class SongOptionRoadTest : public testing::FreePlaySceneTest {
 protected:
  SongOptionRoadTest() : FreePlaySceneTest(360, 640) {}

  // A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop as well. The path is relative to the parent and may go through children, as in
  // SelectMode/BtnNextMode.
  void Press(engine::Transform* parent, const std::string& path) {
    ASSERT_TRUE(engine::testing::Tap(*world_, *parent->GetGameObject(), path));
  }
  // Opens the popup from the option button of the first unlocked row.
  void OpenPopup() {
    ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
    FreePlayController* freePlay = TapFreePlay();
    ASSERT_NE(freePlay, nullptr);
    // Only the scroller's active cells are searched, and an active option button is what marks a
    // row as unlocked. If no row qualifies, row_ stays null and the check after the loop ends the
    // test.
    for (engine::ListCell* cell : freePlay->listSongController->scroller->ActiveCells()) {
      auto* row = static_cast<SongUI*>(cell);
      if (row->song && row->songOption && row->songOption->ActiveSelf()) {
        row_ = row;
        break;
      }
    }
    ASSERT_NE(row_, nullptr) << "an unlocked row";
    ASSERT_NO_FATAL_FAILURE(Press(row_->GetTransform(), "BtnSongOption"));
    popup_ = SongOptionPopup::ins.Get();
    ASSERT_NE(popup_, nullptr);
    ASSERT_TRUE(popup_->container->ActiveInHierarchy());
    // The popup is shared through a static pointer, so this makes sure that it was filled from the
    // pressed row.
    ASSERT_EQ(popup_->song, row_->song);
    box_ = popup_->container->GetTransform()->Find("Box");
    ASSERT_NE(box_, nullptr);
  }

  // These three point into the open scene and own nothing. They must not be used after the game
  // scene has replaced it, which is why the tests copy the song id before they start play.
  SongUI* row_ = nullptr;
  SongOptionPopup* popup_ = nullptr;
  engine::Transform* box_ = nullptr;
};

TEST_F(SongOptionRoadTest, ThePopupAtHardPlaysTheHardChart) {
  ASSERT_NO_FATAL_FAILURE(OpenPopup());
  // A single press has to reach hard, so this also fixes which mode the popup opens at.
  ASSERT_NO_FATAL_FAILURE(Press(box_, "SelectMode/BtnNextMode"));
  EXPECT_EQ(LevelController::ins->gameDifficultMode, DifficultMode::hard);
  ASSERT_TRUE(popup_->buttonPlay->ActiveSelf()) << "options are free by default";
  const std::string songId = row_->songID;
  ASSERT_NO_FATAL_FAILURE(Press(box_, "BtnPlay"));
  EXPECT_TRUE(OverlayShowing());
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  Step(10);
  EXPECT_EQ(LevelController::ins->GetCurrentSong()->id, songId);
  EXPECT_EQ(LevelController::ins->gameDifficultMode, DifficultMode::hard);
  auto* music = engine::FindObjectOfType<MusicController>();
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->IsChartLoaded());
  const SongPtr song = LevelController::ins->GetCurrentSong();
  auto* game = engine::FindObjectOfType<GameController>();
  MapData* map = game ? game->mapData.Get() : nullptr;
  // Loads a chart afresh by its file id and counts its notes, as a measure independent of the
  // game's own loading. An empty suffix gives the plain chart and "-hard" the hard one. Each call
  // adds a new object to the world.
  const auto notesOf = [&](const std::string& suffix) {
    auto* chart = engine::GameObject::Create("chart")->AddComponent<LevelData>();
    EXPECT_TRUE(chart->Init(song->id, song->GetFileIdOrId() + suffix, map).Ok()) << suffix;
    return chart->numNote;
  };
  // Were both counts equal, the next check would pass with the wrong chart loaded, so the test
  // stops here.
  ASSERT_NE(notesOf("-hard"), notesOf("")) << "the charts tell apart";
  EXPECT_EQ(music->levelData->numNote, notesOf("-hard"));
}

TEST_F(SongOptionRoadTest, NoteUpWhileLockedPlaysTheNoteUpSceneAfterARewardedAd) {
  // With 0 the options are no longer free by default. The override is in place before the popup
  // opens and lasts until the end of the test.
  ConfigOverride<int> locked(GameConfig::UNLOCK_CUSTOM_SONG_OPTION_DEFAULT, 0);
  ASSERT_NO_FATAL_FAILURE(OpenPopup());
  const std::string songId = row_->songID;  // the row goes with the scene
  ASSERT_NO_FATAL_FAILURE(Press(box_, "BtnNoteUp"));
  ASSERT_TRUE(popup_->buttonPlayByAds->ActiveSelf());
  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  ASSERT_NO_FATAL_FAILURE(Press(box_, "BtnPlayByAds"));
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  // The option changes the mode that is played, but the unlock checked below is recorded for the
  // song under plain FreePlay.
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlayNoteUp);
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME_NOTE_UP, 240), 0);
  EXPECT_TRUE(PlayerDataStore::IsSongOptionUnlocked(GameMode::FreePlay, songId));
}

// The popup as the player sees it at 9:16 with a changed option while locked: the play-with-an-ad button
// and the guide line above the bottom edge, with real glyphs and ink.
TEST_F(SongOptionRoadTest, TheAdButtonAndGuideLineAreDrawn) {
  ConfigOverride<int> locked(GameConfig::UNLOCK_CUSTOM_SONG_OPTION_DEFAULT, 0);
  ASSERT_NO_FATAL_FAILURE(OpenPopup());
  ASSERT_NO_FATAL_FAILURE(Press(box_, "BtnBotPlay"));
  Step(30);  // the mode select's loading overlay fades out
  ASSERT_FALSE(OverlayShowing());
  // Layout is brought up to date and one more step run before the capture, so that the frame and
  // the rectangles measured on it agree.
  engine::Canvas::ForceUpdateCanvases();
  Step();
  const engine::Image frame = engine::testing::CaptureFrame(*world_, "song_option_popup", "portrait_9x16");
  // A pixel is light when its channels sum to more than 400 of 765: grey 140 gives 420 and counts,
  // grey 130 gives 390 and does not.
  const auto light = [](const uint8_t* p) { return p[0] + p[1] + p[2] > 400; };
  for (const char* path : {"GuideText", "BtnPlayByAds/Text"}) {
    SCOPED_TRACE(path);
    engine::Transform* label = box_->Find(path);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->GetGameObject()->GetComponent<engine::UiText>()->Text().empty());
    // Text that is set could still be drawn without glyphs or hidden, so light pixels are counted
    // inside the label's own rectangle.
    EXPECT_GT(engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*label->GetGameObject()), light),
              10);
  }
  EXPECT_EQ(popup_->guideText->Text(), "Watch an ads to unlock all feature");
  EXPECT_FALSE(popup_->buttonPlay->ActiveSelf());
  EXPECT_GT(engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*popup_->buttonPlayByAds), light),
            100)
      << "the button's face";
}

}  // namespace
}  // namespace tapline
