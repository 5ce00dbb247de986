// Home's first frame of a start, under the daily bonus that opens whole over it: its English texts come
// from the known faces without fontconfig, each text is laid out once (a best fit: the few sizes it tries),
// and each picture it shows is decoded and uploaded once.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/font/font_catalog.h"
#include "engine/font/font_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_text.h"
#include "game/menus/home/login_bonus_popup.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/screen_shape.h"

namespace tapline {
namespace {

class HomeFirstFrameTest : public testing::MenuTapTest,
                           public ::testing::WithParamInterface<testing::ScreenShape> {
 protected:
  HomeFirstFrameTest() {
    PlayerDataStore::IsLoginBonusShown = false;
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
  }
};

TEST_P(HomeFirstFrameTest, ItsTextsAskNoFontconfigAndAreLaidOutOnceItsPicturesDecodedOnce) {
  if (engine::FontCatalog::KnownFaces().empty()) GTEST_SKIP() << "no known face is installed here";
  engine::FontSystem& fonts = world_->Service<engine::FontSystem>();
  engine::Renderer& renderer = world_->Service<engine::Renderer>();
  Open(SceneController::SCENE_HOME);
  const size_t layoutsBefore = fonts.LayoutsMade();
  const engine::DeviceWork before = renderer.DeviceWorkDone();
  Step();
  auto* popup = engine::FindObjectOfType<LoginBonusPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->GetGameObject()->ActiveInHierarchy()) << "the daily bonus opens on the first frame";

  EXPECT_EQ(fonts.FontconfigAsks(), 0u);
  // A line's best fit tries the largest size, the size its overflow points to and one over that.
  size_t shown = 0, allowed = 0;
  for (engine::UiText* text : engine::FindObjectsOfType<engine::UiText>()) {
    if (text->Text().empty() || !text->GetGameObject()->ActiveInHierarchy()) continue;
    ++shown;
    allowed += text->BestFit() ? 3 : 1;
  }
  EXPECT_GE(shown, 10u) << "Home's and the popup's texts";
  EXPECT_LE(fonts.LayoutsMade() - layoutsBefore, allowed);

  const engine::DeviceWork first = renderer.DeviceWorkDone();
  EXPECT_GT(first.picturesMade, before.picturesMade);
  EXPECT_EQ(first.uploads - before.uploads, first.picturesMade - before.picturesMade)
      << "a picture was decoded and uploaded more than once";
  engine::testing::CaptureFrame(*world_, "home_first_frame", GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HomeFirstFrameTest,
                         ::testing::Values(testing::ScreenShape{"portrait_9x16", 540, 960},
                                           testing::ScreenShape{"landscape_16x9", 960, 540}),
                         testing::ShapeName);

}  // namespace
}  // namespace tapline
