// Whole songs on the virtual audio device: spawn timing against the song time, tempo changes, misses,
// holds and a scripted perfect player.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "game/gameplay/data_transaction.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/popup_templates.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

class GameplayTiming : public GameplayTest, public ::testing::WithParamInterface<float> {};

// Against what the device played: each note reaches the perfect line when its beat is heard plus the
// player's latency setting, and is spawned timeMoving earlier on the song clock.
TEST_P(GameplayTiming, NotesSpawnTravelTimeEarlyAndReachThePerfectLineOnTheHeardBeatPlusTheLatency) {
  const float latencyMs = GetParam();
  const std::vector<ChartNote> notes = {{1.5f, 0}, {2.25f, 1}, {3.0f, 2}, {3.6f, 3, 0, false}};
  std::vector<float> beats;
  for (const ChartNote& n : notes) beats.push_back(n.seconds);
  StartSong(SectionChart(notes), 8, PulseClip("song", beats, 8));
  controller_->noteTimeDelay = latencyMs;
  const size_t firstPulse = listener_.Heard().size();
  StepUntilMusicPlays();
  ASSERT_FLOAT_EQ(controller_->timeMoving, 1.0f);

  const float d = latencyMs / 1000;
  std::map<float, float> spawnedAt;   // song time
  std::map<float, double> crossedAt;  // real time
  for (int frame = 0; frame < 300; ++frame) {
    StepHeard();
    const double now = engine::Time::State().unscaledTime;
    for (BoxBase* note : InUseNotes()) {
      spawnedAt.emplace(note->noteStartTime, SongTime());
      const float above = note->GetTransform()->Position().y - kPerfectY;
      if (above >= 0) crossedAt[note->noteStartTime] = now + above / controller_->boxSpeed;
    }
  }

  ASSERT_EQ(spawnedAt.size(), notes.size());
  ASSERT_GE(listener_.Heard().size(), firstPulse + notes.size());
  for (size_t i = 0; i < notes.size(); ++i) {
    const float s = notes[i].seconds;
    SCOPED_TRACE(s);
    // Due in the first frame whose song time reaches s + d - timeMoving.
    EXPECT_GE(spawnedAt[s], s + d - 1.0f - 1e-3f);
    EXPECT_LT(spawnedAt[s], s + d - 1.0f + kFrame + 1e-3f);
    EXPECT_NEAR((crossedAt[s] - listener_.Heard()[firstPulse + i]) * 1000, latencyMs, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Latency, GameplayTiming, ::testing::Values(0.0f, 400.0f));

TEST_F(GameplayTest, TempoChangesOfTheChartReachTheSongClockAtTheirTime) {
  // Section 3 starts at 6 s (three 2-second sections at 120 bpm) and changes to 180 bpm.
  StartSong(SectionChart({{1.5f, 0}}, 3, 180), 10);
  StepUntilMusicPlays();
  while (SongTime() < 5.9f) Step();
  EXPECT_EQ(music_->bpm, 120);
  while (SongTime() < 6.1f) Step();
  EXPECT_EQ(music_->bpm, 180);
}

TEST_F(GameplayTest, UntouchedNotesMissBreakTheComboAndCostHealth) {
  StartSong(SectionChart({{1.5f, 0}, {2.0f, 1}, {2.5f, 2}}), 6);
  StepUntilMusicPlays();
  // The first note is hit, the other two pass untouched.
  BoxBase* first = nullptr;
  while (!first) {
    Step();
    for (BoxBase* note : InUseNotes())
      if (note->noteStartTime == 1.5f && note->boxPosition.y <= kPerfectY) first = PressLane(0);
  }
  EXPECT_EQ(controller_->combo, 1);
  const float healthAfterHit = health_->currentHealth;
  while (SongTime() < 4.0f) Step();

  EXPECT_EQ(controller_->perfectCount, 1);
  EXPECT_EQ(controller_->missCount, 2);
  EXPECT_EQ(controller_->combo, 0);
  EXPECT_FLOAT_EQ(health_->currentHealth, healthAfterHit - 2);
  EXPECT_FLOAT_EQ(controller_->GetAccuracy(), 33.33f);
  EXPECT_EQ(controller_->GetRatingFC(), "SDCB");
  EXPECT_EQ(controller_->CurrentMatchRecorder()->missCount, 2);
}

struct HoldCase {
  const char* name;
  // Seconds the finger stays after the hit; below 0: to the end of the note.
  float holdSeconds;
  // Hold units scored: ceil(held length / DEFAULT_BOX_SIZE).
  int expectedUnits;
};

class GameplayHold : public GameplayTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(GameplayHold, ALongNoteScoresByTheLengthHeld) {
  const HoldCase& c = GetParam();
  StartSong(SectionChart({{1.5f, 0, 1.0f}}), 6);
  StepUntilMusicPlays();
  BoxBase* note = nullptr;
  while (!note) {
    Step();
    for (BoxBase* candidate : InUseNotes())
      if (candidate->boxPosition.y <= kPerfectY) note = PressLane(0);
  }
  ASSERT_TRUE(note->canTouchLong);
  const float hitAt = SongTime();
  const engine::Vector3 column(kLaneX[0], 0, 0);
  while (!note->IsTouchEnd()) {
    Step();
    if (c.holdSeconds >= 0 && SongTime() - hitAt >= c.holdSeconds) {
      controller_->ReleaseNote(note, 0);
      break;
    }
    for (BoxBase* held : controller_->FindTouchableNotes(column, true, false))
      controller_->HoldLongNote(held, 0, column);
  }

  if (c.holdSeconds >= 0) {
    const float speed = controller_->boxSpeed;
    EXPECT_NEAR(note->heldLength, c.holdSeconds * speed, 2 * kFrame * speed);
  }
  // PERFECT on a combo of 1 gives 3; the normal difficulty adds 1.
  EXPECT_EQ(controller_->score, c.expectedUnits + 3 + 1);
}

INSTANTIATE_TEST_SUITE_P(Holds, GameplayHold,
                         ::testing::Values(HoldCase{"ReleasedEarly", 0.4f, 2},
                                           HoldCase{"HeldToTheEnd", -1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

class GameplayAutoplay : public GameplayTest, public ::testing::WithParamInterface<int> {};

// A scripted player presses each player note's lane in the frame the note reaches the perfect line (its
// exact time, to the frame) and holds long notes to their end, skipping every `skipEvery`-th player note
// in spawn order (0: none).
TEST_P(GameplayAutoplay, AScriptedPerfectPlayerClearsTheWholeChart) {
  const int skipEvery = GetParam();
  const std::string chart = AutoplayChart();
  const float songEnd = ChartEndSeconds(chart);
  // The audio lasts until 3 s after the chart's last note ends.
  StartSong(chart, songEnd + 3);
  StepUntilMusicPlays();

  std::map<int, int> spawnOrder;  // boxID → order among the player's notes
  for (int frame = 0; frame < static_cast<int>((songEnd + 6) * 60) &&
                      controller_->gameState != GameController::GameState::PRE_GAME_OVER;
       ++frame) {
    Step();
    for (BoxBase* note : InUseNotes()) {
      if (note->isOpponent) continue;
      const int order =
          spawnOrder.try_emplace(note->boxID, static_cast<int>(spawnOrder.size()) + 1).first->second;
      if (skipEvery > 0 && order % skipEvery == 0) continue;
      const engine::Vector3 column(kLaneX[static_cast<size_t>(note->lane)], 0, 0);
      if (!note->isTouched && note->boxPosition.y <= kPerfectY) {
        ASSERT_EQ(PressLane(note->lane), note) << "note at " << note->noteStartTime;
      } else if (note->canTouchLong && !note->IsTouchEnd()) {
        controller_->HoldLongNote(note, 0, column);
      }
    }
  }
  ASSERT_EQ(controller_->gameState, GameController::GameState::PRE_GAME_OVER) << "the song never ended";

  const int total = controller_->playerPPSystem.noteCount;
  ASSERT_EQ(static_cast<int>(spawnOrder.size()), total);
  ASSERT_GE(total, 20);
  const int skipped = skipEvery > 0 ? total / skipEvery : 0;
  EXPECT_EQ(controller_->perfectCount, total - skipped);
  EXPECT_EQ(controller_->goodCount + controller_->coolCount + controller_->badCount, 0);
  EXPECT_EQ(controller_->missCount, skipped);
  const float expectedAccuracy = static_cast<float>(static_cast<int>(static_cast<float>(total - skipped) /
                                                                     static_cast<float>(total) * 10000.0f)) /
                                 100.0f;
  EXPECT_FLOAT_EQ(controller_->GetAccuracy(), expectedAccuracy);
  EXPECT_FLOAT_EQ(DataTransaction::Instance()->gameAccuracy, expectedAccuracy);
  EXPECT_EQ(controller_->GetRatingFC(), skipped == 0 ? "SFC" : skipped < 10 ? "SDCB" : "Clear");
  if (skipped == 0) {
    EXPECT_EQ(controller_->playerPPSystem.maxCombo, total);
  }
}

INSTANTIATE_TEST_SUITE_P(Players, GameplayAutoplay, ::testing::Values(0, 10));

// A chart that does not read, and one that reads but holds no note to play, are refused alike.
class RefusedChart : public GameplayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedChart, ShowsTheDownloadFailureAndIsNeverPlayed) {
  RegisterPopupContent();
  DataTransaction* result = DataTransaction::Instance();
  result->gameResult = GameResultType::LOSE;
  result->matchRecorder = nullptr;
  const int played = PlayerDataStore::GetSongsPlayed();

  engine::LogCapture log;
  StartSong(GetParam(), 4);
  Step(360);
  EXPECT_TRUE(log.Contains("Chart of the song cannot be loaded", engine::LogLevel::kWarning));

  const CommonPopup* popup = CommonPopup::ins();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->container->ActiveSelf());
  EXPECT_NE(popup->messageText->Text().find("sId: test"), std::string::npos);
  EXPECT_NE(popup->messageText->Text().find("The data of this song is damaged"), std::string::npos)
      << "a song of the build needs no download";
  EXPECT_FALSE(controller_->isGameStarted);
  EXPECT_EQ(controller_->gameState, GameController::GameState::PREPARING);
  EXPECT_EQ(SongTime(), 0);
  EXPECT_EQ(result->gameResult, GameResultType::LOSE) << "no result is stored";
  EXPECT_EQ(result->matchRecorder, nullptr);
  EXPECT_EQ(PlayerDataStore::GetSongsPlayed(), played) << "no play is counted";
}

INSTANTIATE_TEST_SUITE_P(
    Charts, RefusedChart,
    ::testing::Values(R"({"song": {"bpm": 120, "notes": [)", R"({"song":{"bpm":100,"speed":1}})",
                      R"({"song":{"bpm":100,"speed":1,"notes":[{"sectionNotes":[]}]}})"));

}  // namespace
}  // namespace tapline::testing
