/*
 * Checks the size, orientation, safe area and default frame rate that the static Screen reports,
 * and how often it raises its change events. That state outlives a single test, so the fixture
 * resets it on both sides, which gives 720 by 1280 to begin with. Tests change the screen and read
 * sizes and event counts straight away, with no frame step between.
 */
#include "engine/platform/screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::Reset(); }
  void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, OrientationChangeSwapsSizeAndRaisesEventsOnce) {
  int orientationEvents = 0, resolutionEvents = 0;
  Screen::AddOrientationChanged([&] { ++orientationEvents; });
  Screen::AddResolutionChanged([&] { ++resolutionEvents; });
  ASSERT_EQ(Screen::Width(), 720);
  ASSERT_EQ(Screen::Height(), 1280);

  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  EXPECT_TRUE(Screen::IsLandscape());
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Screen::Height(), 720);
  EXPECT_EQ(orientationEvents, 1);
  // Width and height both changed, but the swap is reported as a single event.
  EXPECT_EQ(resolutionEvents, 1);

  // Landscape to the other landscape turns the picture, not the size.
  Screen::SetOrientation(ScreenOrientation::LandscapeRight);
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(orientationEvents, 2);
  EXPECT_EQ(resolutionEvents, 1);

  Screen::SetOrientation(ScreenOrientation::LandscapeRight);
  EXPECT_EQ(orientationEvents, 2) << "no event without a change";
  Screen::SetOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::Width(), 720);
  // The reported area follows the size back to portrait.
  EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 720, 1280}));
}

// Each start shape asked for each orientation: only a screen higher than wide turns for landscape, and the
// turn back to portrait gives the start shape again, however often the player goes there and back.
TEST_F(ScreenTest, AnAskedOrientationTurnsFromTheCurrentShapeAndPortraitGivesTheStartBack) {
  using O = ScreenOrientation;
  // The start size, the orientation asked for, and the size expected after it. For example, 540 by
  // 960 turns to 960 by 540 for landscape, while 960 by 540 and the square 720 by 720 stay as they
  // are.
  struct Case {
    int width, height;
    O asked;
    int turnedWidth, turnedHeight;
  };
  const Case cases[] = {
      {720, 1280, O::Portrait, 720, 1280},      {720, 1280, O::PortraitUpsideDown, 720, 1280},
      {720, 1280, O::LandscapeLeft, 1280, 720}, {720, 1280, O::LandscapeRight, 1280, 720},
      {1280, 720, O::Portrait, 1280, 720},      {1280, 720, O::PortraitUpsideDown, 1280, 720},
      {1280, 720, O::LandscapeLeft, 1280, 720}, {1280, 720, O::LandscapeRight, 1280, 720},
      {960, 540, O::LandscapeLeft, 960, 540},   {540, 960, O::LandscapeLeft, 960, 540},
      {720, 720, O::LandscapeLeft, 720, 720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.width << "x" << c.height << " asked " << static_cast<int>(c.asked));
    Screen::Reset();
    // The start size is set before the listener is added, so that this change is not counted.
    Screen::SetResolution(c.width, c.height);
    int resolutionEvents = 0;
    Screen::AddResolutionChanged([&] { ++resolutionEvents; });
    // The second round starts from the size that the first one restored, so a turn that did not
    // undo itself exactly would show up here.
    for (int round = 0; round < 2; ++round) {
      Screen::SetOrientation(c.asked);
      EXPECT_EQ(Screen::Orientation(), c.asked);
      EXPECT_EQ(Screen::Width(), c.turnedWidth);
      EXPECT_EQ(Screen::Height(), c.turnedHeight);
      EXPECT_EQ(Screen::SafeArea(),
                (ScreenRect{0, 0, static_cast<float>(c.turnedWidth), static_cast<float>(c.turnedHeight)}));
      // A second landscape turns the picture, not the size.
      if (Screen::IsLandscape()) {
        Screen::SetOrientation(c.asked == O::LandscapeLeft ? O::LandscapeRight : O::LandscapeLeft);
        EXPECT_EQ(Screen::Width(), c.turnedWidth);
      }
      Screen::SetOrientation(O::Portrait);
      EXPECT_EQ(Screen::Width(), c.width);
      EXPECT_EQ(Screen::Height(), c.height);
    }
    const bool swapped = c.turnedWidth != c.width;
    // Each round swaps the sides once for landscape and once for portrait, so two rounds give 4
    // events. Shapes that do not turn raise none.
    EXPECT_EQ(resolutionEvents, swapped ? 4 : 0) << "one event for each swap of the sides";
  }
}

TEST_F(ScreenTest, DefaultFrameRateIsCappedHighestRefreshOrUnknown) {
  // No resolutions are known after a reset. FramePacer takes the same -1 as no rate asked for and
  // does not wait.
  EXPECT_EQ(Screen::DefaultFrameRate(), -1);
  Screen::SetResolutions({{1920, 1080, 60}, {1920, 1080, 90}});
  // The highest refresh rate listed wins, 90 over 60, but the result is capped at 120, as the 144
  // Hz entry below shows.
  EXPECT_EQ(Screen::DefaultFrameRate(), 90);
  Screen::SetResolutions({{1920, 1080, 144}});
  EXPECT_EQ(Screen::DefaultFrameRate(), 120);
}

}  // namespace
}  // namespace engine
