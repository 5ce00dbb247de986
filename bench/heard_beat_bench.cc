// How close play keeps to the heard beat over a whole song: a 3-minute song whose music pulses on each of
// its notes' beats, on the virtual device with callback jitter, played by a player who presses each note
// on its heard beat (presses stamped at that instant); with `move` 1 the tap line moves twice on the way,
// with `offbeat` 1 the presses come early and late by up to 90 ms. Counters, in milliseconds: the largest
// and the mean distance between a note's perfect-line crossing and its heard beat, and the same for the
// offset a press was judged at against its true offset from the heard beat. The time is that of the whole
// play. The countdown's benchmark reads each countdown voice against the song's beats.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "game/catalogue/song.h"
#include "game/core/settings_store.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/stage/character_gif.h"
#include "tests/game/gameplay/heard_beat_support.h"

namespace tapline {
namespace {

constexpr float kSongSeconds = 180;
constexpr float kGap = 0.5f;

// One section of the player's notes at `beats`, lanes in turn, at `bpm`.
std::string PlayerChart(const std::vector<float>& beats, int bpm = 120) {
  std::string notes;
  for (size_t i = 0; i < beats.size(); ++i)
    notes += (i ? "," : "") + std::string("[") + std::to_string(beats[i] * 1000) + "," +
             std::to_string(i % 4) + ",0]";
  return R"({"song": {"song": "Bench", "bpm": )" + std::to_string(bpm) +
         R"(, "speed": 1, "notes": [{"mustHitSection": true, "sectionNotes": [)" + notes + "]}]}}";
}

// A fresh World without stored preferences, and its capturing virtual device with 4 ms callback jitter.
std::unique_ptr<engine::World> JitteryWorld() {
  engine::PlayerPrefs::Use(nullptr);
  auto world = std::make_unique<engine::World>();
  engine::Screen::SetResolution(8, 8);
  return world;
}
const engine::VirtualAudioDevice& JitteryCapture() {
  engine::VirtualAudioDevice::Config config;
  config.capture = true;
  config.jitterSeconds = 0.004;
  return engine::AudioSystem::Current().UseVirtualDevice(config);
}

// The song's beats, every kGap seconds from `first` until `beforeEnd` seconds before its end.
std::vector<float> Beats(float first, float beforeEnd) {
  std::vector<float> beats;
  for (float beat = first; beat < kSongSeconds - beforeEnd; beat += kGap) beats.push_back(beat);
  return beats;
}

// Starts `song` in the scene: the player's notes at `notes`, the music pulsing at `beats`.
void StartPulseSong(testing::GameplayScene& scene, Song& song, const std::vector<float>& notes,
                    const std::vector<float>& beats) {
  song.id = "bench";
  scene.StartSong(song, PlayerChart(notes), kSongSeconds, testing::PulseClip("song", beats, kSongSeconds));
}

void BM_HeardBeatOverASong(benchmark::State& state) {
  const double frame = 1.0 / static_cast<double>(state.range(0));
  double maxCrossing = 0, sumCrossing = 0, maxJudged = 0, sumJudged = 0;
  size_t count = 0;
  for (auto _ : state) {
    const auto world = JitteryWorld();
    SettingsStore::SetTapAreaPositionSetting(0);
    int moves = 0;
    testing::PulseListener listener(JitteryCapture());
    auto scene = std::make_unique<testing::GameplayScene>();
    world->Step(frame);
    const std::vector<float> beats = Beats(2, 3);
    Song song;
    StartPulseSong(*scene, song, beats, beats);
    const size_t first = listener.Heard().size();
    // With `offbeat`, the presses go off the beat by the test set's offsets in turn.
    std::vector<double> offsets;
    for (size_t i = 0; state.range(2) && i < beats.size(); ++i)
      offsets.push_back(testing::kOffBeatPresses[i % testing::kOffBeatPresses.size()]);
    testing::OnBeatPlayer player(*scene->controller, listener, beats, first, offsets);
    for (int i = 0; i < static_cast<int>((kSongSeconds + 10) / frame) &&
                    !(player.Done() && listener.Heard().size() >= first + beats.size());
         ++i) {
      // With `move`, the tap line goes from low to high a third into the song and back two thirds in, as a
      // banner's change of size moves it.
      const float at = scene->controller->musicController->GetCurrentTimePlay();
      const int line = !state.range(1)              ? moves
                       : at >= kSongSeconds * 2 / 3 ? 2
                       : at >= kSongSeconds / 3     ? 1
                                                    : 0;
      if (line != moves) {
        SettingsStore::SetTapAreaPositionSetting(line == 1 ? 2 : 0);
        scene->controller->RefreshTapAreaPositionY();
        moves = line;
      }
      player.Step(frame);
    }
    size_t beat = 0;
    for (const auto& [start, note] : player.Notes()) {
      if (first + beat >= listener.Heard().size()) break;
      const double heard = listener.Heard()[first + beat];
      const double crossing = std::abs(note.crossedAt - heard) * 1000;
      const double judged = std::abs(note.judgedOffset - (player.PressedAt()[beat++] - heard)) * 1000;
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
    ->ArgNames({"hz", "move", "offbeat"})
    // Not both: a note pressed early in the frame after the line moved keeps the crossing seen before it.
    ->ArgsProduct({{60, 120}, {0, 1}, {0}})
    ->ArgsProduct({{60, 120}, {0}, {1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A stage's beat effect over a 3-minute song whose music pulses on every beat (120 bpm), on the capturing
// virtual device with callback jitter, in frames a quarter longer or shorter than 1/hz at random: each start
// of the animation a beat tick starts (the frame's time less what it had run by then) against its heard beat.
// Counters: max_ms and mean_ms over the song's beats, and pulse_max_ms and pulse_mean_ms for the start a
// tick's scale pulse shows in the frames of its growing half, and gif_max_ms and gif_mean_ms for the GIF
// start of each dance pose of the shipped GIF character; the line is 1 ms.
void BM_BeatTicksHeard(benchmark::State& state) {
  const double frame = 1.0 / static_cast<double>(state.range(0));
  double worst = 0, sum = 0, pulseWorst = 0, pulseSum = 0, gifWorst = 0, gifSum = 0;
  size_t count = 0, pulseCount = 0, gifCount = 0;
  for (auto _ : state) {
    const auto world = JitteryWorld();
    testing::PulseListener listener(JitteryCapture());
    auto scene = std::make_unique<testing::GameplayScene>();
    world->Step(frame);
    CharacterGif* dancer = testing::ShippedGifDancer("Vex", [&] { world->Step(frame); });
    if (!dancer) {
      state.SkipWithError("the GIF character did not load");
      return;
    }
    const std::vector<float> beats = Beats(1, 4);
    Song song;
    StartPulseSong(*scene, song, {beats.back()}, beats);
    testing::BeatEffect effect(*scene->controller->musicController);
    testing::ScalePulse pulse(*scene->controller->musicController);
    scene->controller->musicController->Add(dancer->GetGameObject());
    testing::DanceWatch dance;
    // Frames a quarter longer or shorter at random, so that the beats fall at every phase of a frame.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(0.75, 1.25);
    for (double run = 0; run < kSongSeconds - 1;) {
      const double seconds = frame * spread(random);
      world->Step(seconds);
      run += seconds;
      listener.Scan();
      effect.Watch();
      pulse.Watch(listener);
      dance.Watch(*dancer);
    }
    const std::vector<double>& heard = listener.Heard();
    if (heard.size() < beats.size()) {
      state.SkipWithError("not every beat was heard");
      return;
    }
    const double songFirst = heard[heard.size() - beats.size()];
    // The starts a heard pulse of the song times, against that pulse.
    const auto fromHeard = [&](const std::vector<double>& starts, double& most, double& total, size_t& n) {
      for (double start : starts) {
        if (start < songFirst - kGap / 2 || start > heard.back() + kGap / 2) continue;
        const double off = std::abs(listener.FromNearestHeard(start)) * 1000;
        most = std::max(most, off);
        total += off;
        ++n;
      }
    };
    fromHeard(effect.Starts(), worst, sum, count);
    fromHeard(dance.Starts(), gifWorst, gifSum, gifCount);
    for (double start : pulse.Starts()) {
      if (start < songFirst - kGap / 2) continue;
      const double off = std::abs(listener.FromNearestHeard(start)) * 1000;
      pulseWorst = std::max(pulseWorst, off);
      pulseSum += off;
      ++pulseCount;
    }
  }
  state.counters["pulse_max_ms"] = pulseWorst;
  state.counters["pulse_mean_ms"] = pulseCount ? pulseSum / static_cast<double>(pulseCount) : 0;
  state.counters["gif_max_ms"] = gifWorst;
  state.counters["gif_mean_ms"] = gifCount ? gifSum / static_cast<double>(gifCount) : 0;
  state.counters["gif_poses"] = static_cast<double>(gifCount) / static_cast<double>(state.iterations());
  state.counters["beats"] = static_cast<double>(count) / static_cast<double>(state.iterations());
  state.counters["max_ms"] = worst;
  state.counters["mean_ms"] = count ? sum / static_cast<double>(count) : 0;
}
BENCHMARK(BM_BeatTicksHeard)
    ->ArgName("hz")
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The song's start countdown at `bpm`: a song whose music pulses on every beat after its first and a
// countdown whose voices are pulses, on the capturing virtual device with callback jitter, started 0-1 s
// after the device at random, twelve times per iteration. Counters: max_ms and mean_ms, each voice's heard
// instant against its beat of the song (the grid of the song's heard pulses, "Go" on its first beat); the
// line is 1 ms.
void BM_CountdownHeard(benchmark::State& state) {
  const int bpm = static_cast<int>(state.range(0));
  const double frame = 1.0 / static_cast<double>(state.range(1));
  const double beat = GameUI::kBeatMinute / bpm;
  constexpr float kSeconds = 8;
  std::vector<float> beats;
  for (auto at = static_cast<float>(beat); at < kSeconds - 1; at += static_cast<float>(beat))
    beats.push_back(at);
  std::vector<engine::Ref<engine::Object>> voices;
  for (const char* name : {"intro1", "intro2", "intro3", "intro4"}) {
    std::unique_ptr<engine::AudioClip> clip = testing::PulseClip(name, {0}, 0.1f);
    voices.emplace_back(clip.get());
    if (!engine::Resources::Register(std::string("Audio/") + name, std::move(clip)).Ok()) voices.pop_back();
  }
  std::mt19937 random(static_cast<unsigned>(bpm));
  std::uniform_real_distribution<double> settle(0, 1);
  double worst = 0, sum = 0;
  size_t count = 0;
  for (auto _ : state) {
    for (int run = 0; run < 12; ++run) {
      const auto world = JitteryWorld();
      testing::PulseListener listener(JitteryCapture());
      for (double wait = settle(random); wait > 0; wait -= frame) world->Step(frame);
      auto scene = std::make_unique<testing::GameplayScene>();
      Song song;
      song.id = "bench";
      scene->StartSong(song, PlayerChart({beats.back()}, bpm), kSeconds,
                       testing::PulseClip("song", beats, kSeconds));
      for (double played = 0; played < kSeconds + 3; played += frame) {
        world->Step(frame);
        listener.Scan();
      }
      const std::vector<double>& heard = listener.Heard();
      if (heard.size() != 4 + beats.size()) {
        state.SkipWithError("not four voices and then every beat heard");
        break;
      }
      double first = 0;
      for (size_t k = 0; k < beats.size(); ++k) first += heard[4 + k] - static_cast<double>(k + 1) * beat;
      first /= static_cast<double>(beats.size());
      for (size_t i = 0; i < 4; ++i) {
        const double off = std::abs(heard[i] - (first - static_cast<double>(3 - i) * beat)) * 1000;
        worst = std::max(worst, off);
        sum += off;
        ++count;
      }
    }
  }
  for (const engine::Ref<engine::Object>& voice : voices) engine::Resources::Unload(voice);
  state.counters["voices"] = static_cast<double>(count) / static_cast<double>(state.iterations());
  state.counters["max_ms"] = worst;
  state.counters["mean_ms"] = count ? sum / static_cast<double>(count) : 0;
}
BENCHMARK(BM_CountdownHeard)
    ->ArgNames({"bpm", "hz"})
    ->ArgsProduct({{100, 120, 150}, {30, 60, 120}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline
