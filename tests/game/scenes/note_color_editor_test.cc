#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/notes/color_picker.h"
#include "game/menus/browse/notes/note_color_editor_opener.h"
#include "game/menus/home/home_controller.h"
#include "game/scenes/note_theme_content.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"

namespace tapline {
namespace {

using engine::Color;

// Lane colours typed into the editor as whole numbers.
constexpr std::array<std::array<int, 3>, 4> kTyped = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}}};

// From Home to the free-play screen at 9:16 with a note theme in use, then into its colour editor.
class NoteColorEditorTest : public testing::SceneSwitchTest {
 protected:
  NoteColorEditorTest() {
    engine::PlayerPrefs::DeleteAll();
    FreePlayController::listSelections().clear();
    engine::Screen::SetResolution(360, 640);
  }

  static void Click(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->onClick.Invoke();
  }
  void OpenFreePlay() {
    Open(SceneController::SCENE_HOME);
    auto* home = engine::FindObjectOfType<HomeController>();
    for (int i = 0; i < 60 && home && !home->IsNextSceneLoading(); ++i) Step();
    Click("BtnStart");
    ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 10), 0);
    Click("BtnFreePlay");
    Step(30);  // the loading overlay has gone
  }
  // Opens the editor by its button and types every lane's colour into slot 2.
  ColorPicker* EditLanesInSlotTwo() {
    engine::GameObject* button = engine::GameObject::Find("BtnNoteColors");
    if (!button || !button->ActiveInHierarchy()) return nullptr;
    Click("BtnNoteColors");
    Step(2);
    auto* picker = engine::FindObjectOfType<ColorPicker>();
    if (!picker || !picker->container->ActiveSelf()) return nullptr;
    Click("BtnSlot3");
    for (int lane = 0; lane < 4; ++lane) {
      Click(("BtnNote" + std::to_string(lane)).c_str());
      const auto& rgb = kTyped[static_cast<size_t>(lane)];
      picker->rValueText->SetText(std::to_string(rgb[0]));
      picker->gValueText->SetText(std::to_string(rgb[1]));
      picker->bValueText->SetText(std::to_string(rgb[2]));
    }
    return picker;
  }
  static Color Typed(int lane) {
    const auto& rgb = kTyped[static_cast<size_t>(lane)];
    return {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1};
  }
};

TEST_F(NoteColorEditorTest, WithTheDefaultThemeThereIsNoEditorButton) {
  OpenFreePlay();
  auto* opener = engine::FindObjectOfType<NoteColorEditorOpener>();
  ASSERT_NE(opener, nullptr);
  EXPECT_FALSE(opener->button->ActiveSelf());
}

// The editor as the player sees it: four lane icons in their typed colours, slot 2 green.
TEST_F(NoteColorEditorTest, TheEditorDrawsFourTintedLanesWithSlotTwoGreen) {
  engine::PlayerPrefs::SetString("NOTE-InUseCharacter", kGlowArrowsTheme);
  OpenFreePlay();
  ColorPicker* picker = EditLanesInSlotTwo();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(PlayerDataStore::GetNoteColorSlot(kGlowArrowsTheme), 2);
  engine::Canvas::ForceUpdateCanvases();
  Step();
  const engine::Image frame = engine::testing::CaptureFrame(*world_, "note_color_editor", "portrait_9x16");

  for (int lane = 0; lane < 4; ++lane) {
    SCOPED_TRACE(lane);
    const engine::UiImage& icon = *picker->listNotesIcon[static_cast<size_t>(lane)];
    ASSERT_NE(icon.GetSprite(), nullptr) << "the theme's note sprite";
    EXPECT_EQ(icon.GetColor(), Typed(lane));
    const auto& rgb = kTyped[static_cast<size_t>(lane)];
    // Lit pixels whose channels follow the typed colour: strong where it is 255, dark where it is 0.
    const int tinted = engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*icon.GetGameObject()),
                                                 [&rgb](const uint8_t* p) {
                                                   for (int c = 0; c < 3; ++c)
                                                     if ((rgb[c] == 255) != (p[c] > 120)) return false;
                                                   return true;
                                                 });
    EXPECT_GT(tinted, 30);
  }
  const int green =
      engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*picker->imgSlot3->GetGameObject()),
                                [](const uint8_t* p) { return p[1] > 200 && p[0] < 60 && p[2] < 60; });
  EXPECT_GT(green, 200) << "slot 2 is tinted green";
  const int greenElsewhere =
      engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*picker->imgSlot1->GetGameObject()),
                                [](const uint8_t* p) { return p[1] > 200 && p[0] < 60 && p[2] < 60; });
  EXPECT_EQ(greenElsewhere, 0);
}

// The colours typed into the editor tint the lanes of the next play: the notes and the tap area.
TEST_F(NoteColorEditorTest, EditorColoursTintTheLanesOfTheNextPlay) {
  engine::PlayerPrefs::SetString("NOTE-InUseCharacter", kGlowArrowsTheme);
  OpenFreePlay();
  ColorPicker* picker = EditLanesInSlotTwo();
  ASSERT_NE(picker, nullptr);
  Click("BtnClose");
  PlayFirstFreePlaySong();
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 120), 0);
  GameController* game = GameController::THIS.Get();
  for (int frame = 0; game && !game->IsLevelLoaded() && frame < 240; ++frame) Step();
  ASSERT_TRUE(game && game->IsLevelLoaded());

  const BoxBase* note = game->boxSquarePrefab->GetComponent<BoxBase>();
  ASSERT_NE(note, nullptr);
  const TapAreaController* tapArea = game->tTapArea->GetGameObject()->GetComponent<TapAreaController>();
  ASSERT_NE(tapArea, nullptr);
  ASSERT_GE(note->customColors.size(), 4u);
  ASSERT_GE(tapArea->sNotesLayer1.size(), 4u);
  for (int lane = 0; lane < 4; ++lane) {
    SCOPED_TRACE(lane);
    EXPECT_EQ(note->customColors[static_cast<size_t>(lane)], Typed(lane));
    const Color receptor = tapArea->sNotesLayer1[static_cast<size_t>(lane)]->GetColor();
    EXPECT_EQ(Color(receptor.r, receptor.g, receptor.b, 1), Typed(lane));
  }
}

}  // namespace
}  // namespace tapline
