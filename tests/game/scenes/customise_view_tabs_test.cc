#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_view_ui.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/scenes/screen_layout_checks.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

using testing::Coloured;

constexpr const char* kTopRow[] = {"TabPlayer", "TabCompanion", "TabOpponent",
                                   "TabCustom", "TabMaps",      "TabSongs"};

// The customisation view after Customise, drawn at 9:16 and 16:9: the tabs a player taps.
class CustomiseViewTabsTest : public testing::ShapedSceneTest {
 protected:
  CustomiseViewTabsTest() : ShapedSceneTest("customise_tabs") {}

  void OpenView() {
    ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
    Step(2);
    ASSERT_TRUE(engine::testing::Tap(*world_, "BtnCustomise"));
    Step(5);
  }
  static engine::GameObject* UnderlineOf(const std::string& tab) {
    engine::GameObject* header = engine::GameObject::Find(tab);
    if (!header) return nullptr;
    engine::Transform* line = header->GetTransform()->Find("Active");
    return line ? line->GetGameObject() : nullptr;
  }
  // Only `open` of the top row shows its underline, and the frame draws it there alone.
  void ExpectOnlyUnderlined(const std::string& open, const std::string& frameName) {
    const engine::Image frame = Render(frameName);
    for (const char* tab : kTopRow) {
      SCOPED_TRACE(std::string(tab) + " with " + open + " open");
      engine::GameObject* line = UnderlineOf(tab);
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->ActiveInHierarchy(), open == tab);
      if (open == tab) EXPECT_GT(Coloured(frame, line), 10) << "the underline is drawn";
    }
  }
};

TEST_P(CustomiseViewTabsTest, OnlyTheOpenTabShowsItsUnderline) {
  ASSERT_NO_FATAL_FAILURE(OpenView());
  ExpectOnlyUnderlined("TabPlayer", "player");
  for (const char* tab : {"TabMaps", "TabCustom", "TabSongs", "TabCompanion"}) {
    ASSERT_TRUE(engine::testing::Tap(*world_, tab)) << tab;
    Step(5);
    ExpectOnlyUnderlined(tab, tab);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CustomiseViewTabsTest, testing::PortraitAndLandscape(), testing::ShapeName);

}  // namespace
}  // namespace tapline
