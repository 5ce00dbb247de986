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
#include "game/menus/browse/notes/color_picker.h"
#include "game/scenes/note_theme_content.h"
#include "game/storage/player_data_store.h"
#include "tests/game/menus/browse/skin_lists_fixture.h"
#include "tests/support/frame_capture.h"

namespace tapline {
namespace {

using engine::Color;

// Lane colours typed into the editor as whole numbers.
constexpr std::array<std::array<int, 3>, 4> kTyped = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}}};

// From Home through Customise to the note skin list at 9:16 with a note theme owned and in use, whose
// cell, clicked when first built, opens the colour editor on it.
class NoteColorEditorTest : public testing::CustomiseTest {
 protected:
  NoteColorEditorTest() {
    PlayerDataStore::SetCharacterUnlocked("NOTE-", kGlowArrowsTheme, 1);
    engine::PlayerPrefs::SetString("NOTE-InUseCharacter", kGlowArrowsTheme);
  }

  ::testing::AssertionResult TapPicker(const ColorPicker& picker, const std::string& path) {
    const ::testing::AssertionResult tapped = engine::testing::Tap(*world_, *picker.container.Get(), path);
    Step();
    return tapped;
  }
  // Opens the note list and types every lane's colour into slot 2.
  ColorPicker* EditLanesInSlotTwo() {
    OpenCustomise();
    ListNoteSelect* notes = OpenNotes();
    if (!notes) return nullptr;
    Step(10);
    ColorPicker* picker = notes->colorPicker.Get();
    if (!picker || !picker->container->ActiveInHierarchy()) return nullptr;
    EXPECT_TRUE(TapPicker(*picker, "BtnSlot3"));
    for (int lane = 0; lane < 4; ++lane) {
      EXPECT_TRUE(TapPicker(*picker, "BtnNote" + std::to_string(lane)));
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

// The editor as the player sees it: four lane icons in their typed colours, slot 2 green.
TEST_F(NoteColorEditorTest, TheEditorDrawsFourTintedLanesWithSlotTwoGreen) {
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
  ColorPicker* picker = EditLanesInSlotTwo();
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(TapPicker(*picker, "BtnClose"));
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
