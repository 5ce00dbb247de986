// A delay stored by either calibration screen for the Bluetooth output moves the notes of the next song
// played over Bluetooth: a note of chart time s reaches the perfect line at s + the fixed delays + d.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "game/menus/home/setting_adjust_latency_audio_controller.h"
#include "game/menus/home/setting_music_delay_controller.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/menus/home/calibration_test_support.h"

namespace tapline::testing {
namespace {

constexpr float kDelays = 0.225f;  // DELAY_TIME_CUSTOM_DEFAULT + DELAY_TIME_PLAY_MUSIC

class CalibratedDelayPlayTest : public GameplayTest {
 protected:
  CalibratedDelayPlayTest() {
    engine::AudioClip::RegisterResourceLoader();
    auto output = std::make_unique<engine::DesktopAudioOutput>();
    output->SetKind(engine::AudioOutputKind::BluetoothA2dp);
    engine::AudioOutput::Use(std::move(output));
  }
  ~CalibratedDelayPlayTest() override { engine::AudioOutput::Use(nullptr); }

  // Plays a one-note song and returns the song time at which the note crossed the perfect line.
  float CrossingOfANoteAt(float seconds) {
    StartSong(SectionChart({{seconds, 0}}), 6);
    StepUntilMusicPlays();
    float lastY = 0;
    float lastTime = -1;
    for (int frame = 0; frame < 400; ++frame) {
      Step();
      const float now = SongTime();
      for (BoxBase* note : InUseNotes()) {
        const float y = note->boxPosition.y;
        if (lastTime >= 0 && lastY > kPerfectY && y <= kPerfectY)
          return lastTime + (lastY - kPerfectY) / (lastY - y) * (now - lastTime);
        lastY = y;
        lastTime = now;
      }
    }
    return -1;
  }

  EditedOutput output_{"bluetooth"};
};

TEST_F(CalibratedDelayPlayTest, TheLatencyScreensDoneDelaysTheNotes) {
  auto* screen = PlaceCalibrationScreen<SettingAdjustLatencyAudioController>(kLatencyScreenPath);
  screen->GetGameObject()->SetActive(true);
  screen->OnClickButtonResetOffsetTime();  // 400
  for (int i = 0; i < 26; ++i) screen->DecreaseOffsetTime();
  screen->OnClickButtonDone();
  ASSERT_FLOAT_EQ(SettingController::GetTimeNoteDelay("bluetooth"), 140);
  EXPECT_NEAR(CrossingOfANoteAt(1.5f), 1.5f + kDelays + 0.140f, kFrame);
  EXPECT_FLOAT_EQ(controller_->noteTimeDelay, 140);
}

TEST_F(CalibratedDelayPlayTest, TheMusicDelayScreensSaveDelaysTheNotes) {
  auto* screen = PlaceCalibrationScreen<SettingMusicDelayController>(kMusicDelayScreenPath);
  screen->GetGameObject()->SetActive(true);
  screen->offsetTimeSlider->SetValue(-60.4f);
  screen->SaveOffsetTime();
  ASSERT_FLOAT_EQ(SettingController::GetTimeNoteDelay("bluetooth"), -61);
  screen->GetGameObject()->SetActive(false);
  EXPECT_NEAR(CrossingOfANoteAt(2.0f), 2.0f + kDelays - 0.061f, kFrame);
}

}  // namespace
}  // namespace tapline::testing
