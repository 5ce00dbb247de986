// The calibration screens placed on a settings panel: hidden until their buttons open them.
#include "game/scenes/latency_calibration_content.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/ui/button.h"
#include "game/menus/home/setting_adjust_latency_audio_controller.h"
#include "game/menus/home/setting_music_delay_controller.h"
#include "game/scenes/scene_widgets.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Places the calibration screens on a bare settings canvas and presses their buttons to see each
// screen open. The fixture registers the audio loader and the calibration content before the test
// body runs, so placing the screens comes after both.
class CalibrationPlacementTest : public engine::testing::WorldTest {
 protected:
  CalibrationPlacementTest() {
    engine::AudioClip::RegisterResourceLoader();
    RegisterLatencyCalibrationContent();
  }
};

TEST_F(CalibrationPlacementTest, EachButtonOpensItsScreenOverThePanel) {
  engine::Canvas* canvas = MakeScreenCanvas("Settings", 0);
  engine::RectTransform* row = MakeRect("CalibrationRow", canvas->GetTransform(), {0, 0.4f}, {1, 0.45f});
  PlaceCalibrationScreens(canvas->GetTransform(), row->GetTransform());
  // The screens are still inactive here, so the search is told to include inactive objects;
  // without that both lookups would come back null.
  auto* latency = canvas->GetGameObject()->GetComponentInChildren<SettingAdjustLatencyAudioController>(true);
  auto* delay = canvas->GetGameObject()->GetComponentInChildren<SettingMusicDelayController>(true);
  ASSERT_NE(latency, nullptr);
  ASSERT_NE(delay, nullptr);
  EXPECT_FALSE(latency->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(delay->GetGameObject()->ActiveSelf());
  // The two buttons sit under the row, so they don't add to the canvas's own children: 1 row + 2
  // screens = 3.
  EXPECT_EQ(canvas->GetTransform()->ChildCount(), 3) << "the row, then the two screens over it";
  row->GetTransform()->Find("BtnLatency")->GetGameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(latency->GetGameObject()->ActiveSelf());
  // No world step runs between the click and this check, so opening the screen must start the
  // calibration within the click itself.
  EXPECT_EQ(latency->state, LatencyCalibrationState::PLAYING);
  row->GetTransform()
      ->Find("BtnMusicDelay")
      ->GetGameObject()
      ->GetComponent<engine::Button>()
      ->onClick.Invoke();
  EXPECT_TRUE(delay->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace tapline
