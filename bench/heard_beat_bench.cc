// How close play keeps to the heard beat over a whole song: a 3-minute song whose music pulses on each of
// its notes' beats, on the virtual device with callback jitter, played by a player who presses each note
// on its heard beat (presses stamped at that instant). Counters, in milliseconds: the largest and the mean
// distance between a note's perfect-line crossing and its heard beat, and the same for the offset a press
// was judged at. The time is that of the whole play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/song.h"
#include "tests/game/gameplay/heard_beat_support.h"

namespace tapline {
namespace {

constexpr float kSongSeconds = 180;
constexpr float kGap = 0.5f;

// One section of the player's notes at `beats`, lanes in turn.
std::string PlayerChart(const std::vector<float>& beats) {
  std::string notes;
  for (size_t i = 0; i < beats.size(); ++i)
    notes += (i ? "," : "") + std::string("[") + std::to_string(beats[i] * 1000) + "," +
             std::to_string(i % 4) + ",0]";
  return R"({"song": {"song": "Bench", "bpm": 120, "speed": 1, "notes": [{"mustHitSection": true, "sectionNotes": [)" +
         notes + "]}]}}";
}

void BM_HeardBeatOverASong(benchmark::State& state) {
  const double frame = 1.0 / static_cast<double>(state.range(0));
  double maxCrossing = 0, sumCrossing = 0, maxJudged = 0, sumJudged = 0;
  size_t count = 0;
  for (auto _ : state) {
    engine::PlayerPrefs::Use(nullptr);
    auto world = std::make_unique<engine::World>();
    engine::Screen::SetResolution(8, 8);
    engine::VirtualAudioDevice::Config config;
    config.capture = true;
    config.jitterSeconds = 0.004;
    auto& device = engine::AudioSystem::Current().UseVirtualDevice(config);
    testing::PulseListener listener(device);
    auto scene = std::make_unique<testing::GameplayScene>();
    world->Step(frame);
    std::vector<float> beats;
    for (float beat = 2; beat < kSongSeconds - 3; beat += kGap) beats.push_back(beat);
    Song song;
    song.id = "bench";
    scene->StartSong(song, PlayerChart(beats), kSongSeconds, testing::PulseClip("song", beats, kSongSeconds));
    const size_t first = listener.Heard().size();
    testing::OnBeatPlayer player(*scene->controller, listener, beats, first);
    for (int i = 0; i < static_cast<int>((kSongSeconds + 10) / frame) && !player.Done(); ++i)
      player.Step(frame);
    size_t beat = 0;
    for (const auto& [start, note] : player.Notes()) {
      if (first + beat >= listener.Heard().size()) break;
      const double crossing = std::abs(note.crossedAt - listener.Heard()[first + beat++]) * 1000;
      const double judged = std::abs(note.judgedOffset) * 1000;
      maxCrossing = std::max(maxCrossing, crossing);
      maxJudged = std::max(maxJudged, judged);
      sumCrossing += crossing;
      sumJudged += judged;
      ++count;
    }
    if (player.Notes().size() != beats.size()) state.SkipWithError("not every note was played");
  }
  state.counters["notes"] = static_cast<double>(count) / static_cast<double>(state.iterations());
  state.counters["max_crossing_ms"] = maxCrossing;
  state.counters["mean_crossing_ms"] = count ? sumCrossing / static_cast<double>(count) : 0;
  state.counters["max_judged_ms"] = maxJudged;
  state.counters["mean_judged_ms"] = count ? sumJudged / static_cast<double>(count) : 0;
}
BENCHMARK(BM_HeardBeatOverASong)
    ->ArgName("hz")
    ->Arg(60)
    ->Arg(120)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline
