#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/font/font_system.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "game/menus/browse/custom/map_select_cell.h"
#include "tests/game/menus/browse/custom_list_fixture.h"
#include "tests/support/frame_capture.h"

namespace tapline {
namespace {

// The stage list as the player sees it at 9:16, drawn offscreen: the stage in use behind the clear top,
// then a locked stage chosen, with its info panel, its three-line label and the FREE button. The frames
// are written to the test's temporary folder.
class CharacterViewScreenshotTest : public testing::CustomListTest {
 protected:
  CharacterViewScreenshotTest() { engine::Screen::SetResolution(360, 640); }

  engine::Image Render(const std::string& name) {
    engine::Canvas::ForceUpdateCanvases();
    Step();
    return engine::testing::CaptureFrame(*world_, "character_view", name);
  }
  // A label with glyphs for every letter and light ink (channels summing above `ink`) inside its rect.
  void ExpectDrawn(const engine::Image& frame, const engine::UiText* label, int ink = 400) {
    ASSERT_NE(label, nullptr);
    SCOPED_TRACE(label->Text());
    EXPECT_FALSE(label->Text().empty());
    const auto& fonts = world_->Service<engine::FontSystem>();
    for (char c : label->Text()) {
      if (c == '\n') continue;
      EXPECT_TRUE(fonts.CanRender(static_cast<unsigned char>(c)));
    }
    EXPECT_GT(engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*label->GetGameObject()),
                                        [ink](const uint8_t* p) { return p[0] + p[1] + p[2] > ink; }),
              10)
        << "no ink in the label";
  }
};

TEST_F(CharacterViewScreenshotTest, TheStageListDrawsItsCellsInfoPanelAndFreeButton) {
  OpenView("Map");
  MapSelect& maps = Maps();
  Step(70);
  Render("default_stage");
  ASSERT_NO_FATAL_FAILURE(Click(maps, "week1_dawn"));
  const engine::Image frame = Render("locked_stage");
  ExpectDrawn(frame, maps.textInfo.Get());
  // Under the lock's shade.
  ExpectDrawn(frame, static_cast<MapSelectCell*>(CellOf(maps, "week1_dawn"))->text.Get(), 250);
  ExpectDrawn(
      frame,
      maps.gButtonUnlockAds->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::UiText>());
  ExpectDrawn(frame, maps.tDescription.Get());
}

}  // namespace
}  // namespace tapline
