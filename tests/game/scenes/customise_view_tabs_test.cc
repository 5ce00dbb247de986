#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/cosmetics/character_gif_data.h"
#include "game/menus/home/character_select.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/menus/maker/custom_character_list_controller.h"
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
      if (open == tab) {
        EXPECT_GT(Coloured(frame, line), 10) << "the underline is drawn";
      }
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

// The view's preview areas are world objects outside the canvas: each must show only while its own list
// is open, never behind another tab's list.
TEST_P(CustomiseViewTabsTest, APreviewShowsOnlyWhileItsOwnListIsOpen) {
  ASSERT_NO_FATAL_FAILURE(OpenView());
  SelectCharacterViewUI& view = *ModeSelectController::ins->selectCharacterViewUI;
  const std::pair<const char*, CharacterSelect*> owners[] = {{"TabPlayer", view.listDorvins.Get()},
                                                             {"TabCompanion", view.listSelkas.Get()},
                                                             {"TabOpponent", view.listOpponents.Get()},
                                                             {"TabCustom", view.listCustomCharacter.Get()},
                                                             {"TabMaps", view.listMaps.Get()}};
  const auto expectOnlyPreviewOf = [&](const std::string& open) {
    for (const auto& [tab, list] : owners) {
      SCOPED_TRACE(std::string(tab) + "'s preview with " + open + " open");
      ASSERT_TRUE(list && list->tCharacterShow);
      if (open != tab) {
        EXPECT_FALSE(list->tCharacterShow->GetGameObject()->ActiveInHierarchy());
      }
    }
  };
  Render("player_preview");
  ASSERT_TRUE(view.listDorvins->previewObject) << "the player's live character";
  EXPECT_TRUE(view.listDorvins->tCharacterShow->GetGameObject()->ActiveInHierarchy());
  expectOnlyPreviewOf("TabPlayer");
  for (const char* tab : {"TabCustom", "TabCompanion", "TabPlayer", "TabMaps", "TabOpponent", "TabSongs"}) {
    ASSERT_TRUE(engine::testing::Tap(*world_, tab)) << tab;
    Step(20);
    Render(std::string(tab) + "_preview");
    expectOnlyPreviewOf(tab);
  }
  ASSERT_TRUE(engine::testing::Tap(*world_, "TabPlayer"));
  Step(20);
  EXPECT_TRUE(view.listDorvins->tCharacterShow->GetGameObject()->ActiveInHierarchy()) << "back on its tab";
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnBack"));
  Step(5);
  expectOnlyPreviewOf("none: the view is closed");
}

// The player slot is shared by the player list and the made characters' list, so a character in use
// that one of them does not list is normal; only an id that names no character at all is a fault.
class CharacterListsStartTest : public CustomiseViewTabsTest {
 protected:
  // The error lines of a start with one made character saved and `inUse` (null: nothing stored) in use,
  // through the player list, the made list and back.
  std::vector<std::string> ErrorsOfAStartWith(const char* inUse) {
    CharacterGifData saved;
    saved.id = "tin-lantern";
    EXPECT_TRUE(saved.Save());
    engine::PlayerPrefs::SetString(CustomCharacterListController::kSavedKey, saved.id);
    if (inUse)
      engine::PlayerPrefs::SetString(std::string(CharacterSelect::CHARACTER_SELECT_ID_DV) + "InUseCharacter",
                                     inUse);
    engine::LogCapture log;
    OpenView();
    for (const char* tab : {"TabCustom", "TabPlayer"}) {
      EXPECT_TRUE(engine::testing::Tap(*world_, tab)) << tab;
      Step(60);
    }
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
      if (line.level >= engine::LogLevel::kError) errors.push_back(line.message);
    return errors;
  }
};

TEST_P(CharacterListsStartTest, TheDefaultCharacterInUseLogsNoError) {
  EXPECT_EQ(ErrorsOfAStartWith(nullptr), std::vector<std::string>{});
}

TEST_P(CharacterListsStartTest, AMadeCharacterInUseLogsNoError) {
  EXPECT_EQ(ErrorsOfAStartWith("tin-lantern"), std::vector<std::string>{});
}

TEST_P(CharacterListsStartTest, AnInUseIdThatNamesNoCharacterIsAnError) {
  const std::vector<std::string> errors = ErrorsOfAStartWith("long-gone");
  ASSERT_FALSE(errors.empty());
  for (const std::string& error : errors) EXPECT_NE(error.find("long-gone"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Shapes, CharacterListsStartTest, testing::PortraitAndLandscape(),
                         testing::ShapeName);
INSTANTIATE_TEST_SUITE_P(Shapes, CustomiseViewTabsTest, testing::PortraitAndLandscape(), testing::ShapeName);

}  // namespace
}  // namespace tapline
