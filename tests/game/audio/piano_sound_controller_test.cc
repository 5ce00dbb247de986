#include "game/audio/piano_sound_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/text_asset.h"
#include "game/gameplay/notes/box_base_data.h"
#include "game/stage/character.h"
#include "tests/game/audio/audio_test_support.h"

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

  // A character whose voice is forced on, as the character test does, or off (its voice switch says no).
  Character* Singer(bool voiced) {
    engine::GameObject* go = engine::GameObject::Create("Mira");
    auto* singer = go->AddComponent<Character>();
    singer->SoundFontClip = voiceClip_;
    singer->SoundFontTextAsset = regionText_.get();
    singer->soundFontSampleRate = kRate;
    singer->characterResource = std::make_shared<CharacterResourceHandle>("mira");
    engine::PlayerPrefs::SetInt("CharacterVoicemira", 0);
    singer->InitSoundFont(nullptr, voiced);
    return singer;
  }

  static BoxBaseData Note(int midi, float length, int id = 0) {
    BoxBaseData note;
    note.midi = midi;
    note.length = length;
    note.note_id = id;
    return note;
  }

  std::vector<engine::AudioSource*> Playing() const {
    std::vector<engine::AudioSource*> out;
    for (const auto& source : piano_->audioSources)
      if (source && source->IsPlaying()) out.push_back(source.Get());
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
  EXPECT_EQ(Playing().size(), 1u);
  StepSeconds(0.1);
  EXPECT_TRUE(Playing().empty()) << "0.1 s, the shortest length";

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

TEST_F(PianoSoundControllerTest, WithoutAnEnabledVoiceTheLaneInstrumentPlays) {
  Character* muted = Singer(false);
  EXPECT_FALSE(muted->IsVoiceEnabled());
  piano_->PlaySound(Note(62, 0.5f), muted, 1);
  EXPECT_TRUE(Playing().empty()) << "no instrument clip: silent";

  engine::AudioClip* instrument = Clip("instrument", 2);
  piano_->customInstruments = {instrument, instrument};
  piano_->PlaySound(Note(62, 0.5f), muted, 1);
  piano_->PlaySound(Note(62, 0.5f), nullptr, 5);
  ASSERT_EQ(Playing().size(), 1u) << "a lane without a clip plays nothing";
  EXPECT_EQ(Playing()[0]->Clip().Get(), instrument);
  EXPECT_NEAR(Playing()[0]->Pitch(), 2, 1e-5) << "2^((62 - 50) / 12)";
  StepSeconds(0.6);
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
