// The music delay screen: matching taps to the timeline's notes, the mean and the slider, replays, the end
// of the song, a missing song, and the measured mean on the virtual audio device with jitter.
#include "game/menus/home/setting_music_delay_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/home/setting_controller.h"
#include "game/stage/map_data.h"
#include "game/ui/popups/popup_templates.h"
#include "game/ui/popups/toasts/toast_manager.h"
#include "tests/engine/audio/audio_fixtures.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/menus/home/calibration_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

using Screen = SettingMusicDelayController;
using State = GameController::GameState;

// The screen over a catalogue whose "tutorial" song has the test's chart and audio on its built-in stage.
class MusicDelayScreenTest : public engine::testing::WorldTest {
 protected:
  // The catalogue gets its song before any test activates the screen, because showing the screen
  // starts the load. The fake player is only created here: OpenLoaded hands it to the screen, and
  // tests that skip OpenLoaded run on the screen's own player.
  MusicDelayScreenTest() {
    RegisterPopupContent();
    level_ = engine::GameObject::Create("Level")->AddComponent<LevelController>();
    level_->listSongAll = {TutorialSong()};
    screen_ = PlaceCalibrationScreen<Screen>(kMusicDelayScreenPath);
    fake_ = engine::GameObject::Create("FakePlayer")->AddComponent<FakeMusicPlayer>();
  }

  // The stage "maps/tutorial" with this chart and `audio` as its music.
  void UseSong(const std::vector<ChartNote>& notes, engine::AudioClip* audio) {
    // The fixture owns the chart until the next call replaces it. The audio stays with the caller,
    // who must keep it alive while the stage uses it.
    chart_ = RegisterTutorialStage(SectionChart(notes), audio);
  }
  // Opens the screen on the fake player and lets it load: notes at A 2, B 3, C 5, D 5.5 s.
  void OpenLoaded(const std::vector<ChartNote>& notes = {{2, 0}, {3, 1}, {5, 2}, {5.5f, 3}}) {
    UseSong(notes, nullptr);
    // The player is swapped before activation, otherwise the load would start on the screen's own
    // player.
    screen_->musicPlayer = fake_;
    screen_->GetGameObject()->SetActive(true);
    Step();
  }
  // The tap is judged at the time set here and no frame passes, so notes and timeline move only
  // when a test steps.
  void TapAt(float time) {
    fake_->time = time;
    screen_->HandleTouchInput();
  }
  std::string NoteText(size_t index) const { return screen_->notes[index]->offsetTimeText->Text(); }
  // Counts the toasts on show at the moment, which can include ones from earlier in the same test.
  size_t Toasts() const { return ToastManager::Instance()->Pool().InUseList().size(); }

  // Sets the audio output whose delay the screen reads and saves. A test can nest another one, as
  // the bluetooth test does.
  EditedOutput output_{""};
  LevelController* level_ = nullptr;
  Screen* screen_ = nullptr;
  FakeMusicPlayer* fake_ = nullptr;
  std::unique_ptr<engine::TextAsset> chart_;
};

TEST_F(MusicDelayScreenTest, LoadingBuildsTheTimelineAndTheSliderRange) {
  OpenLoaded();
  ASSERT_TRUE(screen_->isLoaded);
  EXPECT_TRUE(screen_->btnStart->ActiveSelf());
  ASSERT_EQ(screen_->notes.size(), 4u);
  // Time zero sits half a viewport in, and each second takes 150 units. The note at 5.5 s is
  // therefore at h + 825, and the fake's 20 s song makes the timeline h + 3000 wide.
  const float h = screen_->listNoteViewPortRect->Width() / 2;
  EXPECT_GT(h, 0);
  EXPECT_FLOAT_EQ(screen_->notes[3]->GetTransform()->LocalPosition().x, h + 5.5f * 150);
  EXPECT_FLOAT_EQ(screen_->notes[3]->GetTransform()->LocalPosition().y, 500)
      << "not falling before 5.5 - 3.33 s";
  EXPECT_FLOAT_EQ(screen_->timeLineRect->Width(), h + 20 * 150);
  // The fall covers 500 units at 150 units a second, which takes 3.333 s.
  EXPECT_NEAR(screen_->timeMoving, 3.333f, 1e-3f);
  EXPECT_EQ(screen_->minOffsetTimeSliderText->Text(), "-1000ms");
  EXPECT_EQ(screen_->maxOffsetTimeSliderText->Text(), "1000ms");
  // Dragging the timeline by hand stays off until the song has ended.
  EXPECT_FALSE(screen_->listNoteScrollRect->Horizontal());
}

TEST_F(MusicDelayScreenTest, TapsMatchTheNearestUntouchedNoteWithinOneSecond) {
  OpenLoaded();
  screen_->StartChecking();
  ASSERT_EQ(screen_->state, State::PLAYING);
  EXPECT_TRUE(fake_->playing);
  struct Row {
    const char* name;
    float time;
    int note;  // -1: ignored
    const char* shown;
  };
  // The rows build on each other, since a matched note drops out. At 1.9 s note A is taken and B
  // is 1.1 s away, so the tap is ignored. At 4.0 s B and C are both exactly 1 s away and the
  // earlier wins. At 5.25 s C and D tie at 0.25 s, and at 5.0 s only D is left. The tie times are
  // exact in a float, so rounding cannot decide them.
  const Row rows[] = {
      {"a second early still matches", 1.0f, 0, "-1000ms"},
      {"a matched note is never matched again", 1.9f, -1, ""},
      {"a tie goes to the earlier note", 4.0f, 1, "1000ms"},
      {"1.01 s from every untouched note", 6.51f, -1, ""},
      {"a tie between C and D", 5.25f, 2, "250ms"},
      {"the next nearest untouched note", 5.0f, 3, "-500ms"},
  };
  // An ignored tap must add no deviation, or it would shift the mean. The four matches sum to
  // -250, and a quarter of that is -62.5, whose half rounds away from zero to -63.
  size_t matched = 0;
  for (const Row& row : rows) {
    TapAt(row.time);
    if (row.note >= 0) ++matched;
    ASSERT_EQ(screen_->tapDeviations.size(), matched) << row.name;
    if (row.note >= 0) {
      EXPECT_TRUE(screen_->notes[static_cast<size_t>(row.note)]->isTouched) << row.name;
      EXPECT_EQ(NoteText(static_cast<size_t>(row.note)), row.shown) << row.name;
    }
  }
  // -1000, 1000, 250, -500: a mean of -62.5, shown to the nearest.
  EXPECT_EQ(screen_->offsetText->Text(), "Offset time: -63ms");
  EXPECT_FLOAT_EQ(screen_->offsetTimeSlider->Value(), 0) << "a tap never moves the slider";
}

TEST_F(MusicDelayScreenTest, TheMeanGoesIntoTheSliderToTheNearestMillisecondAndIsSaved) {
  OpenLoaded();
  screen_->StartChecking();
  // Applying without any tap must give 0 and not divide by an empty count.
  screen_->ApplyOffsetTimeToSlider();
  EXPECT_FLOAT_EQ(screen_->offsetTimeSlider->Value(), 0) << "no tap: a mean of 0";
  // The taps are 42.4 and 42.8 ms late, a mean of 42.6. Cutting off the fraction would give 42, so
  // 43 shows that the mean is rounded.
  TapAt(2 + 0.0424f);
  TapAt(3 + 0.0428f);
  EXPECT_EQ(screen_->offsetText->Text(), "Offset time: 43ms") << "the mean to the nearest, as the slider takes it";
  screen_->ApplyOffsetTimeToSlider();
  EXPECT_NEAR(screen_->offsetTimeSlider->Value(), 43, 1e-3f) << "42.6 to the nearest";
  EXPECT_EQ(screen_->currentOffsetTimeSliderText->Text(), "43ms");
  screen_->SaveOffsetTime();
  EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay(""), 43);
  EXPECT_TRUE(screen_->GetGameObject()->ActiveSelf()) << "saving does not close the screen";
  EXPECT_EQ(Toasts(), 1u);
}

TEST_F(MusicDelayScreenTest, AStoredDelayBeyondTheBoundOpensTheSliderAtTheBound) {
  EditedOutput bluetooth("bluetooth");
  // Stored before the screen opens, because the slider takes its value from the store on opening.
  SettingController::SetTimeNoteDelay(1500, "bluetooth");
  OpenLoaded();
  EXPECT_FLOAT_EQ(screen_->offsetTimeSlider->Value(), 1000);
  EXPECT_EQ(screen_->currentOffsetTimeSliderText->Text(), "1000ms");
  EXPECT_FLOAT_EQ(screen_->offsetTime, 1000);
}

TEST_F(MusicDelayScreenTest, NotesFallToReachTheLineAtTheirTimePlusTheOffsetAndTheSliderMovesThemAtOnce) {
  OpenLoaded({{5, 0}});
  screen_->StartChecking();
  MusicNoteUI* note = screen_->notes[0].Get();
  // The fall for a note at 5 s starts at 1.667 s, so at 1 s it still waits at the top.
  fake_->time = 1.0f;
  Step();
  EXPECT_FLOAT_EQ(note->GetTransform()->LocalPosition().y, 500) << "not falling before 5 - 3.33 s";
  fake_->time = 2.0f;
  Step(6);
  EXPECT_LT(note->GetTransform()->LocalPosition().y, 500);
  const float x = note->GetTransform()->LocalPosition().x;
  // No step follows, so the slider's own change must move the note. At 2 s with 200 ms added the
  // height is 150 * 3.2 = 480, and x stays because the offset delays only the fall.
  screen_->offsetTimeSlider->SetValue(200);
  EXPECT_FLOAT_EQ(note->GetTransform()->LocalPosition().y, 150 * (5 + 0.2f - 2));
  EXPECT_FLOAT_EQ(note->GetTransform()->LocalPosition().x, x);
  TapAt(5.0f);
  // Read after the tap, so the comparison below covers just the frames in which a touched note
  // must not move.
  const float touchedAt = note->GetTransform()->LocalPosition().y;
  Step(3);
  EXPECT_FLOAT_EQ(note->GetTransform()->LocalPosition().y, touchedAt) << "a touched note stays";
}

TEST_F(MusicDelayScreenTest, TheTimelineScrollsByFrameTimeAndStopsOneSecondBeforeTheEnd) {
  OpenLoaded();
  screen_->StartChecking();
  const float before = screen_->listNoteContainer->AnchoredPosition().x;
  Step(10);
  EXPECT_NEAR(screen_->listNoteContainer->AnchoredPosition().x, before - 150 * 10 * kFrame, 1);
  // The song lasts 20 s, so 19.01 s is just past the point one second before its end.
  fake_->time = 19.01f;
  Step();
  EXPECT_EQ(screen_->state, State::PAUSE);
  EXPECT_TRUE(screen_->btnSave->ActiveSelf());
  EXPECT_FALSE(screen_->btnTouch->ActiveSelf());
  EXPECT_TRUE(screen_->listNoteScrollRect->Horizontal());
  // 5 s is exactly on note C, so only the paused state can keep this tap from matching.
  TapAt(5);
  EXPECT_TRUE(screen_->tapDeviations.empty()) << "no taps after the end";
}

TEST_F(MusicDelayScreenTest, ReopeningReplaysFromTheStartWithNoDeviations) {
  OpenLoaded();
  screen_->StartChecking();
  TapAt(2.1f);
  // These frames move the timeline, so the reset checked below has something to undo.
  Step(5);
  screen_->OnClose();
  EXPECT_FALSE(screen_->GetGameObject()->ActiveSelf());
  // No step follows: the reset has to happen in the activation itself, before a frame could show
  // the old run.
  screen_->GetGameObject()->SetActive(true);
  EXPECT_EQ(screen_->state, State::PREPARING);
  EXPECT_TRUE(screen_->tapDeviations.empty());
  EXPECT_EQ(screen_->offsetText->Text(), "Offset time: 0ms");
  EXPECT_FALSE(screen_->notes[0]->isTouched);
  EXPECT_EQ(NoteText(0), "");
  EXPECT_FLOAT_EQ(screen_->notes[3]->GetTransform()->LocalPosition().y, 500);
  EXPECT_FLOAT_EQ(screen_->listNoteContainer->AnchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(fake_->time, 0);
  EXPECT_FALSE(fake_->playing);
  EXPECT_TRUE(screen_->btnStart->ActiveSelf());
  EXPECT_FALSE(screen_->btnSave->ActiveSelf());
  EXPECT_FALSE(screen_->btnTouch->ActiveSelf());
}

TEST_F(MusicDelayScreenTest, WithoutTheSongOrItsAudioTheScreenStaysUnloadedButSavesTheSlider) {
  // The first row has no song in the catalogue, the second has the song but its audio fails to
  // load. Both must end in the same unloaded state.
  for (const bool songMissing : {true, false}) {
    SCOPED_TRACE(songMissing);
    if (songMissing) level_->listSongAll.clear();
    fake_->failLoad = !songMissing;
    // Toasts from the previous row may still be on show, so the check below uses the difference.
    const size_t toastsBefore = Toasts();
    OpenLoaded();
    EXPECT_FALSE(screen_->isLoaded);
    EXPECT_EQ(Toasts() - toastsBefore, 1u) << "one failure toast";
    EXPECT_FALSE(screen_->btnStart->ActiveSelf());
    // Starting must do nothing while no song is loaded.
    screen_->StartChecking();
    EXPECT_EQ(screen_->state, State::PREPARING);
    EXPECT_FALSE(fake_->playing);
    // A dragged slider value loses its fraction, 35.7 becoming 35, unlike the measured mean, which
    // is rounded. The saved value must equal the text shown.
    screen_->offsetTimeSlider->SetValue(35.7f);
    EXPECT_EQ(screen_->currentOffsetTimeSliderText->Text(), "35ms");
    screen_->SaveOffsetTime();
    EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay(""), 35);
    // A fresh screen for the next row.
    engine::DestroyImmediate(screen_->GetGameObject());
    // The first row emptied the catalogue, so the song goes back in before the next screen is
    // placed.
    level_->listSongAll = {TutorialSong()};
    screen_ = PlaceCalibrationScreen<Screen>(kMusicDelayScreenPath);
  }
}

TEST_F(MusicDelayScreenTest, ClosedBeforeTheAudioLoadedTheScreenLoadsItOnItsNextShowing) {
  // Eight seconds of silence in a real clip, loaded by the screen's own player, so that loading
  // takes several steps and can be interrupted.
  auto silence = engine::AudioClip::Create("silence", 1, 8000, std::vector<float>(8000 * 8, 0));
  UseSong({{2, 0}}, silence.get());
  screen_->GetGameObject()->SetActive(true);
  Step();  // created: the load waits for a fixed step
  ASSERT_FALSE(screen_->isLoaded);
  screen_->OnClose();
  Step(5);
  screen_->GetGameObject()->SetActive(true);
  // The number of steps a load takes is not fixed, so this waits up to ten. A single note and no
  // toast afterwards show that the timeline was built once and that closing early is not reported
  // as a failure.
  for (int i = 0; i < 10 && !screen_->isLoaded; ++i) Step();
  EXPECT_TRUE(screen_->isLoaded);
  EXPECT_EQ(screen_->notes.size(), 1u);
  EXPECT_EQ(Toasts(), 0u);
}

// The real song player on the virtual audio device with jittery callbacks: the music is a ramp, so the
// sample the device plays tells the clip time heard.
class MusicDelayAudioTest : public MusicDelayScreenTest {
 protected:
  static constexpr int kRate = 48000;

  MusicDelayAudioTest() {
    engine::VirtualAudioDevice::Config config;
    config.capture = true;
    config.jitterSeconds = 0.004;
    // A fixed seed gives the same jitter in each run.
    config.seed = 7;
    device_ = &engine::AudioSystem::Current().UseVirtualDevice(config);
    // Twelve seconds of music outlast the last note at 7 s and the tap after it.
    music_ = engine::testing::RampClip("ramp", kRate, 12 * kRate);
  }

  // The clip time being heard now; none in silence.
  std::optional<double> HeardClipTime() const {
    // The device counts samples from its own start, so the start of the capture is subtracted to
    // get an index into the captured data.
    const auto index = static_cast<int64_t>(std::floor(device_->HeardSample())) - device_->CaptureStart();
    const std::vector<float>& captured = device_->Captured();
    // The capture interleaves two channels, so frame n lies at 2n and 2n + 1. Both must be inside
    // the buffer, and a position before the capture has no answer.
    if (index < 0 || 2 * index + 1 >= static_cast<int64_t>(captured.size())) return std::nullopt;
    const float sample = captured[static_cast<size_t>(2 * index)];
    // The ramp plays as positive samples, so zero or less means that no music is sounding.
    if (sample <= 0) return std::nullopt;
    // The sample gives the frame number in the clip, and the rate turns it into seconds: frame
    // 96000 is 2 s.
    return engine::testing::RampFrame(sample) / kRate;
  }

  engine::VirtualAudioDevice* device_ = nullptr;
  std::unique_ptr<engine::AudioClip> music_;
};

TEST_F(MusicDelayAudioTest, TapsWhereTheDeviceSoundsEachNotePlusDShowTheMeanD) {
  const std::vector<float> starts = {2, 3, 4, 5, 6, 7};
  std::vector<ChartNote> notes;
  for (float start : starts) notes.push_back({start, 0});
  UseSong(notes, music_.get());
  screen_->GetGameObject()->SetActive(true);
  for (int i = 0; i < 30 && !screen_->isLoaded; ++i) Step();
  ASSERT_TRUE(screen_->isLoaded);
  // The clip time is read from the sample's height, so a lower volume would make the music seem
  // earlier than it is.
  screen_->musicPlayer->instrumentalSource->SetVolume(1);
  screen_->StartChecking();
  const double d = 0.0376;
  size_t next = 0;
  // 9000 steps of 1 ms cover 9 s, enough for the last tap at about 7.04 s, and end the loop if the
  // music never sounds.
  for (int frame = 0; frame < 9000 && next < starts.size(); ++frame) {
    Step(1, 0.001);
    const std::optional<double> heard = HeardClipTime();
    // Taps on the first step at which the note plus d has been heard, so the step length adds only
    // about a millisecond of lateness.
    if (heard && *heard >= starts[next] + d) {
      screen_->HandleTouchInput();
      ++next;
    }
  }
  ASSERT_EQ(screen_->tapDeviations.size(), starts.size());
  EXPECT_NEAR(screen_->MeanDeviation(), d * 1000, 1);
  const std::string shown = screen_->offsetText->Text();
  // The prefix is checked first because the number is cut out by position. Index 12 is the space
  // after the colon, which stoi skips, and it stops at "ms".
  ASSERT_EQ(shown.rfind("Offset time: ", 0), 0u) << shown;
  // 37.6 ms has a floor of 37, so 36 to 38 pass. That leaves room for the rounding of the mean and
  // for the step length.
  EXPECT_LE(std::abs(std::stoi(shown.substr(12)) - std::floor(d * 1000)), 1) << shown;
}

}  // namespace
}  // namespace tapline::testing
