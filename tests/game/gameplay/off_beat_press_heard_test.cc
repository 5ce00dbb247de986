// Presses off the heard beat, early and late, on the capturing virtual device with callback jitter: each is
// judged at its true offset from the beat the player hears, whatever the output's latency, block and
// frame rate. The beats are read from the captured sound and every press is measured against its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/gameplay/heard_beat_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

class OffBeatPressHeardTest : public engine::testing::WorldTest,
                              public ::testing::WithParamInterface<ReportedOutput> {};

TEST_P(OffBeatPressHeardTest, PressesOffTheBeatAreJudgedAtTheirTrueOffset) {
  const ReportedOutput output = GetParam();
  PulseListener listener(UseReportedOutput(output));
  std::vector<float> beats;
  std::vector<ChartNote> notes;
  for (size_t i = 0; i < kOffBeatPresses.size(); ++i) {
    beats.push_back(2 + 0.7f * static_cast<float>(i));
    notes.push_back({beats.back(), static_cast<int>(i % 4)});
  }
  GameplayScene scene;
  Song song;
  song.id = "test";
  const size_t first = listener.Heard().size();
  scene.StartSong(song, SectionChart(notes), 10, PulseClip("song", beats, 10));
  OnBeatPlayer player(*scene.controller, listener, beats, first, kOffBeatPresses);
  const double frame = 1.0 / output.hz;
  // On until the last beat is heard too: an early press comes before it.
  for (int i = 0; i < static_cast<int>(14 / frame) &&
                  !(player.Done() && listener.Heard().size() >= first + beats.size());
       ++i)
    player.Step(frame);
  ASSERT_TRUE(player.Done()) << "not every beat was heard";
  ASSERT_EQ(player.Notes().size(), beats.size());
  ASSERT_GE(listener.Heard().size(), first + beats.size());
  size_t i = 0;
  for (const auto& [start, note] : player.Notes()) {
    SCOPED_TRACE("the note at " + std::to_string(start) + " s");
    const double trueOffset = player.PressedAt()[i] - listener.Heard()[first + i];
    EXPECT_NEAR(trueOffset, kOffBeatPresses[i], 0.001) << "the press came where the player meant it";
    EXPECT_NEAR((note.judgedOffset - trueOffset) * 1000, 0, 1) << "ms, judged less true offset";
    ++i;
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, OffBeatPressHeardTest, ::testing::ValuesIn(kReportedOutputs), OutputName);

}  // namespace
}  // namespace tapline::testing
