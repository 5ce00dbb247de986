// The note-up layout as a player reaches it: a free-play row's "UP" tab (unlocked by a rewarded ad), the
// play button, and the song played from the lane keys with its notes rising to the line near the top.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/game_object.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/home/select_game_note_direction.h"
#include "game/modes/note_up/dtu_game_controller.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {
namespace {

using NoteUpRoadTest = MenuTapTest;

TEST_F(NoteUpRoadTest, TheUpTabUnlockedByAnAdPlaysTheSongWithRisingNotesByLaneKeys) {
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_TRUE(Tap("BtnFreePlay"));
  Step(2);
  StepUntilOverlayGone();
  const auto* freePlay = engine::FindObjectOfType<FreePlayController>();
  ASSERT_NE(freePlay, nullptr);
  SongUI* row = nullptr;
  for (engine::ListCell* cell : freePlay->listSongController->scroller->ActiveCells())
    if (auto* song = static_cast<SongUI*>(cell);
        song->isUnlocked && song->song && song->song->hasNoteUpMode) {
      row = song;
      break;
    }
  ASSERT_NE(row, nullptr) << "an unlocked row of a song with a note-up layout";
  const SelectGameNoteDirection* direction = row->selectGameNoteDirection.Get();
  ASSERT_TRUE(direction->GetGameObject()->ActiveInHierarchy());
  ASSERT_TRUE(direction->iconNoteUpLock->ActiveInHierarchy()) << "locked on a fresh start";
  const std::string songId = row->songID;

  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  ASSERT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "UnlockGroup/NoteDirection/TabUp"));
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  engine::GameObject* play = row->GetTransform()->Find("UnlockGroup/BtnPlay")->GetGameObject();
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(Reachable(play)); }, 3)) << "the ad's overlay goes";
  EXPECT_EQ(direction->noteDirection, NoteDirection::DOWN_TO_UP);
  EXPECT_FALSE(direction->iconNoteUpLock->ActiveSelf());
  ASSERT_TRUE(Tap(play));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_NOTE_UP, 240), 0);
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlayNoteUp);

  auto* game = dynamic_cast<DTUGameController*>(GameController::THIS.Get());
  ASSERT_NE(game, nullptr) << "the note-up scene plays with the note-up controller";
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 20));
  EXPECT_EQ(game->songID, songId);
  EXPECT_TRUE(game->isNoteDownToUp);

  // Past the intro into the first turns of the player's notes; every note met, rising all the way.
  std::map<int, float> lastHeight;
  int rose = 0, fell = 0;
  KeyboardPlayer player(
      *game,
      [&] {
        Step();
        for (BoxBase* note : player.PlayerNotes()) {
          EXPECT_TRUE(note->isNoteDownToUp);
          if (auto seen = lastHeight.find(note->boxID); seen != lastHeight.end() && !note->isTouched)
            ++(note->boxPosition.y > seen->second ? rose : fell);
          lastHeight[note->boxID] = note->boxPosition.y;
        }
      },
      1.0 / 60.0);
  player.Play(60 * 30);
  EXPECT_GT(game->GetPerfectAreaPosition(true).y, 3) << "the perfect line is near the top";
  EXPECT_LT(game->tTapArea->Position().y, 0) << "the tap area the fingers press is low";
  EXPECT_GT(rose, 100);
  EXPECT_EQ(fell, 0);
  EXPECT_GE(game->perfectCount, 10);
  EXPECT_EQ(game->missCount, 0);
  EXPECT_EQ(game->badCount, 0);
}

}  // namespace
}  // namespace tapline::testing
