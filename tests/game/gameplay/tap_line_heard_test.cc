// Notes on the heard beat whatever moves the tap line, and from the very start of the music: a song whose
// music pulses on each note's beat, on the capturing virtual device with callback jitter, played by a
// player who presses each note on its heard beat. The line moves between the settings' heights as a
// banner's change of size moves it, mid-song or in the countdown; and a note is already on screen while
// the music's start is still on its way to the ear. What is heard is read from the captured sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/settings_store.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/gameplay/heard_beat_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

constexpr int kLow = 0;
constexpr int kHigh = 2;

// Every note against its heard beat: the perfect-line crossing and the judged offset of a press on it.
void ExpectEveryNoteOnItsHeardBeat(const OnBeatPlayer& player, const PulseListener& listener, size_t first,
                                   size_t notes) {
  ASSERT_EQ(player.Notes().size(), notes);
  size_t i = 0;
  for (const auto& [start, note] : player.Notes()) {
    SCOPED_TRACE("the note at " + std::to_string(start) + " s");
    ASSERT_LT(first + i, listener.Heard().size());
    EXPECT_NEAR((note.crossedAt - listener.Heard()[first + i++]) * 1000, 0, 1) << "ms, crossing less heard";
    EXPECT_NEAR(note.judgedOffset * 1000, 0, 1) << "ms, the press on the heard beat as judged";
    EXPECT_EQ(note.judgement, JudgementState::PERFECT);
  }
}

struct LineMove {
  const char* name;
  int from;
  int to;
  float atSongTime;  // below 0: in the countdown
};

class TapLineMoveHeardTest : public engine::testing::WorldTest,
                             public ::testing::WithParamInterface<LineMove> {};

TEST_P(TapLineMoveHeardTest, NotesAfterTheLineMovesCrossItOnTheirHeardBeat) {
  const LineMove move = GetParam();
  engine::VirtualAudioDevice::Config config;
  config.capture = true;
  config.jitterSeconds = 0.004;
  PulseListener listener(engine::AudioSystem::Current().UseVirtualDevice(config));
  SettingsStore::SetTapAreaPositionSetting(move.from);
  std::vector<float> beats;
  std::vector<ChartNote> notes;
  for (float beat = 2; beat < 14; beat += 0.6f) {
    notes.push_back({beat, static_cast<int>(beats.size() % 4)});
    beats.push_back(beat);
  }
  GameplayScene scene;
  Song song;
  song.id = "test";
  const size_t first = listener.Heard().size();
  scene.StartSong(song, SectionChart(notes), 18, PulseClip("song", beats, 18));
  GameController& game = *scene.controller;
  const float lineBefore = game.GetPerfectAreaPosition(false).y;
  OnBeatPlayer player(game, listener, beats, first);
  const double frame = 1.0 / 60;
  bool moved = false;
  for (int i = 0; i < static_cast<int>(24 / frame) && !player.Done(); ++i) {
    const bool due =
        move.atSongTime < 0 ? i == 30 : game.musicController->GetCurrentTimePlay() >= move.atSongTime;
    if (!moved && due) {
      SettingsStore::SetTapAreaPositionSetting(move.to);
      game.RefreshTapAreaPositionY();
      moved = true;
    }
    player.Step(frame);
  }
  ASSERT_TRUE(player.Done()) << "not every beat was heard";
  ASSERT_TRUE(moved);
  EXPECT_NE(game.GetPerfectAreaPosition(false).y, lineBefore) << "the line moved";
  ExpectEveryNoteOnItsHeardBeat(player, listener, first, beats.size());
}

INSTANTIATE_TEST_SUITE_P(Moves, TapLineMoveHeardTest,
                         ::testing::Values(LineMove{"LowToHighMidSong", kLow, kHigh, 6},
                                           LineMove{"HighToLowMidSong", kHigh, kLow, 6},
                                           LineMove{"LowToHighInTheCountdown", kLow, kHigh, -1}),
                         [](const ::testing::TestParamInfo<LineMove>& info) { return info.param.name; });

// A note due a quarter second into the song is on screen through the lead-in, while the music's start is
// still on its way to the ear: it too crosses on its heard beat, on outputs of every latency.
class LeadInNoteHeardTest : public engine::testing::WorldTest,
                            public ::testing::WithParamInterface<ReportedOutput> {};

TEST_P(LeadInNoteHeardTest, ANoteOnScreenDuringTheLeadInCrossesOnItsHeardBeat) {
  const ReportedOutput output = GetParam();
  // The countdown's "Go" sounds on the song's first beat and would still sound at its first pulse: its
  // voices are quiet here, so the listener hears the song alone.
  for (const char* name : {"intro1", "intro2", "intro3", "intro4"})
    RegisterResource(std::string("Audio/") + name, PulseClip(name, {}, 0.1f));
  PulseListener listener(UseReportedOutput(output));
  const std::vector<float> beats = {0.25f, 1.5f};
  GameplayScene scene;
  Song song;
  song.id = "test";
  const size_t first = listener.Heard().size();
  scene.StartSong(song, SectionChart({{beats[0], 0}, {beats[1], 1}}), 6, PulseClip("song", beats, 6));
  OnBeatPlayer player(*scene.controller, listener, beats, first);
  const double frame = 1.0 / output.hz;
  bool onScreenBeforeTheMusic = false;
  for (int i = 0; i < static_cast<int>(10 / frame) && !player.Done(); ++i) {
    player.Step(frame);
    if (listener.Heard().size() == first && !scene.controller->boxSquarePool->InUseList().empty())
      onScreenBeforeTheMusic = true;
  }
  ASSERT_TRUE(player.Done()) << "not every beat was heard";
  EXPECT_TRUE(onScreenBeforeTheMusic) << "the first note shows before its beat is heard";
  ExpectEveryNoteOnItsHeardBeat(player, listener, first, beats.size());
}

INSTANTIATE_TEST_SUITE_P(Outputs, LeadInNoteHeardTest, ::testing::ValuesIn(kReportedOutputs), OutputName);

}  // namespace
}  // namespace tapline::testing
