// The play HUD's pictures drawn mid-song at 9:16 and 16:9, the game as it ships with character skills
// switched on as its remote config can: the time bar's track and fill and each skill button's face and icon.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/slider.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/music_time_bar.h"
#include "game/gameplay/hud/skill_container_controller.h"
#include "game/gameplay/hud/skill_item_controller.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/game/scenes/screen_layout_checks.h"
#include "tests/support/frame_capture.h"

namespace tapline::testing {
namespace {

using testing::Coloured;
using testing::ExpectOnScreen;
using testing::ScreenRectOf;

class HudPicturesScreenshotTest : public MenuTapTest, public ::testing::WithParamInterface<Ratio> {
 protected:
  ConfigOverride<int> skills_{GameConfig::ENABLE_CHARACTER_SKILL, 1};
};

TEST_P(HudPicturesScreenshotTest, TheTimeBarAndTheSkillButtonsArePictures) {
  UseRatio(GetParam());
  // A returning player who plays Mira, whose two active skills show in the row.
  engine::PlayerPrefs::SetString("InUseCharacter", "mira");
  FreePlayController* freePlay = TapIntoFreePlay();
  ASSERT_NE(freePlay, nullptr);
  GameController* game = PlayRow(*freePlay);
  ASSERT_NE(game, nullptr);
  KeyboardPlayer player(
      *game, [this] { Step(); }, 1.0 / 60.0);
  player.Play(60 * 20);
  const engine::Image shot = engine::testing::CaptureFrame(*world_, "hud_pictures", GetParam().name);

  // The time bar: a gold fill as far as the song has run, in a groove that reads at a glance.
  MusicTimeBar* bar = game->timeBar.Get();
  ASSERT_NE(bar, nullptr);
  engine::GameObject* groove = bar->GetGameObject();
  EXPECT_GE(ScreenRectOf(groove).height, 6.5f);
  engine::GameObject* fill = bar->slider->FillRect()->GetGameObject();
  EXPECT_GT(ScreenRectOf(fill).width, 3 * ScreenRectOf(fill).height) << "20 s of the song run";
  EXPECT_GT(Coloured(shot, fill), ScreenRectOf(fill).width * ScreenRectOf(fill).height / 3)
      << "the gold fill";

  // Each skill button: its framed face and its skill's own picture.
  const auto buttons =
      game->skillContainer->container->GetGameObject()->GetComponentsInChildren<SkillItemController>();
  ASSERT_EQ(buttons.size(), 2u) << "auto play and healing";
  for (SkillItemController* button : buttons) {
    ExpectOnScreen(button->GetGameObject());
    EXPECT_GT(Coloured(shot, button->icon->GetGameObject()), 200) << "a skill's picture";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudPicturesScreenshotTest,
                         ::testing::Values(Ratio{"portrait", 540, 960}, Ratio{"landscape", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapline::testing
