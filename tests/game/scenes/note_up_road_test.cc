// The note-up layout as a player reaches it: a free-play row's "UP" tab (unlocked by a rewarded ad), the
// play button, and the song played from the lane keys with its notes rising to the line near the top; from
// Home by an input script, the ad is watched on the test network's panel and the song played to its result.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/text/text_case.h"
#include "game/catalogue/level_controller.h"
#include "game/core/settings_store.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/browse/options/song_option_popup.h"
#include "game/menus/browse/weeks/week_select.h"
#include "game/menus/home/select_game_note_direction.h"
#include "game/menus/home/setting_controller.h"
#include "game/modes/note_up/dtu_game_controller.h"
#include "game/storage/player_data_store.h"
#include "game/ui/controls/tab_controller.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

// 106 s, against 113 s and 123 s of the other two.
constexpr const char* kShortestNoteUpSong = "week1_dusk";

class NoteUpRoadTest : public MenuTapTest {
 protected:
  // With `byScript_`, every click and lane key comes through an input script, as a recorded run replays it.
  ::testing::AssertionResult Press(engine::GameObject* widget) {
    return byScript_ ? ScriptClick(widget) : Tap(widget);
  }
  void PlayTheUpTabRoad();
  // The unlocked row of a song with the note-up layout; by script, the shortest such song's, dragged
  // whole into view.
  SongUI* NoteUpRow(const FreePlayController& freePlay);
  // The note-up scene's song played by lane keys, every note met as its note rises to the line: past the
  // intro into the first turns of the player's notes, or (`toTheEnd`, and always by script) to the song's
  // end and its result, won with every note PERFECT.
  void PlayTheRisingNotes(const std::string& songId, bool toTheEnd = false);

  // The mode select's Rising Notes tapped: the story screen in the note-up mode, on a week of note-up songs
  // whose card shows the week's singer and tracks (kept in shownWeek_).
  void TapRisingNotes();

  bool byScript_ = false;
  std::vector<SongPtr> shownWeek_;
};

void NoteUpRoadTest::TapRisingNotes() {
  ASSERT_TRUE(Tap("BtnNoteUpMode"));
  Step(2);
  const LevelController* level = LevelController::ins.Get();
  EXPECT_EQ(level->gameMode, GameMode::StoryModeNoteUp);
  const WeekSelect* weeks = WeekSelect::ins.Get();
  ASSERT_TRUE(weeks && weeks->GetGameObject()->ActiveInHierarchy()) << "the story screen";
  shownWeek_ = level->GetWeekSong(level->currentWeek);
  ASSERT_FALSE(shownWeek_.empty()) << "week " << level->currentWeek << " has a note-up song";
  EXPECT_EQ(shownWeek_.front()->weekId, "week1");
  for (const SongPtr& song : shownWeek_) EXPECT_TRUE(song->hasNoteUpMode) << song->id;
  EXPECT_EQ(weeks->currentWeek->Text(), engine::TextCase::ToUpper(shownWeek_.front()->singer));
  EXPECT_TRUE(weeks->listTracks.front()->GetGameObject()->ActiveInHierarchy()) << "the card lists its tracks";
}

SongUI* NoteUpRoadTest::NoteUpRow(const FreePlayController& freePlay) {
  SongUI* row = nullptr;
  for (engine::ListCell* cell : freePlay.listSongController->scroller->ActiveCells())
    if (auto* song = static_cast<SongUI*>(cell); song->isUnlocked && song->song &&
                                                 song->song->hasNoteUpMode &&
                                                 (!byScript_ || song->songID == kShortestNoteUpSong)) {
      row = song;
      break;
    }
  if (!row) {
    ADD_FAILURE() << "an unlocked row of a song with a note-up layout";
    return nullptr;
  }
  if (byScript_) {
    const ::testing::AssertionResult shown = engine::testing::ScrollIntoView(
        *world_, *row->GetGameObject(), *freePlay.listSongController->scroller->GetGameObject(),
        [this](engine::Vector2 from, engine::Vector2 to) { return ScriptDrag(from, to); });
    if (!shown) {
      ADD_FAILURE() << shown.message();
      return nullptr;
    }
  }
  return row;
}

void NoteUpRoadTest::PlayTheUpTabRoad() {
  const FreePlayController* freePlay = byScript_ ? ClickIntoFreePlay() : TapIntoFreePlay();
  ASSERT_NE(freePlay, nullptr);
  SongUI* row = NoteUpRow(*freePlay);
  ASSERT_NE(row, nullptr);
  const SelectGameNoteDirection* direction = row->selectGameNoteDirection.Get();
  ASSERT_TRUE(direction->GetGameObject()->ActiveInHierarchy());
  ASSERT_TRUE(direction->iconNoteUpLock->ActiveInHierarchy()) << "locked on a fresh start";
  const std::string songId = row->songID;

  // By script the ad is the test network's panel, watched to its end and closed by a click.
  ASSERT_NO_FATAL_FAILURE(byScript_ ? ReadyRewardedAdOnPanel() : ReadyRewardedAd());
  ASSERT_TRUE(Press(row->GetTransform()->Find("UnlockGroup/NoteDirection/TabUp")->GetGameObject()));
  ASSERT_NO_FATAL_FAILURE(byScript_ ? WatchAdOnPanel() : WatchLastAd(true));
  engine::GameObject* play = row->GetTransform()->Find("UnlockGroup/BtnPlay")->GetGameObject();
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(Reachable(play)); }, 3)) << "the ad's overlay goes";
  EXPECT_EQ(direction->noteDirection, NoteDirection::DOWN_TO_UP);
  EXPECT_FALSE(direction->iconNoteUpLock->ActiveSelf());
  ASSERT_TRUE(Press(play));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_NOTE_UP, 240), 0);
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlayNoteUp);
  PlayTheRisingNotes(songId);
}

void NoteUpRoadTest::PlayTheRisingNotes(const std::string& songId, bool toTheEnd) {
  toTheEnd = toTheEnd || byScript_;
  auto* game = dynamic_cast<DTUGameController*>(GameController::THIS.Get());
  ASSERT_NE(game, nullptr) << "the note-up scene plays with the note-up controller";
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 20));
  EXPECT_EQ(game->songID, songId);
  EXPECT_TRUE(game->isNoteDownToUp);

  // The whole song is played undrawn: nothing here looks at its pixels.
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
  player.ByScript(byScript_);
  engine::Renderer& renderer = world_->Service<engine::Renderer>();
  renderer.SetEnabled(!toTheEnd);
  player.Play(toTheEnd ? 60 * 240 : 60 * 30);
  renderer.SetEnabled(true);
  EXPECT_GT(game->GetPerfectAreaPosition(true).y, 3) << "the perfect line is near the top";
  EXPECT_LT(game->tTapArea->Position().y, 0) << "the tap area the fingers press is low";
  EXPECT_GT(rose, 100);
  EXPECT_EQ(fell, 0);
  EXPECT_GE(game->perfectCount, 10);
  EXPECT_EQ(game->missCount, 0);
  EXPECT_EQ(game->badCount, 0);
  if (!toTheEnd) return;

  EXPECT_FALSE(game->isPlaying()) << "the song reached its end";
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 60 * 20), 0);
  const DataTransaction& result = *DataTransaction::Instance();
  EXPECT_EQ(result.gameResult, GameResultType::WIN);
  EXPECT_EQ(result.perfectCount, static_cast<int>(lastHeight.size())) << "one PERFECT for each note played";
  EXPECT_EQ(result.goodCount, 0);
  EXPECT_EQ(result.coolCount, 0);
  EXPECT_EQ(result.badCount, 0);
  EXPECT_EQ(result.missCount, 0);
}

TEST_F(NoteUpRoadTest, TheUpTabUnlockedByAnAdPlaysTheSongWithRisingNotesByLaneKeys) {
  PlayTheUpTabRoad();
}

TEST_F(NoteUpRoadTest, AnInputScriptFromHomeUnlocksTheUpTabAndPlaysTheRisingNotes) {
  byScript_ = true;
  PlayTheUpTabRoad();
}

// Rising Notes on the mode select, opened by a cleared first week: the story screen opens on the first week
// with a note-up song (the tutorial has none), with its tracks and START, as that week is the mode's first
// and open from the start; START plays the week's first song with rising notes to its end and its result.
TEST_F(NoteUpRoadTest, RisingNotesOpensOnTheFirstWeekWithANoteUpSongAndStartPlaysIt) {
  PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, "week1", 1);
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_NO_FATAL_FAILURE(TapRisingNotes());
  const WeekSelect& weeks = *WeekSelect::ins;
  ASSERT_TRUE(Reachable(weeks.gStartGame.Get())) << "START shows, unlocked";
  ASSERT_TRUE(Tap(weeks.gStartGame.Get()));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_NOTE_UP, 240), 0);
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::StoryModeNoteUp);
  PlayTheRisingNotes(shownWeek_.front()->id, true);
}

// A save whose Rising Notes has only the tutorial open (its first week was the tutorial before) still opens
// on the first week with a note-up song, locked, with the way to try it.
TEST_F(NoteUpRoadTest, RisingNotesOfASaveWithOnlyTheTutorialOpenShowsTheFirstNoteUpWeekLocked) {
  PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, "week1", 1);
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  PlayerDataStore::SetWeekUnlocked(GameMode::StoryModeNoteUp, "week1", 0);
  PlayerDataStore::SetWeekUnlocked(GameMode::StoryModeNoteUp, "tutorial", 1);
  ASSERT_NO_FATAL_FAILURE(TapRisingNotes());
  const WeekSelect& weeks = *WeekSelect::ins;
  EXPECT_FALSE(weeks.gStartGame->ActiveInHierarchy());
  EXPECT_TRUE(Reachable(weeks.gLockWeek->GetTransform()->Find("BtnTryWeek")->GetGameObject()))
      << "UNLOCK shows";
}

// The song's options from Home by an input script: the options button of the shortest note-up song's
// row, the note-up choice and Play (the options are free on a fresh start), the song played to its end by
// lane-key entries on the heard beat, every note PERFECT.
TEST_F(NoteUpRoadTest, AnInputScriptFromHomePlaysTheSongOptionsNoteUpToEveryNotePerfect) {
  byScript_ = true;
  const FreePlayController* freePlay = ClickIntoFreePlay();
  ASSERT_NE(freePlay, nullptr);
  SongUI* row = NoteUpRow(*freePlay);
  ASSERT_NE(row, nullptr);
  const std::string songId = row->songID;
  ASSERT_TRUE(ScriptClick(row->GetTransform()->Find("BtnSongOption")->GetGameObject()));
  SongOptionPopup* popup = SongOptionPopup::ins.Get();
  ASSERT_TRUE(popup && popup->container->ActiveInHierarchy()) << "the row's options open";
  engine::Transform* box = popup->container->GetTransform()->Find("Box");
  ASSERT_TRUE(ScriptClick(box->Find("BtnNoteUp")->GetGameObject()));
  EXPECT_TRUE(popup->noteUp);
  ASSERT_TRUE(ScriptClick(popup->buttonPlay.Get()));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_NOTE_UP, 240), 0);
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlayNoteUp);
  PlayTheRisingNotes(songId);
}

// The settings' "Rising notes" box: rows start on up, with the lock where the song's note-up layout is
// still locked; a row whose layout is the player's plays with rising notes.
TEST_F(NoteUpRoadTest, TheRisingNotesSettingStartsRowsOnUpWhereTheLayoutIsUnlocked) {
  Open(SceneController::SCENE_HOME);
  Step(3);
  ASSERT_TRUE(Tap("BtnSettings"));
  Step();
  auto* settings = engine::FindObjectOfType<SettingController>();
  ASSERT_NE(settings, nullptr);
  engine::GameObject* box =
      settings->GetTransform()->Find("Scroll/Content/RowOnNoteDirectionClick/CheckBox")->GetGameObject();
  ASSERT_TRUE(engine::testing::ScrollIntoView(*world_, *box,
                                              *settings->GetTransform()->Find("Scroll")->GetGameObject()));
  ASSERT_TRUE(Tap(box));
  EXPECT_EQ(SettingsStore::CurrentNoteDirection(), 1);
  const std::vector<SongPtr>& songs = LevelController::ins->listSong;
  const auto firstNoteUp =
      std::find_if(songs.begin(), songs.end(), [](const SongPtr& s) { return s->hasNoteUpMode; });
  ASSERT_NE(firstNoteUp, songs.end());
  const std::string unlockedId = (*firstNoteUp)->id;
  (*firstNoteUp)->UnlockNoteUp(GameMode::FreePlay);

  const FreePlayController* freePlay = TapIntoFreePlay();
  ASSERT_NE(freePlay, nullptr);
  SongUI* unlocked = nullptr;
  int lockedRows = 0;
  for (engine::ListCell* cell : freePlay->listSongController->scroller->ActiveCells()) {
    auto* row = static_cast<SongUI*>(cell);
    const SelectGameNoteDirection* direction = row->selectGameNoteDirection.Get();
    if (!row->song || !row->song->hasNoteUpMode || !row->isUnlocked) continue;
    SCOPED_TRACE(row->songID);
    const bool own = row->songID == unlockedId;
    EXPECT_EQ(direction->noteDirection, NoteDirection::DOWN_TO_UP);
    EXPECT_TRUE(direction->tabNoteUp->active);
    EXPECT_EQ(direction->iconNoteUpLock->ActiveSelf(), !own);
    if (own)
      unlocked = row;
    else
      ++lockedRows;
  }
  ASSERT_NE(unlocked, nullptr);
  EXPECT_GT(lockedRows, 0);
  ASSERT_TRUE(engine::testing::Tap(*world_, *unlocked->GetGameObject(), "UnlockGroup/BtnPlay"));
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME_NOTE_UP, 240), 0);
}

// A rising-note play mid-song on a phone of 360 × 640: notes on the way up to the line near the top, a
// judgement shown, and the HUD's labels on screen without overlapping.
TEST_F(NoteUpRoadTest, MidSongCaptureAtNineBySixteen) {
  UseRatio({"9x16", 360, 640});
  Open(SceneController::SCENE_HOME);
  Step(3);
  LevelController* level = LevelController::ins.Get();
  level->SetGameMode(GameMode::FreePlay);
  const auto noteUp = std::find_if(level->listSong.begin(), level->listSong.end(),
                                   [](const SongPtr& s) { return s->hasNoteUpMode; });
  ASSERT_NE(noteUp, level->listSong.end());
  level->StartGame(GameMode::FreePlayNoteUp, (*noteUp)->id, false);
  Open(SceneController::SCENE_GAME_NOTE_UP);
  auto* game = dynamic_cast<DTUGameController*>(GameController::THIS.Get());
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 30));
  bool ready = false;
  int rising = 0;
  KeyboardPlayer player(
      *game,
      [&] {
        if (ready) return;
        Step();
        rising = 0;
        for (BoxBase* note : player.PlayerNotes())
          if (!note->isTouched && note->boxPosition.y < game->GetPerfectAreaPosition(true).y) ++rising;
        ready = rising >= 2 && game->perfectCount >= 3 && game->combo >= 2;
      },
      1.0 / 60.0);
  for (int chunk = 0; chunk < 60 && !ready; ++chunk) player.Play(60);
  ASSERT_TRUE(ready) << "notes rising and a combo under way: " << rising << " rising, " << game->perfectCount
                     << " perfect, combo " << game->combo << ", playing " << game->isPlaying() << ", misses "
                     << game->missCount;
  engine::testing::CaptureFrame(*world_, "note_up_play", "mid_song_9x16");
  engine::GameObject* hud = engine::GameObject::Find("GameCanvas");
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(engine::testing::LabelProblems(*hud), std::vector<std::string>{});
  EXPECT_EQ(game->missCount, 0);
}

}  // namespace
}  // namespace tapline::testing
