// A change of audio output in the middle of a song, on the virtual audio device: the engine stops every
// source and puts it back at 0, and the game has to answer.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/popup_templates.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

using State = GameController::GameState;

constexpr float kRollback = 2.0f;  // TIME_MUSIC_ROLLBACK_AFTER_REVIVAL
constexpr float kSecondFrames = 60;

class AudioChangeTest : public GameplayTest {
 protected:
  AudioChangeTest() { RegisterPopupContent(); }

  void ChangeOutputDevice() {
    auto* device = dynamic_cast<engine::VirtualAudioDevice*>(&engine::AudioSystem::Current().Device());
    ASSERT_NE(device, nullptr);
    device->SimulateDeviceChange();
    Step();
  }
  static bool PopupShown() {
    const CommonPopup* popup = CommonPopup::ins();
    return popup && popup->container->ActiveSelf();
  }
  float ContainerY() const { return scene_.container->GetTransform()->Position().y; }
  void PlayUntil(float songTime) {
    while (SongTime() < songTime) Step();
  }
  // A song whose music pulses on each note's beat, so that the device's sound tells when a beat is heard.
  void StartPulsedSong(const std::vector<ChartNote>& notes, float seconds) {
    std::vector<float> beats;
    for (const ChartNote& n : notes) beats.push_back(n.seconds);
    StartSong(SectionChart(notes), seconds, PulseClip("song", beats, seconds));
  }
  // Steps to the end of the song; when each note (by start time) reached the perfect line, real seconds.
  std::map<float, double> CrossingsUntilTheEnd() {
    std::map<float, double> crossedAt;
    for (int i = 0; i < 30 * kSecondFrames && controller_->gameState != State::PRE_GAME_OVER; ++i) {
      StepHeard();
      const double now = engine::Time::State().unscaledTime;
      for (BoxBase* note : InUseNotes()) {
        const float above = note->GetTransform()->Position().y - kPerfectY;
        if (above >= 0) crossedAt[note->noteStartTime] = now + above / controller_->boxSpeed;
      }
    }
    EXPECT_EQ(controller_->gameState, State::PRE_GAME_OVER) << "the song never ended";
    return crossedAt;
  }
  // Each note of `starts` reached the perfect line, every crossing on a heard beat.
  void ExpectCrossingsOnHeardBeats(const std::map<float, double>& crossedAt,
                                   const std::vector<float>& starts) {
    for (float start : starts) EXPECT_TRUE(crossedAt.count(start)) << start;
    for (const auto& [start, time] : crossedAt)
      EXPECT_NEAR(listener_.FromNearestHeard(time) * 1000, 0, 1) << start;
  }
  // A change mid-song, confirmed a second later: each note of `starts` crosses the perfect line on its
  // heard beat.
  void ChangeOutputAndExpectTheNotesInStep(const std::vector<float>& starts) {
    ChangeOutputDevice();
    Step(kSecondFrames);
    CommonPopup::ins()->OnClickButton1();
    StepUntilMusicPlays();
    ExpectCrossingsOnHeardBeats(CrossingsUntilTheEnd(), starts);
  }
  void StepUntilSongEnds() {
    for (int i = 0; i < 30 * kSecondFrames && controller_->gameState != State::PRE_GAME_OVER; ++i) Step();
    ASSERT_EQ(controller_->gameState, State::PRE_GAME_OVER) << "the song never ended";
  }
};

TEST_F(AudioChangeTest, PlayHaltsUntilThePlayerConfirmsThenMusicAndNotesGoOnTogetherToTheEnd) {
  const std::vector<ChartNote> notes = {{1.5f, 0}, {2.5f, 1}, {3.5f, 2}, {4.5f, 3}, {5.5f, 0}, {6.5f, 1}};
  StartPulsedSong(notes, 9);
  StepUntilMusicPlays();
  PlayUntil(3.0f);
  const float heard = SongTime();

  ChangeOutputDevice();
  EXPECT_EQ(controller_->gameState, State::PREPARING);
  ASSERT_TRUE(PopupShown());
  EXPECT_NE(CommonPopup::ins()->messageText->Text().find("changed audio device output"), std::string::npos);
  Step(kSecondFrames);
  const float restartAt = SongTime();
  EXPECT_NEAR(restartAt, heard - kRollback, 0.02f) << "the music goes back by the notes' rollback";
  const float containerY = ContainerY();
  Step(kSecondFrames);
  EXPECT_EQ(controller_->gameState, State::PREPARING) << "only the player's OK restarts play";
  EXPECT_FLOAT_EQ(SongTime(), restartAt);
  EXPECT_NEAR(ContainerY(), containerY, 1e-3f);

  ChangeOutputDevice();
  EXPECT_TRUE(PopupShown()) << "a second change asks again";
  Step(kSecondFrames);
  EXPECT_NEAR(SongTime(), restartAt, 1e-4f) << "and does not roll back a second time";
  EXPECT_NEAR(ContainerY(), containerY, 1e-3f);

  CommonPopup::ins()->OnClickButton1();
  EXPECT_FALSE(PopupShown());
  StepUntilMusicPlays();
  EXPECT_NEAR(SongTime(), restartAt, 0.05f);

  // Every note still in play crosses the perfect line on its heard beat, the ones on screen during the
  // change too: they wait for the restarted music to be heard.
  ExpectCrossingsOnHeardBeats(CrossingsUntilTheEnd(), {3.5f, 4.5f, 5.5f, 6.5f});
}

TEST_F(AudioChangeTest, AfterACustomStartTheNotesOnScreenStayInStepWithTheMusic) {
  song_.startTime = 30;
  StartPulsedSong({{31, 0}, {33, 1}, {34, 2}, {35, 3}, {36, 0}}, 38);
  StepUntilMusicPlays();
  PlayUntil(33.5f);
  ASSERT_FALSE(InUseNotes().empty());

  ChangeOutputAndExpectTheNotesInStep({33, 34, 35, 36});
}

// Each resume starts the music an output latency and part of a frame before it is heard; the notes wait
// for it, so after any number of pauses and a restart the notes on screen and the ones spawned later all
// keep to the heard beat.
TEST_F(AudioChangeTest, AfterPausesTheNotesOnScreenStayInStepWithTheOnesSpawnedAfterTheRestart) {
  StartPulsedSong({{4, 0}, {5, 1}, {6, 2}, {6.5f, 3}, {7.5f, 0}, {8.5f, 1}, {9.5f, 2}}, 11);
  StepUntilMusicPlays();
  for (float until : {1.0f, 1.5f, 2.0f, 2.5f}) {
    PlayUntil(until);
    controller_->PauseGame();
    Step(3);
    controller_->ResumeGame();
    StepUntilMusicPlays();
  }
  PlayUntil(6.0f);
  ASSERT_FALSE(InUseNotes().empty());

  ChangeOutputAndExpectTheNotesInStep({6, 6.5f, 7.5f, 8.5f, 9.5f});
}

TEST_F(AudioChangeTest, AChangeDuringTheCountdownWaitsForThePlayerToo) {
  StartSong(SectionChart({{1.5f, 0}}), 4);
  for (int i = 0; i < 5 * kSecondFrames && !controller_->isGameStarted; ++i) Step();
  ASSERT_TRUE(controller_->isGameStarted);
  ASSERT_EQ(controller_->gameState, State::PREPARING);

  ChangeOutputDevice();
  ASSERT_TRUE(PopupShown());
  Step(4 * kSecondFrames);
  EXPECT_EQ(controller_->gameState, State::PREPARING) << "the countdown does not start play behind the popup";
  EXPECT_EQ(SongTime(), 0);

  CommonPopup::ins()->OnClickButton1();
  StepUntilMusicPlays();
  StepUntilSongEnds();
}

class AudioChangeIgnored : public AudioChangeTest, public ::testing::WithParamInterface<State> {};

TEST_P(AudioChangeIgnored, KeepsTheStateAndTheMusicPosition) {
  StartSong(SectionChart({{1.5f, 0}, {3.5f, 1}, {5.0f, 2}}), 7);
  StepUntilMusicPlays();
  PlayUntil(3.0f);
  // Held as the pause, the game over and the end of the song hold play.
  controller_->gameState = GetParam();
  music_->PauseMusic();
  Step();
  const float heard = SongTime();
  const float containerY = ContainerY();

  ChangeOutputDevice();
  Step(2 * kSecondFrames);
  EXPECT_EQ(controller_->gameState, GetParam());
  EXPECT_FALSE(PopupShown());
  EXPECT_FLOAT_EQ(SongTime(), heard) << "the engine's reset to 0 is undone";
  EXPECT_NEAR(ContainerY(), containerY, 1e-3f);
  EXPECT_FALSE(controller_->isPlaying());

  if (GetParam() != State::PAUSE) return;
  // The resume countdown continues the music where the pause held it, with the notes.
  controller_->gameState = State::PREPARING;
  controller_->StartCoroutine(controller_->StartGameCor(true));
  StepUntilMusicPlays();
  EXPECT_NEAR(SongTime(), heard, 0.05f);
  StepUntilSongEnds();
}

INSTANTIATE_TEST_SUITE_P(States, AudioChangeIgnored,
                         ::testing::Values(State::PAUSE, State::GAME_OVER, State::PRE_GAME_OVER),
                         [](const ::testing::TestParamInfo<State>& info) {
                           switch (info.param) {
                             case State::PAUSE:
                               return std::string("Paused");
                             case State::GAME_OVER:
                               return std::string("GameOver");
                             default:
                               return std::string("SongEnded");
                           }
                         });

}  // namespace
}  // namespace tapline::testing
