// The menus' buttons answer a tap with the game's click.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "game/audio/audio_manager2.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {
namespace {

// Taps are checked by what is playing at that moment: a button is tapped and the sound effect
// sources still playing the click clip are counted straight afterwards.
class MenuClickSoundTest : public MenuTapTest {
 protected:
  MenuClickSoundTest() { engine::AudioClip::RegisterResourceLoader(); }

  // Not a running total: a click drops out of the count once its source stops, which is why the
  // test steps 90 frames before expecting 0 again.
  static int Clicks() {
    int playing = 0;
    for (const auto& source : AudioManager2::Instance()->audioSourcesSFX)
      if (source.Get() && source->IsPlaying() && source->Clip() && source->Clip()->Name() == "clickText")
        ++playing;
    return playing;
  }
};

TEST_F(MenuClickSoundTest, HomeAndModeSelectButtonsClick) {
  Open(SceneController::SCENE_HOME);
  Step(3);
  StepUntilOverlayGone();
  ASSERT_EQ(Clicks(), 0);
  ASSERT_TRUE(Tap("BtnSettings"));
  EXPECT_EQ(Clicks(), 1) << "the settings button";

  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  Step(90);  // the earlier clicks end
  ASSERT_EQ(Clicks(), 0);
  ASSERT_TRUE(Tap("BtnFreePlay"));
  EXPECT_EQ(Clicks(), 1) << "a mode button";
}

}  // namespace
}  // namespace tapline::testing
