// A delay stored by either calibration screen for the Bluetooth output moves the notes of the next song
// played over Bluetooth: a note reaches the perfect line d after its beat is heard.
#include <gtest/gtest.h>

#include <cmath>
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

class CalibratedDelayPlayTest : public GameplayTest {
 protected:
  CalibratedDelayPlayTest() {
    engine::AudioClip::RegisterResourceLoader();
    auto output = std::make_unique<engine::DesktopAudioOutput>();
    output->SetKind(engine::AudioOutputKind::BluetoothA2dp);
    engine::AudioOutput::Use(std::move(output));
  }
  ~CalibratedDelayPlayTest() override { engine::AudioOutput::Use(nullptr); }

  // Plays a one-note song whose music pulses on the note's beat; milliseconds from the beat being heard
  // (the device's sound) to the note reaching the perfect line.
  double CrossingAfterTheHeardBeat(float seconds) {
    StartSong(SectionChart({{seconds, 0}}), 6, PulseClip("song", {seconds}, 6));
    const size_t pulse = listener_.Heard().size();
    StepUntilMusicPlays();
    double crossedAt = NAN;
    for (int frame = 0; frame < 400; ++frame) {
      StepHeard();
      for (BoxBase* note : InUseNotes())
        if (const float above = note->GetTransform()->Position().y - kPerfectY; above >= 0)
          crossedAt = engine::Time::State().unscaledTime + above / controller_->boxSpeed;
    }
    if (listener_.Heard().size() <= pulse) return NAN;
    return (crossedAt - listener_.Heard()[pulse]) * 1000;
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
  EXPECT_NEAR(CrossingAfterTheHeardBeat(1.5f), 140, 1);
  EXPECT_FLOAT_EQ(controller_->noteTimeDelay, 140);
}

TEST_F(CalibratedDelayPlayTest, TheMusicDelayScreensSaveDelaysTheNotes) {
  auto* screen = PlaceCalibrationScreen<SettingMusicDelayController>(kMusicDelayScreenPath);
  screen->GetGameObject()->SetActive(true);
  screen->offsetTimeSlider->SetValue(-60.4f);
  screen->SaveOffsetTime();
  ASSERT_FLOAT_EQ(SettingController::GetTimeNoteDelay("bluetooth"), -61);
  screen->GetGameObject()->SetActive(false);
  EXPECT_NEAR(CrossingAfterTheHeardBeat(2.0f), -61, 1);
}

}  // namespace
}  // namespace tapline::testing
