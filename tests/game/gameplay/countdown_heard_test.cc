// The song's start countdown against the song as heard: a song whose music pulses on every beat after its
// first, a countdown whose four voices are pulses, on the capturing virtual device with callback jitter.
// Every voice must be heard on a beat of the song's tempo and "Go" on the first beat (the music's heard
// start), at any tempo, output and frame rate, and also when the song starts within an output latency of
// the device (its first callback not come yet). Read from the captured sound, never from the game's clocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "game/gameplay/hud/game_ui.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/gameplay/heard_beat_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

constexpr float kSongSeconds = 8;

// The tempo, the output, and whether the device has played a second before the song starts.
using CountdownCase = std::tuple<int, ReportedOutput, bool>;

std::string CaseName(const ::testing::TestParamInfo<CountdownCase>& info) {
  const auto& [bpm, output, settled] = info.param;
  return std::to_string(bpm) + "Bpm" +
         OutputName(::testing::TestParamInfo<ReportedOutput>(output, info.index)) +
         (settled ? "Settled" : "FreshDevice");
}

// The section chart at `bpm`, one player note late in the song.
std::string ChartAt(int bpm, float noteSeconds) {
  std::string chart = SectionChart({{noteSeconds, 0}});
  const std::string tempo = "\"bpm\": 120";
  chart.replace(chart.find(tempo), tempo.size(), "\"bpm\": " + std::to_string(bpm));
  return chart;
}

class CountdownHeardTest : public engine::testing::WorldTest,
                           public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownHeardTest, EveryVoiceIsHeardOnABeatOfTheSongAndGoOnItsFirst) {
  const auto& [bpm, output, settled] = GetParam();
  for (const char* name : {"intro1", "intro2", "intro3", "intro4"})
    RegisterResource(std::string("Audio/") + name, PulseClip(name, {0}, 0.1f));
  const double beat = GameUI::kBeatMinute / bpm;
  // The song's pulses from its second beat: its first is where "Go" sounds.
  std::vector<float> beats;
  for (float at = static_cast<float>(beat); at < kSongSeconds - 1; at += static_cast<float>(beat))
    beats.push_back(at);

  PulseListener listener(UseReportedOutput(output));
  const double frame = 1.0 / output.hz;
  const double deviceStart = engine::Time::State().unscaledTime;
  if (settled) Step(output.hz, frame);
  GameplayScene scene;
  Song song;
  song.id = "test";
  scene.StartSong(song, ChartAt(bpm, beats.back()), kSongSeconds, PulseClip("song", beats, kSongSeconds));
  double countdownAt = NAN;
  for (double run = 0; run < kSongSeconds + 3; run += frame) {
    Step(1, frame);
    listener.Scan();
    if (std::isnan(countdownAt) && scene.ui->introData.Get())
      countdownAt = engine::Time::State().unscaledTime;
  }
  ASSERT_FALSE(std::isnan(countdownAt)) << "the countdown ran";
  // The song's load takes a few frames: only a long latency still lies ahead of a fresh device then.
  if (!settled && output.latencyMs >= 400) {
    EXPECT_LT(countdownAt - deviceStart, output.latencyMs / 1000)
        << "the countdown began before the device's first sound could be heard";
  }

  const std::vector<double>& heard = listener.Heard();
  ASSERT_EQ(heard.size(), 4 + beats.size()) << "four voices, then the song's pulses";
  // The song's grid, its first beat (song time 0) from every pulse heard.
  double first = 0;
  for (size_t k = 0; k < beats.size(); ++k) first += heard[4 + k] - static_cast<double>(k + 1) * beat;
  first /= static_cast<double>(beats.size());
  for (size_t k = 0; k < beats.size(); ++k)
    ASSERT_NEAR((heard[4 + k] - first - static_cast<double>(k + 1) * beat) * 1000, 0, 0.5)
        << "the song's own pulses keep its tempo";
  double worst = 0;
  double sum = 0;
  for (size_t i = 0; i < 4; ++i) {
    const double off = (heard[i] - (first - static_cast<double>(3 - i) * beat)) * 1000;
    worst = std::max(worst, std::abs(off));
    sum += std::abs(off);
  }
  EXPECT_LT(worst, 1.0) << "ms between a voice and its beat of the song, at worst (mean " << sum / 4
                        << " ms; Go " << (heard[3] - first) * 1000 << " ms from the first beat)";
}

INSTANTIATE_TEST_SUITE_P(TemposAndOutputs, CountdownHeardTest,
                         ::testing::Combine(::testing::Values(100, 120, 150),
                                            ::testing::ValuesIn(kReportedOutputs), ::testing::Bool()),
                         CaseName);

}  // namespace
}  // namespace tapline::testing
