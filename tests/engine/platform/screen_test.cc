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
  EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 720, 1280}));
}

TEST_F(ScreenTest, DefaultFrameRateIsCappedHighestRefreshOrUnknown) {
  EXPECT_EQ(Screen::DefaultFrameRate(), -1);
  Screen::SetResolutions({{1920, 1080, 60}, {1920, 1080, 90}});
  EXPECT_EQ(Screen::DefaultFrameRate(), 90);
  Screen::SetResolutions({{1920, 1080, 144}});
  EXPECT_EQ(Screen::DefaultFrameRate(), 120);
}

}  // namespace
}  // namespace engine
