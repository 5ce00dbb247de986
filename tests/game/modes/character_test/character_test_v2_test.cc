// The second character test played as a player does: the mode select's Solo Test, a song of its list, the
// excerpt played by lane keys whenever the song stands at a note, to the song's result; the same road also
// replayed from Home by an input script.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/chart/box_base_data.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/character_test/character_test_song_ui_v2.h"
#include "game/modes/character_test/character_test_simulator_game_controller_v2.h"
#include "game/modes/character_test/character_test_simulator_music_controller_v2.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/scripted_input.h"
#include "tests/support/tap.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

using State = GameController::GameState;
const engine::KeyCode kLaneKeys[] = {engine::KeyCode::D, engine::KeyCode::F, engine::KeyCode::J,
                                     engine::KeyCode::K};

class CharacterTestV2Test : public MenuTapTest {
 protected:
  // The music plays on a device that follows the stepped frames, so how early a press comes does not
  // depend on how fast the machine steps them.
  CharacterTestV2Test() {
    engine::Screen::SetResolution(360, 640);
    world_->Service<engine::Renderer>();
    engine::AudioSystem::Current().UseVirtualDevice();
  }

  // A player's press on the widget: a tap, or with `byScript_` a click replayed through an input script.
  ::testing::AssertionResult Press(engine::GameObject* widget) {
    return byScript_ ? ScriptClick(widget) : Tap(widget);
  }
  // Home, the mode select's Solo Test, the first open song of its list, its play.
  void EnterFirstSong() {
    if (AdsManager* ads = AdsManager::ins.Get()) ads->hideBannerView(true);
    Open(SceneController::SCENE_HOME);
    Step(3);
    LevelController* level = LevelController::ins.Get();
    for (size_t i = 0; i < level->weeksInfo.size() && i < 3; ++i)
      level->UnlockWeek(level->weeksInfo[i].week, GameMode::StoryMode);
    StepUntil([] { return static_cast<bool>(Reachable("BtnStart")); }, 3);
    if (byScript_)
      ASSERT_TRUE(ClickIntoModeSelect());
    else
      ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
    ASSERT_TRUE(Press(engine::GameObject::Find("BtnSoloTestMode")));
    Step(2);
    StepUntilOverlayGone();
    const FreePlayController* list = engine::FindObjectOfType<FreePlayController>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(LevelController::ins->gameMode, GameMode::CharacterTestV2);
    CharacterTestSongUIV2* row = nullptr;
    for (engine::ListCell* cell : list->listSongController->scroller->ActiveCells())
      if (auto* song = dynamic_cast<CharacterTestSongUIV2*>(cell); song && song->isUnlocked && song->song) {
        row = song;
        break;
      }
    ASSERT_NE(row, nullptr) << "an open song row of the second character test";
    songId_ = row->songID;
    engine::Transform* play = row->GetTransform()->Find("UnlockGroup/BtnPlay");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(Press(play->GetGameObject()));
    ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_CHARACTER_TEST_V2, 600), 0);
    sim_ = dynamic_cast<CharacterTestSimulatorGameControllerV2*>(GameController::THIS.Get());
    ASSERT_NE(sim_, nullptr);
    simGame_ = GameController::THIS;
    ASSERT_TRUE(StepUntil([&] { return sim_->isPlaying() || Waiting(); }, 600));
  }
  bool Waiting() const { return sim_->gameState == State::PAUSE_TUTORIAL; }
  int Judged() const { return sim_->perfectCount + sim_->goodCount + sim_->coolCount + sim_->badCount; }
  float Volume(bool vocal) const {
    const MusicPlayer* player = sim_->musicController->musicPlayer.Get();
    const engine::AudioSource* source = vocal ? player->vocalSource.Get() : player->instrumentalSource.Get();
    return source ? source->Volume() : 0;
  }
  // A lane key pressed and released, on the lane of the first pending note.
  void PressLaneKey() {
    const std::vector<BoxBase*> pending = sim_->FindNotesForFinger(false, false, 0);
    const int lane = pending.empty() ? 0 : std::clamp(pending.front()->lane, 0, 3);
    const engine::KeyCode key = kLaneKeys[lane];
    engine::testing::ScriptedInput script = Script();
    for (const bool down : {true, false}) {
      if (byScript_) {
        script.Key(key, down);
        EXPECT_TRUE(script.Feed());
      } else if (down) {
        engine::Input::State().PushKeyDown(key);
      } else {
        engine::Input::State().PushKeyUp(key);
      }
      Step();
    }
  }
  // The excerpt, its character alone on the scene, played by lane keys at each waiting note to a won result.
  void PlayAnExcerptByKeysToTheResult();

  std::string songId_;
  CharacterTestSimulatorGameControllerV2* sim_ = nullptr;
  // The same controller by handle: the scene after it may build its controller where this one stood.
  engine::Ref<GameController> simGame_;
  // Every click and lane key from Home on comes through an input script, as a recorded run replays them.
  bool byScript_ = false;
};

TEST_F(CharacterTestV2Test, AnExcerptPlayedByKeysWithTheCharacterAloneReachesTheResult) {
  ASSERT_NO_FATAL_FAILURE(PlayAnExcerptByKeysToTheResult());
}

TEST_F(CharacterTestV2Test, AnInputScriptFromHomePlaysAnExcerptByLaneKeysToTheResult) {
  byScript_ = true;
  ASSERT_NO_FATAL_FAILURE(PlayAnExcerptByKeysToTheResult());
}

void CharacterTestV2Test::PlayAnExcerptByKeysToTheResult() {
  ASSERT_NO_FATAL_FAILURE(EnterFirstSong());
  EXPECT_EQ(sim_->songID, songId_);
  EXPECT_EQ(LevelController::ins->gameDifficultMode, DifficultMode::hard);
  const Song& excerpt = sim_->musicController->currentSong;
  EXPECT_LE(excerpt.endTime, sim_->musicController->GetTotalTimePlay());

  // The character alone: the stage hidden, the player under the scene's own object, opponents unseen.
  MapData* stage = sim_->mapData.Get();
  ASSERT_NE(stage, nullptr);
  EXPECT_FALSE(stage->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(stage->isShowOpNote);
  ASSERT_NE(stage->myPlayer.Get(), nullptr);
  EXPECT_EQ(stage->myPlayer->GetTransform()->Parent(), sim_->defaultMapObject->GetTransform());
  EXPECT_TRUE(stage->myPlayer->GetGameObject()->ActiveInHierarchy());
  EXPECT_TRUE(sim_->charactersSwapped);
  EXPECT_EQ(Volume(true), 0) << "silent until a hit";
  EXPECT_EQ(Volume(false), 0);

  ASSERT_TRUE(StepUntil([&] { return Waiting(); }, 60 * 60)) << "the first player note waits";
  const float stoppedAt = sim_->musicController->GetCurrentTimePlay();
  Step(20);
  EXPECT_TRUE(Waiting());
  EXPECT_FLOAT_EQ(sim_->musicController->GetCurrentTimePlay(), stoppedAt);
  if (!byScript_) engine::testing::CaptureFrame(*world_, "character_test_v2", "alone_9x16");

  const int before = Judged();
  PressLaneKey();
  EXPECT_EQ(Judged(), before + 1);
  EXPECT_GT(Volume(true), 0) << "the vocals come in with the hit";
  EXPECT_EQ(Volume(false), 0) << "the backing stays silent";

  for (int frame = 0; frame < 60 * 200 && GameController::THIS == simGame_ && simGame_.IsAlive() &&
                      sim_->gameState != State::PRE_GAME_OVER;
       ++frame) {
    if (Waiting())
      PressLaneKey();
    else
      Step();
  }
  EXPECT_GT(Judged(), before + 1);
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 60 * 20), 0);
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
  EXPECT_GT(DataTransaction::Instance()->coinBonus, 0);
}

// A press more than 0.4 s ahead of the pending note makes the song jump to it; a press less early judges
// the note where it stands and the song runs on.
TEST_F(CharacterTestV2Test, OnlyAPressWellAheadOfTheNoteJumpsTheSong) {
  ASSERT_NO_FATAL_FAILURE(EnterFirstSong());
  MusicController& music = *sim_->musicController;
  for (const bool wellAhead : {true, false}) {
    SCOPED_TRACE(wellAhead ? "well ahead" : "just ahead");
    BoxBase* note = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
          if (!(GameController::THIS == simGame_)) return true;
          if (Waiting()) PressLaneKey();
          note = nullptr;
          for (BoxBase* pending : sim_->FindNotesForFinger(false, false, 0))
            if (!pending->isTouched && !note) note = pending;
          if (!note || !sim_->isPlaying()) return false;
          const float ahead = note->noteStartTime - music.GetCurrentTimePlay();
          return wellAhead ? ahead > 0.45f : ahead > 0.12f && ahead < 0.3f;
        },
        60 * 60));
    ASSERT_TRUE(GameController::THIS == simGame_ && simGame_.IsAlive()) << "the excerpt ended first";
    const float noteTime = note->noteStartTime, before = music.GetCurrentTimePlay();
    PressLaneKey();
    if (wellAhead) {
      EXPECT_GE(music.GetCurrentTimePlay(), noteTime);
      // The press is judged where the note stood, which this early may lie outside every window; the jump
      // brought the note to the line, where the next press takes it.
      if (!note->isTouched) PressLaneKey();
      EXPECT_TRUE(note->isTouched);
    } else {
      EXPECT_TRUE(note->isTouched);
      EXPECT_LT(music.GetCurrentTimePlay(), noteTime) << "no jump: two frames of play from " << before;
    }
  }
}

// Pausing while the song waits and resuming leaves it waiting without a count-in; a further skip (the
// debug skip) lifts no figure a second time; the vocals stay on over player notes in a row and go off at
// the first opponent note after the last player note's end.
TEST_F(CharacterTestV2Test, WaitingSurvivesAPauseFiguresRiseOnceAndTheVocalsFollowTheTurns) {
  ASSERT_NO_FATAL_FAILURE(EnterFirstSong());
  ASSERT_TRUE(StepUntil([&] { return Waiting(); }, 60 * 60));
  sim_->PauseGame();
  EXPECT_EQ(sim_->gameState, State::PAUSE);
  sim_->ResumeGame();
  EXPECT_TRUE(Waiting());
  Step(10);
  EXPECT_TRUE(Waiting()) << "no count-in started";

  Character* player = sim_->mapData->myPlayer.Get();
  ASSERT_NE(player, nullptr);
  const int lifted = player->GetSortingOrder();
  ASSERT_EQ(sim_->sortingOrders.count(player->GetGameObject()->Name()), 1u);
  EXPECT_EQ(lifted, sim_->sortingOrders[player->GetGameObject()->Name()] + 50);
  sim_->SkipTime(0.5f);
  EXPECT_EQ(player->GetSortingOrder(), lifted);

  const auto note = [](bool opponent, float start, float length) {
    BoxBase* box = engine::GameObject::Create("Note")->AddComponent<BoxBase>();
    box->isOpponent = opponent;
    box->noteStartTime = start;
    box->midiLengthNote = length;
    return box;
  };
  const struct {
    bool opponent;
    float start, length;
    bool heard;
  } turns[] = {
      {false, 10, 1, true},     // a player hit: the vocals come in
      {false, 11, 2, true},     // another: they stay, the end moves to 13
      {true, 12.5f, 1, true},   // an opponent note inside the player's last note: still heard
      {true, 13.5f, 1, false},  // the first opponent note after the end: off
      {false, 20, 1, true},
  };
  for (const auto& turn : turns) {
    sim_->HandleTouchSuccessNote(note(turn.opponent, turn.start, turn.length));
    EXPECT_EQ(Volume(true) > 0, turn.heard) << turn.start;
    EXPECT_EQ(Volume(false), 0) << turn.start;
  }
}

// The excerpt over a small chart: opponent notes at 10, 30 and 70 s, player notes at 20 and 50 s.
class ExcerptTest : public engine::testing::WorldTest {
 protected:
  ExcerptTest() {
    clock_ = engine::GameObject::Create("Clock")->AddComponent<CharacterTestSimulatorMusicControllerV2>();
    clock_->levelData = clock_->GetGameObject()->AddComponent<LevelData>();
    for (const auto& [time, player] :
         std::vector<std::pair<float, bool>>{{10, false}, {20, true}, {30, false}, {50, true}, {70, false}}) {
      BoxBaseData note;
      note.start_time = time;
      note.mustHitSection = player;
      clock_->levelData->boxes.push_back(note);
    }
  }
  CharacterTestSimulatorMusicControllerV2* clock_ = nullptr;
};

TEST_F(ExcerptTest, TheExcerptOpensOnAnOpponentNoteAndNeverRunsPastTheAudio) {
  const struct {
    float length, pick, start, end;
  } cases[] = {
      // Random point 0 of a 100 s song: the first opponent note, then the next note after 10 + 45.
      {100, 0, 10, 70},
      // Random point 27.5 (55 s of range): the opponent note at 30; after 75 s no note, so 75.
      {100, 0.5f, 30, 75},
      // Random point 55: the opponent note at 70, and the end held at the audio's.
      {100, 1, 70, 100},
      // A chart without an opponent note after the point: the point itself.
      {120, 1, 75, 120},
      // A song shorter than the excerpt: from the first opponent note to the audio's end.
      {40, 1, 10, 40},
      {40, 0, 10, 40},
  };
  for (const auto& c : cases) {
    const auto excerpt = clock_->ChooseExcerpt(c.length, c.pick);
    EXPECT_FLOAT_EQ(excerpt.start, c.start) << c.length << " " << c.pick;
    EXPECT_FLOAT_EQ(excerpt.end, c.end) << c.length << " " << c.pick;
  }
}

}  // namespace
}  // namespace tapline::testing
