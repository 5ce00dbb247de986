#include "game/audio/piano_sound_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/text_asset.h"
#include "game/chart/box_base_data.h"
#include "game/stage/character.h"
#include "tests/game/audio/audio_test_support.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"

namespace tapline {
namespace {

// One region at key 60 whose sample runs from frame 8000 to 16000 (1 s to 2 s of the voice clip at the
// test rate), with its sustain loop from 1.25 s to its end.
constexpr const char* kRegions =
    R"([{"key": 60, "offset": 8000, "end": 16000, "loop_start": 10000, "loop_end": 0}])";

class PianoSoundControllerTest : public testing::AudioServiceTest {
 protected:
  PianoSoundControllerTest() {
    voiceClip_ = Clip("voice", 3);
    const std::string regions = kRegions;
    regionText_ =
        std::make_unique<engine::TextAsset>("regions", std::vector<uint8_t>(regions.begin(), regions.end()));
    piano_ = PianoSoundController::Instance();
    piano_->minLength = 0.1f;
  }

  // A character whose voice is forced on, as the character test does, or off (its voice switch says no);
  // `regions` replaces the fixture's region text.
  Character* Singer(bool voiced, const std::string& regions = "") {
    engine::GameObject* go = engine::GameObject::Create("Mira");
    auto* singer = go->AddComponent<Character>();
    singer->SoundFontClip = voiceClip_;
    if (!regions.empty())
      regionText_ = std::make_unique<engine::TextAsset>("regions",
                                                        std::vector<uint8_t>(regions.begin(), regions.end()));
    singer->SoundFontTextAsset = regionText_.get();
    singer->soundFontSampleRate = kRate;
    singer->characterResource = std::make_shared<CharacterResourceHandle>(tapline::testing::Record("mira"));
    engine::PlayerPrefs::SetInt("CharacterVoicemira", 0);
    singer->InitSoundFont(std::nullopt, voiced);
    return singer;
  }

  static BoxBaseData Note(int midi, float length, int id = 0) {
    BoxBaseData note;
    note.midi = midi;
    note.length = length;
    note.note_id = id;
    return note;
  }

  // The sounding sources of the pool's sound objects, in use first.
  std::vector<engine::AudioSource*> Playing() const {
    std::vector<engine::AudioSource*> out;
    for (const auto* list : {&piano_->SoundPool().InUseList(), &piano_->SoundPool().FreeList()})
      for (const auto& object : *list)
        if (engine::AudioSource* source = object ? object->GetComponent<engine::AudioSource>() : nullptr;
            source && source->IsPlaying())
          out.push_back(source);
    return out;
  }

  engine::AudioClip* voiceClip_ = nullptr;
  std::unique_ptr<engine::TextAsset> regionText_;
  PianoSoundController* piano_ = nullptr;
};

TEST_F(PianoSoundControllerTest, AVoiceNoteStartsAtItsRegionPitchedWithinAnOctave) {
  Character* singer = Singer(true);
  const struct {
    int midi;
    float pitch;
  } rows[] = {{60, 1},
              {72, 2},
              {84, 2},
              {73, std::exp2(1.0f / 12)},
              {48, 0.5f},
              {36, 0.5f},
              {47, std::exp2(-1.0f / 12)}};
  for (const auto& row : rows) {
    singer->Sing(Note(row.midi, 0.5f));
    const std::vector<engine::AudioSource*> playing = Playing();
    ASSERT_EQ(playing.size(), 1u) << row.midi;
    EXPECT_EQ(playing[0]->Clip().Get(), voiceClip_);
    EXPECT_NEAR(playing[0]->Pitch(), row.pitch, 1e-5) << row.midi;
    EXPECT_NEAR(playing[0]->Time(), 1, 1e-3) << "from the region's first frame";
    StepSeconds(0.6);
    EXPECT_TRUE(Playing().empty()) << "stopped after the note's length: " << row.midi;
  }
}

TEST_F(PianoSoundControllerTest, AVoiceNoteOfNoLengthLastsTheShortestLengthAndEachNoteTakesAFreeSource) {
  Character* singer = Singer(true);
  singer->Sing(Note(60, 0));
  StepSeconds(0.05);
  ASSERT_EQ(Playing().size(), 1u);
  engine::AudioSource* source = Playing().front();
  EXPECT_EQ(source->Volume(), 1);
  StepSeconds(0.1);
  ASSERT_EQ(Playing().size(), 1u) << "0.1 s, the shortest length, then a fade as long";
  EXPECT_LT(source->Volume(), 1);
  EXPECT_GT(source->Volume(), 0);
  StepSeconds(0.1);
  EXPECT_TRUE(Playing().empty());
  EXPECT_EQ(source->Volume(), 0);

  for (int i = 0; i < PianoSoundController::kPreparedSources + 1; ++i) singer->Sing(Note(60, 1));
  EXPECT_EQ(Playing().size(), static_cast<size_t>(PianoSoundController::kPreparedSources + 1))
      << "every note sounds; the pool grew by one";
}

TEST_F(PianoSoundControllerTest, ALongVoiceNoteHoldsInTheRegionLoop) {
  Character* singer = Singer(true);
  singer->Sing(Note(60, 2.5f));
  engine::AudioSource* source = Playing().front();
  // The sample ends at 2 s of the clip (1 s after the start); the note jumps back into the loop at 1.25 s
  // once it has played the loop through once more.
  StepSeconds(0.9);
  EXPECT_NEAR(source->Time(), 1.9f, 0.05f);
  StepSeconds(0.9);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_LT(source->Time(), 2.0f) << "back inside the loop, not on into the next sample";
  EXPECT_GT(source->Time(), 1.25f);
  StepSeconds(1);
  EXPECT_FALSE(source->IsPlaying()) << "over after its 2.5 s";
}

// On the virtual audio device, each jump back into the loop and the start of the fade come within a frame
// of their times: the region's sample runs from 1 s to 2 s of the clip, its loop from 1.25 s to its end
// (or to 1.75 s), and every time shrinks with the pitch (2 for a note an octave above the root).
TEST_F(PianoSoundControllerTest, SustainJumpsAndTheFadeComeOnTime) {
  constexpr const char* kShortLoop =
      R"([{"key": 60, "offset": 8000, "end": 16000, "loop_start": 10000, "loop_end": 14000}])";
  const struct {
    const char* name;
    const char* regions;
    int midi;
    float length;
    std::vector<double> jumps;
    double fade;
  } rows[] = {
      {"fits, pitch 1", "", 60, 0.5f, {}, 0.5},
      {"fits, pitch 2", "", 72, 0.4f, {}, 0.4},
      {"loop to the end, pitch 1", "", 60, 2.5f, {1.75, 2.5}, 2.5},
      {"loop to the end, pitch 2", "", 72, 2.5f, {0.875, 1.25, 1.625, 2.0, 2.375}, 2.5},
      {"short loop, pitch 1", kShortLoop, 60, 2.5f, {1.25, 1.75, 2.25}, 2.5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Character* singer = Singer(true, row.regions);
    singer->Sing(Note(row.midi, row.length));
    ASSERT_EQ(Playing().size(), 1u);
    engine::AudioSource* source = Playing().front();
    std::vector<double> jumps;
    double fade = -1, elapsed = 0;
    float last = source->Time();
    while (elapsed < row.length + 0.5 && source->IsPlaying()) {
      Step();
      elapsed += kFrame;
      if (source->IsPlaying() && source->Time() < last - 0.01f) jumps.push_back(elapsed);
      if (fade < 0 && source->Volume() < 1) fade = elapsed;
      last = source->Time();
    }
    ASSERT_EQ(jumps.size(), row.jumps.size());
    for (size_t i = 0; i < jumps.size(); ++i) EXPECT_NEAR(jumps[i], row.jumps[i], kFrame + 1e-6) << i;
    EXPECT_NEAR(fade, row.fade, kFrame + 1e-6);
    EXPECT_FALSE(source->IsPlaying()) << "faded out";
    engine::Destroy(singer->GetGameObject());
  }
}

TEST_F(PianoSoundControllerTest, WithoutAnEnabledVoiceTheLaneInstrumentPlays) {
  Character* muted = Singer(false);
  EXPECT_FALSE(muted->IsVoiceEnabled());
  piano_->PlaySound(Note(62, 0.5f), muted, 1);
  EXPECT_TRUE(Playing().empty()) << "no instrument clip: silent";

  engine::AudioClip* instrument = Clip("instrument", 2);
  piano_->customInstruments = {instrument, instrument};
  piano_->PlaySound(Note(62, 0.5f), muted, 1);
  piano_->PlaySound(Note(62, 0.5f), nullptr, 5);
  ASSERT_EQ(Playing().size(), 1u) << "a lane outside the list takes Instrument1, and there is none";
  EXPECT_EQ(Playing()[0]->Clip().Get(), instrument);
  EXPECT_NEAR(Playing()[0]->Pitch(), 2, 1e-5) << "2^((62 - 50) / 12)";
  StepSeconds(0.7);
  EXPECT_TRUE(Playing().empty()) << "0.5 s and the fade";

  engine::AudioClip* fallback = Clip("fallback", 2);
  piano_->Instrument1 = fallback;
  engine::LogCapture log;
  piano_->PlaySound(Note(72, 0.5f), nullptr, 7);
  piano_->PlaySound(Note(60, 0.5f), nullptr, -1);
  ASSERT_EQ(Playing().size(), 2u);
  EXPECT_EQ(Playing()[0]->Clip().Get(), fallback);
  EXPECT_NEAR(Playing()[0]->Pitch(), 2, 1e-5) << "from the piano's base key 60";
  EXPECT_TRUE(log.Contains("lane 7 has no instrument", engine::LogLevel::kWarning));

  piano_->PlaySound(Note(84, 0.5f), nullptr, 0);
  EXPECT_NEAR(Playing().back()->Pitch(), 8, 1e-4) << "three octaves above the lane's root key 48";
}

TEST_F(PianoSoundControllerTest, InstrumentRootKeysTakeOnlyAListOfFour) {
  EXPECT_EQ(piano_->InstOffsets, (std::vector<int>{48, 50, 52, 54}));
  const struct {
    std::vector<int> given, kept;
  } rows[] = {{{1, 2, 3}, {60, 62, 64, 66}},
              {{40, 41, 42, 43}, {40, 41, 42, 43}},
              {{1, 2, 3, 4, 5}, {60, 62, 64, 66}},
              {{}, {60, 62, 64, 66}}};
  for (const auto& row : rows) {
    piano_->SetInstOffsets(row.given);
    EXPECT_EQ(piano_->InstOffsets, row.kept);
  }
}

// Keys 21 to 108 play their own clips at pitch 1; outside, Instrument1 from key 105, with a warning. The
// volume is the one given, 0.4 lower when asked.
TEST_F(PianoSoundControllerTest, PianoKeysPlayTheirClipsOrTheFallbackInstrument) {
  for (int key = 21; key <= 108; ++key)
    piano_->listPianoNotes.emplace_back(Clip("key" + std::to_string(key), 1));
  engine::AudioClip* fallback = Clip("fallback", 1);
  piano_->Instrument1 = fallback;
  const struct {
    int key;
    engine::AudioClip* clip;
    float pitch;
    bool warned;
  } rows[] = {{21, piano_->listPianoNotes[0].Get(), 1, false},
              {108, piano_->listPianoNotes[87].Get(), 1, false},
              {20, fallback, std::exp2(-85.0f / 12), true},
              {109, fallback, std::exp2(4.0f / 12), true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    engine::LogCapture log;
    piano_->playSound(row.key, 0.2f, 3, 0.8f);
    engine::AudioSource* source = Playing().back();
    EXPECT_EQ(source->Clip().Get(), row.clip);
    EXPECT_NEAR(source->Pitch(), row.pitch, 1e-5);
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
    EXPECT_EQ(log.Contains("PLAY UNWANT NOTE ID " + std::to_string(row.key), engine::LogLevel::kWarning),
              row.warned);
    StepSeconds(0.4);
    EXPECT_TRUE(Playing().empty());
  }
  piano_->PlayPianoKey(60, 0.2f, true);
  EXPECT_FLOAT_EQ(Playing().back()->Volume(), 0.4f);
}

// StopSound pauses every sounding note and frees its source at once; the stopped notes' own later steps
// never touch a source that a newer note has taken.
TEST_F(PianoSoundControllerTest, StopSoundPausesEveryNoteAndTheirLateStepsLeaveNewNotesAlone) {
  engine::AudioClip* instrument = Clip("instrument", 4);
  piano_->customInstruments = {instrument};
  for (int i = 0; i < 3; ++i) piano_->PlaySound(Note(48, 0.5f), nullptr, 0);
  ASSERT_EQ(Playing().size(), 3u);
  const std::vector<engine::AudioSource*> stopped = Playing();
  StepSeconds(0.1);
  piano_->StopSound();
  EXPECT_TRUE(Playing().empty());
  EXPECT_TRUE(piano_->SoundPool().InUseList().empty());
  for (engine::AudioSource* source : stopped) EXPECT_FALSE(source->IsPlaying());

  // Enough long notes to take every free sound object, the stopped ones among them.
  const size_t free = piano_->SoundPool().FreeList().size();
  for (size_t i = 0; i < free; ++i) piano_->PlaySound(Note(48, 2), nullptr, 0);
  const std::vector<engine::AudioSource*> reused = Playing();
  ASSERT_EQ(reused.size(), free);
  for (engine::AudioSource* source : stopped)
    EXPECT_NE(std::find(reused.begin(), reused.end(), source), reused.end())
        << "a freed object is taken again";
  StepSeconds(0.7);
  for (engine::AudioSource* source : reused) {
    EXPECT_TRUE(source->IsPlaying()) << "the stopped notes' fades never reach the new notes";
    EXPECT_EQ(source->Volume(), 1);
  }
  StepSeconds(1.5);
  EXPECT_TRUE(Playing().empty());
}

TEST_F(PianoSoundControllerTest, ACharacterWithoutVoiceDataSingsNothing) {
  engine::GameObject* go = engine::GameObject::Create("Orin");
  Character* silent = go->AddComponent<Character>();
  piano_->customInstruments = {Clip("instrument", 2)};
  silent->Sing(Note(60, 0.5f));
  EXPECT_TRUE(Playing().empty());
}

}  // namespace
}  // namespace tapline
