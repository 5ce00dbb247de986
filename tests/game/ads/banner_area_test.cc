#include "game/ads/banner_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// An area at the bottom of a 1080-unit-wide canvas, with one widget it keeps above the strip and a record
// of what it told.
class BannerAreaTest : public engine::testing::WorldTest {
 protected:
  BannerAreaTest() {
    BannerArea::heightDevideWidth = 0;
    engine::Screen::SetResolution(1080, 1920);
    engine::Canvas* canvas = engine::Canvas::CreateOverlay("Canvas");
    above_ = engine::CreateUiObject("Above", canvas->GetTransform())->GetComponent<engine::RectTransform>();
    above_->SetAnchorMin({0, 0});
    above_->SetAnchorMax({1, 1});
    above_->SetOffsetMin({24, 0});
    engine::GameObject* strip = engine::CreateUiObject("BannerArea", canvas->GetTransform());
    rect_ = strip->GetComponent<engine::RectTransform>();
    rect_->SetAnchorMin({0, 0});
    rect_->SetAnchorMax({1, 0});
    rect_->SetPivot({0.5f, 0});
    area_ = strip->AddComponent<BannerArea>();
    area_->listReposition = {above_, nullptr};
    area_->onSizeChanged.AddListener([this] { told_.push_back("size " + std::to_string(Height())); });
    area_->onShowBanner.AddListener([this] { told_.push_back("show"); });
    area_->onHideBanner.AddListener([this] { told_.push_back("hide"); });
  }
  ~BannerAreaTest() override { BannerArea::heightDevideWidth = 0; }

  int Height() const { return static_cast<int>(rect_->SizeDelta().y); }
  std::vector<std::string> Told() { return std::exchange(told_, {}); }

  engine::RectTransform* rect_ = nullptr;
  engine::RectTransform* above_ = nullptr;
  BannerArea* area_ = nullptr;
  std::vector<std::string> told_;
};

TEST(BannerAreaStripTest, TheStripIsTheCanvasWidthTimesTheRatioPlusTenCutTowardZero) {
  struct Case {
    float width, ratio;
    int height;
  };
  for (const Case& c : {Case{1080, 50.0f / 320.0f, 178}, Case{1080, 0, 10}, Case{720, 0.1f, 82},
                        Case{1080, 90.0f / 728.0f, 143}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.ratio));
    EXPECT_EQ(BannerArea::StripHeight(c.width, c.ratio), c.height);
  }
}

// The first frame applies whatever is current, a banner or none; the same ratio again tells nothing, any
// change (back to an earlier value too) one resize; the listed widget's bottom follows the strip's top.
TEST_F(BannerAreaTest, EachChangeOfTheRatioResizesOnceAndTellsTheListeners) {
  Step();
  EXPECT_EQ(Told(), (std::vector<std::string>{"size 10", "hide"})) << "no banner: still 10 units";
  EXPECT_FLOAT_EQ(above_->OffsetMin().y, 10);
  EXPECT_FLOAT_EQ(above_->OffsetMin().x, 24) << "its left offset stays";
  Step(3);
  EXPECT_TRUE(Told().empty()) << "nothing changed";

  BannerArea::heightDevideWidth = 50.0f / 320.0f;
  Step(2);
  EXPECT_EQ(Told(), (std::vector<std::string>{"size 178", "show"})) << "320 x 50 on 1080 units";
  EXPECT_FLOAT_EQ(above_->OffsetMin().y, 178);
  BannerArea::heightDevideWidth = 50.0f / 320.0f;
  Step();
  EXPECT_TRUE(Told().empty()) << "the same ratio";
  BannerArea::heightDevideWidth = 0;
  Step();
  BannerArea::heightDevideWidth = 50.0f / 320.0f;
  Step();
  EXPECT_EQ(Told(), (std::vector<std::string>{"size 10", "hide", "size 178", "show"}));
}

// A banner shown later in a frame than the area's own update (here by a component updated after it) is
// applied before that frame is drawn: no frame shows the strip over the widgets it keeps above it.
TEST_F(BannerAreaTest, ABannerShownLaterInTheFrameIsAppliedInThatFrame) {
  struct ShowsBanner : engine::Component {
    void Update() override { BannerArea::heightDevideWidth = 0.125f; }
  };
  Step();
  Told();
  engine::CreateUiObject("Shower", rect_->GetTransform()->Parent())->AddComponent<ShowsBanner>();
  Step();
  EXPECT_EQ(Told(), (std::vector<std::string>{"size 145", "show"}));
  EXPECT_FLOAT_EQ(above_->OffsetMin().y, 145);
}

// Hidden, the area checks nothing; a change made meanwhile is applied on the first frame after Show.
TEST_F(BannerAreaTest, AHiddenAreaAppliesTheRatioOnlyOnceShown) {
  Step();
  Told();
  area_->Hide();
  BannerArea::heightDevideWidth = 0.125f;
  Step(2);
  EXPECT_TRUE(Told().empty());
  area_->Show();
  Step();
  EXPECT_EQ(Told(), (std::vector<std::string>{"size 145", "show"}));
}

// The development key B fakes a banner of ratio 0.1: one resize for the press, none while it is held.
TEST_F(BannerAreaTest, TheBKeyFakesABannerOnce) {
  Step();
  Told();
  engine::Input::State().PushKeyDown(engine::KeyCode::B);
  Step();
  EXPECT_EQ(BannerArea::heightDevideWidth, BannerArea::kFakeRatio);
  EXPECT_EQ(Told(), (std::vector<std::string>{"size 118", "show"}));
  Step(3);
  EXPECT_TRUE(Told().empty()) << "held";
  engine::Input::State().PushKeyUp(engine::KeyCode::B);
  Step();
}

}  // namespace
}  // namespace tapline
