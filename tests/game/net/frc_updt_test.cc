/*
 * Checks the overlay that covers the screen with a button once it is given a banner and stays bare
 * without one. The fixture replaces the URL service with one that records addresses instead of
 * opening them, and counts clicks from the analytics events. The first test finds the overlay in
 * its scene; the others create one by hand, one reading its parts and the other looking at a drawn
 * frame and tapping it.
 */
#include "game/menus/home/frc_updt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/services/url_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

class ForceUpdateTest : public testing::SceneSwitchTest {
 protected:
  ForceUpdateTest() {
    // The launcher only notes the last argument, which is the address, and reports success, so no
    // browser starts during a test.
    auto urls = std::make_shared<engine::UrlOpener>([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.back());
      return engine::OkStatus();
    });
    // The banner's host goes on the opener's list of allowed hosts so that its address gets
    // through to the recorder.
    urls->AllowHost("updates.tapline.example");
    engine::Services::SetUrls(urls);
  }
  int BannerClicks() const {
    int clicks = 0;
    // Each comparison adds 0 or 1. An event without a name reads as an empty string and so does
    // not count.
    for (const auto& event : analytics_->Events())
      clicks += event.value("name", "").starts_with("BannerAds:Click-");
    return clicks;
  }

  std::vector<std::string> opened_;
};

TEST_F(ForceUpdateTest, EachModeSelectOpeningPlacesOneOverlayThatShowsAndSendsNothing) {
  engine::PlayerPrefs::DeleteAll();
  Open(SceneController::SCENE_HOME);
  Step(3);
  for (int visit = 0; visit < 2; ++visit) {
    Open(SceneController::SCENE_MODE_SELECT());
    Step(3);
    const std::vector<FrcUpdt*> overlays = engine::FindObjectsOfType<FrcUpdt>(true);
    ASSERT_EQ(overlays.size(), 1u) << "the last visit's went with its scene";
    // The canvas and the button are built by SetData. Before that the object has neither, so it
    // can neither draw nor catch a tap meant for the scene.
    EXPECT_EQ(overlays[0]->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(overlays[0]->GetTransform()->ChildCount(), 0);
  }
  EXPECT_EQ(BannerClicks(), 0);
  EXPECT_TRUE(opened_.empty());
}

TEST_F(ForceUpdateTest, ABannerCoversTheScreenWithAButtonToTheNewVersionThatStaysAfterItsClick) {
  auto* overlay = engine::GameObject::Create("FrcUpdt")->AddComponent<FrcUpdt>();
  BannerData banner;
  banner.adsId = "force-update";
  banner.url = "https://updates.tapline.example/new";
  overlay->SetData(banner);

  const engine::Canvas* layer = overlay->GetComponent<engine::Canvas>();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->SortingOrder(), FrcUpdt::kSortingOrder);
  engine::Transform* cover = overlay->GetTransform()->Find("ForceUpdateButton");
  ASSERT_NE(cover, nullptr);
  // The cover has a fixed size, larger than the 720 by 1280 screen used in the drawing test, and
  // full opacity, so nothing of the scene shows through.
  EXPECT_EQ(engine::RectTransform::Of(*cover->GetGameObject())->SizeDelta(), (engine::Vector2{2000, 2000}));
  EXPECT_EQ(cover->GetGameObject()->GetComponent<engine::UiImage>()->GetColor(), (engine::Color{0, 0, 0, 1}));
  engine::Transform* line = cover->Find("Message");
  ASSERT_NE(line, nullptr);
  const engine::UiText* text = line->GetGameObject()->GetComponent<engine::UiText>();
  EXPECT_EQ(text->Text(), FrcUpdt::kMessage);
  // The text must not take part in hit tests, or a tap on the message would land on it and not on
  // the button behind.
  EXPECT_FALSE(text->RaycastTarget());

  // Invokes the click directly, without hit testing; the tap through the screen is left to the
  // next test.
  cover->GetGameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(opened_, std::vector<std::string>{banner.url});
  EXPECT_EQ(BannerClicks(), 1);
  ASSERT_EQ(analytics_->Events().back().value("name", ""), "BannerAds:Click-force-update");
  EXPECT_TRUE(cover->GetGameObject()->ActiveInHierarchy()) << "the click does not close it";
}

TEST_F(ForceUpdateTest, TheOverlayIsDrawnOverTheScreenAndATapOnItOpensTheBanner) {
  engine::Screen::SetResolution(720, 1280);
  world_->Service<engine::Renderer>();
  Open(SceneController::SCENE_HOME);
  Step(3);
  // The overlay of the scene change has to be gone first, as it would otherwise be in the picture
  // and in the way of the tap.
  StepUntilOverlayGone();
  auto* overlay = engine::GameObject::Create("FrcUpdt")->AddComponent<FrcUpdt>();
  BannerData banner;
  banner.adsId = "force-update";
  banner.url = "https://updates.tapline.example/new";
  overlay->SetData(banner);
  Step();
  // Brings the canvases up to date by hand, so the captured frame and the rectangles measured
  // below belong to the same layout.
  engine::Canvas::ForceUpdateCanvases();
  const engine::Image frame = engine::testing::CaptureFrame(*world_, "remote", "frc_updt_overlay");
  auto* cover =
      engine::RectTransform::Of(*overlay->GetTransform()->Find("ForceUpdateButton")->GetGameObject());
  auto* line = engine::RectTransform::Of(*cover->GetTransform()->Find("Message")->GetGameObject());
  // Black needs all three channels below 8, ink needs one above 120. Values in between, such as
  // the soft edges of letters, count as neither.
  const auto black = [](const uint8_t* p) { return p[0] < 8 && p[1] < 8 && p[2] < 8; };
  const auto ink = [](const uint8_t* p) { return p[0] > 120 || p[1] > 120 || p[2] > 120; };
  // The limit is 829440 of 921600 pixels; the remaining tenth leaves room for the message.
  EXPECT_GT(engine::testing::PixelsIn(frame, *cover, black), 720 * 1280 * 9 / 10) << "the screen goes black";
  EXPECT_GT(engine::testing::PixelsIn(frame, *line, ink), 100) << "the line is drawn";
  EXPECT_FALSE(engine::testing::Reachable(engine::GameObject::Find("BtnStart"))) << "Home lies under it";

  // This tap has to find the button on the screen, so it also shows that nothing lies above the
  // cover.
  ASSERT_TRUE(engine::testing::Tap(*world_, cover->GetGameObject()));
  EXPECT_EQ(opened_, std::vector<std::string>{banner.url});
}

}  // namespace
}  // namespace tapline
