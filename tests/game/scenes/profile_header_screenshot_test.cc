// The profile header's popups drawn headless at 9:16 as a player opens them: the name popup with its
// filtered text and the short-name toast, the avatar picker with a chosen avatar framed and a search, and
// the coin dialog. Each frame is kept as "<test temp folder>/profile_screens/<screen>.png"; the labels may
// not overlap or overflow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "game/ranking/profile/player_avatar_item.h"
#include "game/ranking/profile/player_name_popup.h"
#include "game/ranking/profile/select_player_avatar_popup.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

class ProfileHeaderScreenshotTest : public MenuTapTest {
 protected:
  // Set in the constructor, before the test body opens any menu, so that every frame has the same
  // size: 540 by 960 is 9:16.
  ProfileHeaderScreenshotTest() { UseRatio({"9x16", 540, 960}); }

  // Steps once so that the last tap or typing reaches the picture. The frame is captured before
  // the null check, so it is kept even when the root is missing. Label problems are not fatal, so
  // all of a screen's problems are reported under its name.
  void Check(const std::string& screen, engine::GameObject* root) {
    SCOPED_TRACE(screen);
    Step();
    engine::testing::CaptureFrame(*world_, "profile_screens", screen);
    ASSERT_NE(root, nullptr);
    for (const std::string& problem : engine::testing::LabelProblems(*root)) ADD_FAILURE() << problem;
  }
  // The tap gives the field the focus; the text then goes to the shared input state and not to the
  // field directly, so it passes through the field's own filter.
  void TypeInto(engine::InputField& field, const std::string& text) {
    ASSERT_TRUE(engine::testing::Tap(*world_, field.GetGameObject()));
    engine::Input::State().PushText(text);
    Step();
  }
};

TEST_F(ProfileHeaderScreenshotTest, TheNamePopupThePickerAndTheCoinDialog) {
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  Check("header", engine::GameObject::Find("Canvas/SafeArea/PlayerInfo"));

  ASSERT_TRUE(Tap("BtnPlayerName"));
  auto* popup = engine::FindObjectOfType<PlayerNamePopup>();
  ASSERT_NO_FATAL_FAILURE(TypeInto(*popup->nameField, "Dr. Who?"));
  // The full stop and the question mark are filtered out, while the space stays.
  EXPECT_EQ(popup->nameField->Text(), "Dr Who");
  Check("name_popup", popup->GetGameObject());
  // Types nothing; the call is made for its tap, which focuses the field for the Backspace keys
  // below.
  ASSERT_NO_FATAL_FAILURE(TypeInto(*popup->nameField, ""));
  // Takes "Dr Who" from six characters to two, below the four a name needs. Each key is released
  // with a step of its own, so that the next round counts as a new press.
  for (int i = 0; i < 4; ++i) {
    engine::Input::State().PushKeyDown(engine::KeyCode::Backspace);
    Step();
    engine::Input::State().PushKeyUp(engine::KeyCode::Backspace);
    Step();
  }
  ASSERT_TRUE(engine::testing::Tap(*world_, *popup->GetGameObject(), "Box/BtnSave"));
  Check("name_popup_too_short", popup->GetGameObject());
  // A rejected save leaves the popup open, so it has to be closed before the header's avatar
  // button is tapped.
  ASSERT_TRUE(engine::testing::Tap(*world_, *popup->GetGameObject(), "Box/BtnClose"));
  Step(90);  // the toast goes

  ASSERT_TRUE(Tap("BtnAvatar"));
  Step(2);
  auto* picker = SelectPlayerAvatarPopup::ins.Get();
  ASSERT_NE(picker, nullptr);
  std::vector<PlayerAvatarItem*> cells;
  for (PlayerAvatarItem* cell : engine::FindObjectsOfType<PlayerAvatarItem>())
    if (cell->GetGameObject()->ActiveInHierarchy()) cells.push_back(cell);
  ASSERT_FALSE(cells.empty());
  ASSERT_TRUE(Tap(cells.front()->selectButton.Get()));
  // Choosing an avatar closes the picker, so it is opened a second time to show the choice framed.
  ASSERT_TRUE(Tap("BtnAvatar"));
  Step(2);
  Check("avatar_picker", picker->GetGameObject());
  // Searches by the start of the chosen avatar's id; an id shorter than four characters would be
  // used whole.
  ASSERT_NO_FATAL_FAILURE(TypeInto(*picker->searchInputField, cells.front()->id.substr(0, 4)));
  Step(2);
  Check("avatar_picker_search", picker->GetGameObject());
  ASSERT_TRUE(engine::testing::Tap(*world_, *picker->GetGameObject(), "Box/BtnClose"));

  ASSERT_TRUE(Tap("BtnGetMoreCoin"));
  Check("coin_dialog", CommonPopup::ins()->GetGameObject());
}

}  // namespace
}  // namespace tapline::testing
