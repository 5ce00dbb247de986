// Customise's character slots as a player opens them by taps, with the strip up, at 540 × 960 and 1280 × 720:
// whichever character is picked, owned or locked, its live figure (or its icon) stands in the band between
// the list and the tabs, whole, and the name over it is drawn clear of it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_text.h"
#include "game/menus/home/character_resource_collection_controller.h"
#include "game/menus/home/character_select_cell.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"

namespace tapline::testing {
namespace {

class CustomisePreviewTest : public MenuTapTest {};

TEST_F(CustomisePreviewTest, ThePickedCharacterStandsWholeUnderItsName) {
  struct Slot {
    const char* tab;
    const char* list;
  };
  const Slot slots[] = {
      {"TabPlayer", "PlayerSelect"}, {"TabCompanion", "CompanionSelect"}, {"TabOpponent", "OpponentSelect"}};
  for (const Ratio& ratio : {Ratio{"window_540x960", 540, 960}, Ratio{"r16x9", 1280, 720}}) {
    UseRatio(ratio);
    TapIntoModeSelect();
    ASSERT_TRUE(Tap("BtnCustomise"));
    Step(5);
    for (const Slot& slot : slots) {
      ASSERT_TRUE(Tap(slot.tab)) << slot.tab;
      Step(10);
      auto* list = engine::GameObject::Find(slot.list)->GetComponent<CharacterResourceCollectionController>();
      ASSERT_NE(list, nullptr) << slot.list;
      const engine::Rect tabs = engine::testing::WholeScreenRect(*engine::GameObject::Find("Tabs"));
      const engine::Rect listTop = engine::testing::WholeScreenRect(*list->scroller->GetGameObject());
      for (bool locked : {false, true}) {
        CharacterSelectCell* pick = nullptr;
        for (CharacterSelectCell* cell :
             list->GetGameObject()->GetComponentsInChildren<CharacterSelectCell>())
          if (!pick && cell->GetGameObject()->ActiveInHierarchy() && cell->isLock == locked &&
              Reachable(cell->GetGameObject()))
            pick = cell;
        if (!pick) continue;  // a slot with no locked character in view
        const std::string what = std::string(ratio.name) + " " + slot.tab +
                                 (locked ? " locked " : " owned ") + pick->characterModel;
        SCOPED_TRACE(what);
        ASSERT_TRUE(Tap(pick->GetGameObject()));
        StepUntil([&] { return list->previewObject || list->gCharacterAvatar->ActiveInHierarchy(); }, 2);
        Step(40);  // the figure's hop into place
        engine::testing::CaptureFrame(
            *world_, "customise_preview",
            std::string(ratio.name) + "_" + slot.tab + (locked ? "_locked" : "_owned"));
        std::optional<engine::Rect> figure;
        if (list->gCharacterAvatar->ActiveInHierarchy())
          figure = engine::testing::WholeScreenRect(*list->gCharacterAvatar);
        else if (engine::GameObject* shown = list->previewObject.Get())
          figure = engine::testing::DrawnArea(*shown, *engine::Camera::Main());
        ASSERT_TRUE(figure) << "the figure or its icon shows";
        EXPECT_LE(figure->YMax(), tabs.y + 1) << "the figure's head stands under the tabs";
        EXPECT_GE(figure->y, listTop.YMax() - 1) << "its feet stand above the list";
        for (const auto& [label, ink] : engine::testing::LabelInk(*list->tName->GetGameObject()))
          EXPECT_FALSE(ink.Overlaps(*figure)) << label << " is drawn over the figure";
      }
    }
  }
}

}  // namespace
}  // namespace tapline::testing
