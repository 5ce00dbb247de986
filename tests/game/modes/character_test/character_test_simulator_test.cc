// The character test played as a player does: from the mode select's Character Test through a character's
// first song, tapping anywhere whenever the song stands still at a note, to the song's result.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/box_base.h"
#include "game/menus/character_test/character_test_song_ui.h"
#include "game/menus/home/character_detail_ui.h"
#include "game/menus/home/character_item_ui.h"
#include "game/menus/home/home_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_controller.h"
#include "game/modes/character_test/character_simulator_music_controller.h"
#include "game/modes/character_test/character_test_simulator_game_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/scripted_input.h"
#include "tests/support/tap.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using State = GameController::GameState;

class CharacterTestSimulatorTest : public testing::SceneSwitchTest {
 protected:
  CharacterTestSimulatorTest() {
    engine::PlayerPrefs::DeleteAll();
    engine::Input::Reset();
    ModeSelectController::preSubscene.reset();
    engine::Screen::SetResolution(360, 640);
    world_->Service<engine::Renderer>();
  }
  ~CharacterTestSimulatorTest() override { engine::Input::Reset(); }

  // A player's tap on the widget: a real one, or with `scripted_` a step of an input script.
  ::testing::AssertionResult Press(engine::GameObject* widget) {
    return scripted_ ? engine::testing::ScriptedTap(*world_, widget) : engine::testing::Tap(*world_, widget);
  }
  // Mode select, Character Test, the character's songs, the first one's play.
  void PlayHerosFirstSong(const std::string& characterId = "hero") {
    if (scripted_) {
      Open(SceneController::SCENE_HOME);
      auto* home = engine::FindObjectOfType<HomeController>();
      for (int i = 0; i < 60 && home && !home->IsNextSceneLoading(); ++i) Step();
      ASSERT_TRUE(Press(engine::GameObject::Find("BtnStart")));
      ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 10), 0);
    } else {
      ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
    }
    Step(2);
    ASSERT_TRUE(Press(engine::GameObject::Find("BtnCharacterTest")));
    ASSERT_GT(StepUntilScene(SelectCharacterController::kSceneName, 120), 0);
    Step(2);
    StepUntilOverlayGone();
    CharacterItemUI* hero = nullptr;
    for (CharacterItemUI* item : engine::FindObjectsOfType<CharacterItemUI>())
      if (item->data.characterID == characterId) hero = item;
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(Press(hero->GetTransform()->Find("BtnDetail")->GetGameObject()));
    Step(2);
    engine::Transform* rows = CharacterDetailUI::ins->listSongContainer.Get();
    ASSERT_GT(rows->ChildCount(), 0);
    ASSERT_TRUE(Press(rows->GetChild(0)->Find("UnlockGroup/BtnPlay")->GetGameObject()));
    ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_CHARACTER_TEST, 600), 0);
    sim_ = engine::FindObjectOfType<CharacterTestSimulatorGameController>();
    ASSERT_NE(sim_, nullptr);
    clock_ = static_cast<CharacterSimulatorMusicController*>(sim_->musicController.Get());
  }
  // Frames until the song stands still at a note or has ended; false when neither comes.
  bool StepUntilWaiting(int maxFrames = 1800) {
    for (int i = 0; i < maxFrames; ++i) {
      if (Ended() || sim_->gameState == State::PAUSE_TUTORIAL) return true;
      Step();
    }
    return false;
  }
  bool Ended() const {
    return !engine::FindObjectOfType<CharacterTestSimulatorGameController>() ||
           sim_->gameState == State::PRE_GAME_OVER;
  }
  // A press and release with the mouse far from every lane and from the tap line.
  void TapEmptyCorner() {
    if (scripted_) {
      ASSERT_TRUE(engine::testing::ScriptedTap(*world_, engine::Vector2{12, 620}));
      return;
    }
    engine::Input::State().PushMouseMove({12, 620});
    engine::Input::State().PushMouseButtonDown(0);
    Step();
    engine::Input::State().PushMouseButtonUp(0);
    Step();
  }
  int Judged() const { return sim_->perfectCount + sim_->goodCount + sim_->coolCount + sim_->badCount; }
  int PlayerNotes() const {
    int count = 0;
    for (const BoxBaseData& note : clock_->levelData->boxes) count += note.mustHitSection && note.note_id < 4;
    return count;
  }

  // The first song played to its result: every note waits, a tap anywhere judges it, the result pays.
  void PlayFirstSongToItsResult();

  CharacterTestSimulatorGameController* sim_ = nullptr;
  CharacterSimulatorMusicController* clock_ = nullptr;
  bool scripted_ = false;
};

TEST_F(CharacterTestSimulatorTest, EveryNoteWaitsForATapAnywhereAndTheWonSongPaysTheModesCoins) {
  ASSERT_NO_FATAL_FAILURE(PlayFirstSongToItsResult());
}

// The same song with every tap of the player, from Home's start on, a step of an input script: a finger
// anywhere at each waiting note.
TEST_F(CharacterTestSimulatorTest, AnInputScriptFromHomePlaysTheFirstSongToItsResultAndCoins) {
  scripted_ = true;
  ASSERT_NO_FATAL_FAILURE(PlayFirstSongToItsResult());
}

void CharacterTestSimulatorTest::PlayFirstSongToItsResult() {
  ASSERT_NO_FATAL_FAILURE(PlayHerosFirstSong());
  ASSERT_TRUE(StepUntilWaiting());
  EXPECT_EQ(sim_->currentCharacter.characterID, "hero");
  ASSERT_FALSE(Ended()) << "the first note must wait";
  const int notes = PlayerNotes();
  ASSERT_GT(notes, 4);

  // Standing still: the silent clock stops with the notes, and nothing moves until a tap.
  const float stoppedAt = clock_->simTime;
  Step(30);
  EXPECT_EQ(sim_->gameState, State::PAUSE_TUTORIAL);
  EXPECT_FLOAT_EQ(clock_->simTime, stoppedAt);
  engine::testing::CaptureFrame(*world_, "character_test", "waiting_9x16");

  int taps = 0;
  while (!Ended() && taps < notes + 8) {
    const int before = Judged();
    TapEmptyCorner();
    ++taps;
    if (!Ended()) EXPECT_EQ(Judged(), before + 1) << "tap " << taps;
    ASSERT_TRUE(StepUntilWaiting());
  }
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Judged(), notes) << "every player note judged once";
  EXPECT_EQ(sim_->missCount, 0);
  EXPECT_GT(clock_->simTime, clock_->endTime) << "the end comes strictly after the last note and a second";
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 900), 0);
  EXPECT_EQ(DataTransaction::Instance()->coinBonus, GameConfig::NUM_COIN_BONUS_EACH_SONG_CHARACTER_TEST);
}

// An early tap judges the pending note where it stands and makes the song jump so that the note stands on
// the line: the song time takes the note's.
TEST_F(CharacterTestSimulatorTest, AnEarlyTapJumpsTheSongToThePendingNote) {
  ASSERT_NO_FATAL_FAILURE(PlayHerosFirstSong());
  std::vector<BoxBase*> pending;
  for (int i = 0; i < 1800 && pending.empty(); ++i) {
    Step();
    pending = sim_->FindNotesForFinger(false, false, 0);
  }
  ASSERT_FALSE(pending.empty());
  BoxBase* note = pending.front();
  const float line = sim_->GetPerfectAreaPosition(false).y;
  ASSERT_GT(note->GetTransform()->Position().y - line, 1.0f) << "still far up the screen";
  ASSERT_EQ(sim_->gameState, State::PLAYING);
  const float noteTime = note->noteStartTime;
  ASSERT_LT(clock_->simTime, noteTime);
  TapEmptyCorner();
  EXPECT_TRUE(note->isTouched);
  EXPECT_EQ(Judged(), 1);
  EXPECT_GE(clock_->simTime, noteTime);
  EXPECT_NEAR(note->GetTransform()->Position().y, line, 0.2f) << "the jumped note stands on the line";
}

// A character without a sound font sings each hit on the lane's own clip, at the pitch that takes the
// lane's base key to the chart note's key: 2^((midi - key) / 12).
TEST_F(CharacterTestSimulatorTest, AHitPlaysTheLaneVoiceAtThePitchOfTheChartNote) {
  engine::AudioClip::RegisterResourceLoader();
  ASSERT_NO_FATAL_FAILURE(PlayHerosFirstSong("partner"));
  ASSERT_TRUE(StepUntilWaiting());
  ASSERT_EQ(sim_->currentCharacter.characterID, "partner");
  const CharacterData& partner = sim_->currentCharacter;
  ASSERT_EQ(partner.voices.size(), 4u);
  for (const auto& voice : partner.voices) ASSERT_NE(voice.Get(), nullptr) << "every lane has its voice";
  const std::vector<int> keys = partner.GetInstOffsets(LevelController::ins->GetCurrentSong()->id);
  ASSERT_EQ(keys.size(), 4u);
  std::set<int> lanes;
  for (int taps = 0; taps < 40 && lanes.size() < 2 && !Ended(); ++taps) {
    ASSERT_TRUE(StepUntilWaiting());
    const std::vector<BoxBase*> pending = sim_->FindNotesForFinger(false, false, 0);
    if (pending.empty() || !pending.front()->boxBaseData) break;
    const BoxBase& note = *pending.front();
    const int lane = note.lane, midi = note.boxBaseData->midi;
    TapEmptyCorner();
    const engine::AudioSource* sung = nullptr;
    for (const engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
      if (source->IsPlaying() && source->Clip().Get() == partner.voices[static_cast<size_t>(lane)].Get())
        sung = source;
    ASSERT_NE(sung, nullptr) << "lane " << lane << " sings its own clip";
    EXPECT_NEAR(sung->Pitch(), std::exp2((midi - keys[static_cast<size_t>(lane)]) / 12.0f), 1e-4f)
        << "lane " << lane << " midi " << midi;
    lanes.insert(lane);
  }
  EXPECT_GE(lanes.size(), 2u) << "two lanes heard";
}

class CharacterTestPitchTest : public engine::testing::WorldTest {};

TEST_F(CharacterTestPitchTest, APressOnAnotherLaneMovesThePitchByTheWrongLaneStep) {
  BoxBase* note = engine::GameObject::Create("Note")->AddComponent<BoxBase>();
  note->lane = 1;
  note->midi = 60;
  const struct {
    int pressed;
    int midi;
  } cases[] = {{1, 60}, {2, 66}, {3, 72}, {0, 54}};
  for (const auto& c : cases)
    EXPECT_EQ(CharacterTestSimulatorGameController::GetPressedMidi(c.pressed, *note), c.midi) << c.pressed;
}

}  // namespace
}  // namespace tapline
