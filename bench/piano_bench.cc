#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/text_asset.h"
#include "game/audio/piano_sound_controller.h"
#include "game/chart/box_base_data.h"
#include "game/stage/character.h"

namespace {

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60.0;

// A singer whose 48 kHz voice holds three regions of a second each, the middle one with a sustain loop.
struct Singer {
  Singer() {
    clip = engine::AudioClip::Create("voice", 1, kRate, std::vector<float>(kRate * 3, 0.2f));
    const std::string regions =
        R"([{"key": 48, "offset": 0, "end": 48000}, {"key": 60, "offset": 48000, "end": 96000,
            "loop_start": 60000, "loop_end": 90000}, {"key": 72, "offset": 96000, "end": 144000}])";
    text =
        std::make_unique<engine::TextAsset>("regions", std::vector<uint8_t>(regions.begin(), regions.end()));
    character = engine::GameObject::Create("Mira")->AddComponent<tapline::Character>();
    character->SoundFontClip = clip.get();
    character->SoundFontTextAsset = text.get();
    character->soundFontSampleRate = kRate;
    character->InitSoundFont(std::nullopt, true);
    piano = tapline::PianoSoundController::Instance();
  }
  static tapline::BoxBaseData Note(int midi, float length) {
    tapline::BoxBaseData note;
    note.midi = midi;
    note.length = length;
    return note;
  }

  // In-memory preferences before the World, as the tests have them.
  bool memoryPrefs = (engine::PlayerPrefs::Use(nullptr), true);
  engine::World world;
  std::unique_ptr<engine::AudioClip> clip;
  std::unique_ptr<engine::TextAsset> text;
  tapline::Character* character = nullptr;
  tapline::PianoSoundController* piano = nullptr;
};

// Sixteen long voice notes held in their sustain loop (re-seeking every loop), mixed on the virtual audio
// device: the cost of one second of audio.
void BM_PianoSixteenSustainedVoices(benchmark::State& state) {
  const engine::LogLevel level = engine::Log::MinimumLevel();
  engine::Log::SetMinimumLevel(engine::LogLevel::kWarning);
  Singer singer;
  for (int i = 0; i < 16; ++i)
    singer.piano->PlaySoundFont(Singer::Note(55 + i % 10, 1e6f), *singer.character);
  for (auto _ : state)
    for (int frame = 0; frame < 60; ++frame) singer.world.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * kRate);
  engine::Log::SetMinimumLevel(level);
}
BENCHMARK(BM_PianoSixteenSustainedVoices)->Unit(benchmark::kMillisecond);

// A 2,000-note voice chart sung four notes a frame: each note takes a sound object back from the pool, so
// the pool stays at the few objects that sound at once ("sound objects" counts them at the end).
void BM_PianoPlaySoundFont2000Notes(benchmark::State& state) {
  const engine::LogLevel level = engine::Log::MinimumLevel();
  engine::Log::SetMinimumLevel(engine::LogLevel::kWarning);
  Singer singer;
  singer.piano->minLength = 0.01f;
  for (auto _ : state)
    for (int note = 0; note < 2000; ++note) {
      singer.piano->PlaySoundFont(Singer::Note(48 + note % 30, 0.01f), *singer.character);
      if (note % 4 == 3) singer.world.Step(kFrame);
    }
  state.SetItemsProcessed(state.iterations() * 2000);
  state.counters["sound objects"] = static_cast<double>(singer.piano->SoundPool().InUseList().size() +
                                                        singer.piano->SoundPool().FreeList().size());
  engine::Log::SetMinimumLevel(level);
}
BENCHMARK(BM_PianoPlaySoundFont2000Notes)->Unit(benchmark::kMillisecond);

}  // namespace
