// The character test played as a player does: from the mode select's Character Test through a character's
// first song, tapping anywhere whenever the song stands still at a note, to the song's result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "game/audio/piano_sound_controller.h"
#include "game/audio/sound_font_data.h"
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
#include "game/stage/character.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/heard_on_device.h"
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
      ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 10, std::chrono::seconds(30)), 0);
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

  // The sound object a tap took for its voice note: the one in use now that was not before the tap.
  static engine::AudioSource* NewVoiceNote(const std::set<const engine::GameObject*>& before) {
    engine::AudioSource* taken = nullptr;
    for (const engine::Ref<engine::GameObject>& sound :
         PianoSoundController::Instance()->SoundPool().InUseList())
      if (sound && !before.count(sound.Get())) taken = sound->GetComponent<engine::AudioSource>();
    return taken;
  }
  static std::set<const engine::GameObject*> VoiceNotesInUse() {
    std::set<const engine::GameObject*> inUse;
    for (const engine::Ref<engine::GameObject>& sound :
         PianoSoundController::Instance()->SoundPool().InUseList())
      inUse.insert(sound.Get());
    return inUse;
  }

  // What the character sings for chart key `midi` on `lane`: a voice-font character the region of the key
  // (moved by its voice's octave shift) from that region's first frame, pitched from the region's root;
  // else the lane's own voice from its start, pitched from the lane's base key.
  struct Sung {
    const engine::AudioClip* clip = nullptr;
    double second = 0;
    double pitch = 1;
  };
  Sung SungAt(int lane, int midi) {
    const Character* singer = sim_->character.Get();
    if (singer && singer->IsVoiceEnabled()) {
      const SoundFontData& regions = *singer->VoiceRegions();
      const int key = midi + regions.offsetKey;
      const SFZItem& region = regions.FindRegion(key);
      return {singer->VoiceClip(), static_cast<double>(region.offset) / singer->VoiceClip()->Frequency(),
              std::exp2((key - region.RootKey()) / 12.0)};
    }
    const std::string id = sim_->currentCharacter.characterID + "Lane" + std::to_string(lane);
    auto& voice = laneVoices_[id];
    if (!voice) {
      auto read = engine::AudioClip::FromFile(engine::Resources::Root() / "Characters" / "TestVoices" /
                                              (id + ".ogg"));
      EXPECT_TRUE(read) << read.ErrorMessage();
      if (read) voice = std::move(read).Value();
    }
    const std::vector<int> keys =
        sim_->currentCharacter.GetInstOffsets(LevelController::ins->GetCurrentSong()->id);
    return {voice.get(), 0, std::exp2((midi - keys.at(static_cast<size_t>(lane))) / 12.0)};
  }

  // A tap's voice note: its lane and chart key, and when the start of what it sings is heard (real seconds).
  struct Voiced {
    int lane;
    int midi;
    double heardAt;
  };
  // Each tap sang its key: the device's sound after it follows what the character sings for that key, and
  // not what it sings a semitone either way.
  void ExpectEachSungAtItsKey(const engine::VirtualAudioDevice& device, const std::vector<Voiced>& voiced) {
    for (size_t i = 0; i < voiced.size(); ++i) {
      const Voiced& v = voiced[i];
      const auto heard = [&](int semitones) {
        const Sung sung = SungAt(v.lane, v.midi + semitones);
        if (!sung.clip) return engine::testing::Heard{};
        return engine::testing::HeardOnDevice(device, *sung.clip, v.heardAt - sung.second / sung.pitch,
                                              sung.second + kVoiceFrom, kVoiceWindow, sung.pitch);
      };
      const engine::testing::Heard at = heard(0), below = heard(-1), above = heard(1);
      const std::string which = "note " + std::to_string(i + 1) + ", lane " + std::to_string(v.lane) +
                                ", key " + std::to_string(v.midi);
      EXPECT_GT(at.match, 0.9) << which;
      EXPECT_GT(at.rms, 0.02f) << which << ", above silence";
      EXPECT_LT(std::max(below.match, above.match), at.match - 0.3) << which;
    }
  }

  // The character's first song played to its result: every note waits, a tap anywhere judges it and the
  // device sings it at its key, the result pays.
  void PlayFirstSongToItsResult(const std::string& characterId);

  static constexpr int kVoiceRate = 44100;
  // What of each voice note is compared: from just after its attack, shorter than a note's sustain.
  static constexpr double kVoiceFrom = 0.01, kVoiceWindow = 0.08;

  CharacterTestSimulatorGameController* sim_ = nullptr;
  CharacterSimulatorMusicController* clock_ = nullptr;
  bool scripted_ = false;
  std::map<std::string, std::unique_ptr<engine::AudioClip>> laneVoices_;
};

TEST_F(CharacterTestSimulatorTest, EveryNoteWaitsForATapAnywhereAndTheWonSongPaysTheModesCoins) {
  ASSERT_NO_FATAL_FAILURE(PlayFirstSongToItsResult("hero"));
}

// The same song with every tap of the player, from Home's start on, a step of an input script: a finger
// anywhere at each waiting note.
TEST_F(CharacterTestSimulatorTest, AnInputScriptFromHomePlaysTheFirstSongToItsResultAndCoins) {
  scripted_ = true;
  ASSERT_NO_FATAL_FAILURE(PlayFirstSongToItsResult("hero"));
}

// A character whose lanes have voices of their own sings each note on its lane's voice, resampled to the
// note's key: by taps and by an input script.
TEST_F(CharacterTestSimulatorTest, LaneVoicesSingEveryNoteOfTheFirstSongAtItsKey) {
  ASSERT_NO_FATAL_FAILURE(PlayFirstSongToItsResult("partner"));
}

TEST_F(CharacterTestSimulatorTest, AnInputScriptFromHomeHearsTheLaneVoicesAtEveryNotesKey) {
  scripted_ = true;
  ASSERT_NO_FATAL_FAILURE(PlayFirstSongToItsResult("partner"));
}

void CharacterTestSimulatorTest::PlayFirstSongToItsResult(const std::string& characterId) {
  // The world plays on a device that keeps every frame it is given, at the voices' rate, so that what the
  // player hears after each tap compares with the character's voice sample for sample.
  engine::VirtualAudioDevice::Config listen;
  listen.format.sampleRate = kVoiceRate;
  listen.capture = true;
  const engine::VirtualAudioDevice& device = engine::AudioSystem::Current().UseVirtualDevice(listen);
  engine::AudioClip::RegisterResourceLoader();
  ASSERT_NO_FATAL_FAILURE(PlayHerosFirstSong(characterId));
  ASSERT_TRUE(StepUntilWaiting());
  EXPECT_EQ(sim_->currentCharacter.characterID, characterId);
  ASSERT_FALSE(Ended()) << "the first note must wait";
  const int notes = PlayerNotes();
  ASSERT_GT(notes, 4);

  // Standing still: the silent clock stops with the notes, and nothing moves until a tap.
  const float stoppedAt = clock_->simTime;
  Step(30);
  EXPECT_EQ(sim_->gameState, State::PAUSE_TUTORIAL);
  EXPECT_FLOAT_EQ(clock_->simTime, stoppedAt);
  engine::testing::CaptureFrame(*world_, "character_test", "waiting_9x16_" + characterId);

  std::vector<Voiced> voiced;
  int taps = 0;
  while (!Ended() && taps < notes + 8) {
    const int before = Judged();
    const std::vector<BoxBase*> pending = sim_->FindNotesForFinger(false, false, 0);
    ASSERT_FALSE(pending.empty() || !pending.front()->boxBaseData) << "tap " << taps + 1 << " has its note";
    const int lane = pending.front()->lane, midi = pending.front()->boxBaseData->midi;
    const std::set<const engine::GameObject*> sounding = VoiceNotesInUse();
    TapEmptyCorner();
    ++taps;
    if (!Ended()) {
      EXPECT_EQ(Judged(), before + 1) << "tap " << taps;
    }
    const engine::AudioSource* note = NewVoiceNote(sounding);
    ASSERT_NE(note, nullptr) << "tap " << taps << " sings";
    const std::optional<double> heardAt = note->HeardTimeOf(static_cast<float>(SungAt(lane, midi).second));
    ASSERT_TRUE(heardAt) << "tap " << taps << " reaches the device";
    voiced.push_back({lane, midi, *heardAt});
    ASSERT_TRUE(StepUntilWaiting());
  }
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Judged(), notes) << "every player note judged once";
  EXPECT_EQ(sim_->missCount, 0);
  EXPECT_GT(clock_->simTime, clock_->endTime) << "the end comes strictly after the last note and a second";
  ASSERT_EQ(voiced.size(), static_cast<size_t>(notes));
  ExpectEachSungAtItsKey(device, voiced);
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
