// What the start describes of the registered component types before Home's first frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_over_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/note_sprite_list.h"
#include "game/gameplay/notes/player_health2.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/menus/home/home_controller.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {
namespace {

class StartUpTypesTest : public MenuTapTest {};

// The state checked belongs to the whole process, so the types are looked at before Home opens,
// again after its first frame, and only then is one of them described on purpose.
TEST_F(StartUpTypesTest, HomesFirstFrameLeavesTheTypesOfPlayUndescribed) {
  const std::vector<std::pair<std::string, const engine::ComponentType*>> play = {
      {"GameController", &engine::ComponentType::Of<GameController>()},
      {"MusicController", &engine::ComponentType::Of<MusicController>()},
      {"NoteSpriteList", &engine::ComponentType::Of<NoteSpriteList>()},
      {"TapAreaController", &engine::ComponentType::Of<TapAreaController>()},
      {"HealthBar", &engine::ComponentType::Of<HealthBar>()},
      {"PlayerHealth2", &engine::ComponentType::Of<PlayerHealth2>()},
      {"GameOverController", &engine::ComponentType::Of<GameOverController>()},
  };
  // A type described earlier in the process says nothing about Home, so the test is skipped here
  // instead of failing further down.
  for (const auto& [name, type] : play)
    if (type->Described()) GTEST_SKIP() << name << " was described by an earlier test of this process";

  UseRatio({"9:16", 540, 960});
  OpenHomeOfStart(3, 1);
  ASSERT_NE(engine::FindObjectOfType<HomeController>(), nullptr);
  for (const auto& [name, type] : play) {
    // Find must give the very pointer that Of gave above; the check after it then also shows that
    // a lookup by name does not describe the type.
    EXPECT_EQ(engine::ComponentType::Find(name), type) << name << " is known by name all the same";
    EXPECT_FALSE(type->Described()) << name << " described before any song is played";
  }

  // The song's scene, reading its data, is the first to look.
  const engine::ComponentType& game = *play.front().second;
  // Looking up a field is what describes the type, so this must stay after the loop: asked
  // earlier, it would make the GameController check above fail.
  EXPECT_NE(game.FindField("musicController"), nullptr);
  EXPECT_TRUE(game.Described());
}

}  // namespace
}  // namespace tapline::testing
