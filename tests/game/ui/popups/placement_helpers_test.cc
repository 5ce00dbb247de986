/*
 * Checks the helpers that swing objects to and fro, pick a canvas's scaling side, put a world
 * object under a widget and ask for a store rating. The swing tests compute the expected place
 * with SwingValue from the component's own speed and phase, and a table of fixed numbers pins that
 * formula. Random numbers and screen size are global engine state, so they are set before the
 * component that reads them is added. The rating test swaps the URL service for a recorder and
 * resets it at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/services/services.h"
#include "engine/ui/canvas_scaler.h"
#include "game/core/game_config.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/util/canvas_scale_match_modifier.h"
#include "game/ui/popups/util/moving_loop.h"
#include "game/ui/popups/util/moving_lop_ui.h"
#include "game/ui/popups/util/ui_to_world.h"
#include "game/ui/popups/util/ui_util.h"
#include "tests/game/ui/popups/notice_layouts.h"
#include "tests/game/ui/popups/popup_fixture.h"

namespace tapline {
namespace {

namespace layouts = testing::notice_layouts;
constexpr float kPi = std::numbers::pi_v<float>;

using PlacementHelpersTest = testing::PopupTest;

// The rows fit range * cos(speed * (t + phase)): phase is an offset in time, added before speed
// multiplies. The last row tells this apart from adding an angle: 3 * cos(2 * (π/4 + π/4)) = -3,
// whereas 3 * cos(2 * π/4 + π/4) would be about -2.12.
TEST_F(PlacementHelpersTest, TheSwingRunsFromPlusRangeToMinusRangeAroundZero) {
  struct Case {
    float range, speed, phase, t, value;
  };
  const Case cases[] = {
      {3, 2, 0, 0, 3},         {3, 2, 0, kPi / 2, -3}, {3, 2, 0, kPi / 4, 0},
      {3, -2, 0, kPi / 2, -3}, {5, 1, kPi, 0, -5},     {3, 2, kPi / 4, kPi / 4, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(SwingValue(c.range, c.speed, c.phase, c.t), c.value, 1e-5f);
  }
}

TEST_F(PlacementHelpersTest, AWidgetSwingsOneAnchoredAxisAndMayReverseAtEachEnable) {
  constexpr uint32_t kSeed = 11;
  // Has the same seed as the global generator, so both give the same numbers in step. This holds
  // while an enable draws exactly two values, phase first and direction second; one more draw
  // would shift the later rounds.
  engine::RandomSource draws(kSeed);
  engine::Random::InitState(kSeed);
  engine::Transform* screen = layouts::Screen("Screen");
  for (bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal);
    engine::RectTransform* rect = layouts::Box("Swing", screen, {50, 50}, {40, 60}, engine::Color::Clear());
    // Switched off before the component is added, so isHorizontal is in place and the first enable
    // happens inside the loop.
    rect->GetGameObject()->SetActive(false);
    auto* swing = rect->GetGameObject()->AddComponent<MovingLopUI>();
    swing->isHorizontal = horizontal;
    for (int enable = 0; enable < 4; ++enable) {
      // Taken before enabling, since the phase is divided by the speed as it stood before the
      // possible sign flip. A draw of 0.5 at speed 2 gives phase 0.25.
      const float speed = swing->speed;
      rect->GetGameObject()->SetActive(true);
      const float r1 = draws.Value(), r2 = draws.Value();
      EXPECT_FLOAT_EQ(swing->phase, r1 / speed);
      EXPECT_EQ(swing->speed, r2 > 0.5f ? speed : -speed);
      Step();
      const float value = SwingValue(3, swing->speed, swing->phase, engine::Time::GameTime());
      EXPECT_FLOAT_EQ(horizontal ? rect->AnchoredPosition().x : rect->AnchoredPosition().y, value);
      EXPECT_EQ(horizontal ? rect->AnchoredPosition().y : rect->AnchoredPosition().x, horizontal ? 60 : 40)
          << "the other coordinate stays";
      rect->GetGameObject()->SetActive(false);
    }
  }
}

TEST_F(PlacementHelpersTest, AWorldObjectSwingsItsXAroundZeroWhereverItWasPlaced) {
  engine::Random::InitState(3);
  auto* object = engine::GameObject::Create("Cloud");
  // The starting x of 50 lies far outside the swing, so a swing added to the placed x instead of
  // replacing it would break the bound of 3.
  object->GetTransform()->SetPosition({50, 7, -2});
  auto* swing = object->AddComponent<MovingLoop>();
  for (int frame = 0; frame < 90; ++frame) {
    Step();
    const engine::Vector3 p = object->GetTransform()->Position();
    EXPECT_NEAR(p.x, SwingValue(3, 2, swing->phase, engine::Time::GameTime()), 1e-4f);
    EXPECT_LE(std::fabs(p.x), 3.0f);
    EXPECT_EQ(p.y, 7);
    EXPECT_EQ(p.z, -2);
  }
  EXPECT_EQ(swing->speed, 2) << "no sign flip for the world swing";
}

TEST_F(PlacementHelpersTest, AZeroSpeedHoldsTheSwingAtPlusRange) {
  auto* object = engine::GameObject::Create("Still");
  // speed must be 0 before the enable, where the phase is worked out. With phase 0 the place is 3
  // * cos(0) = 3.
  object->SetActive(false);
  auto* swing = object->AddComponent<MovingLoop>();
  swing->speed = 0;
  object->SetActive(true);
  Step(5);
  EXPECT_EQ(swing->phase, 0);
  EXPECT_EQ(object->GetTransform()->Position().x, 3);
}

TEST_F(PlacementHelpersTest, TheScalerFollowsTheHeightOnlyWhenTheWidthWouldPushTheLayoutOff) {
  struct Case {
    int width, height;
    float match;
  };
  // Width over height decides: 1080/1920 = 0.5625 and 1080/2400 = 0.45 match the width (0), while
  // 1200/1920 = 0.625 and 1536/2048 = 0.75 match the height (1).
  const Case cases[] = {{1080, 1920, 0}, {1080, 2400, 0}, {1536, 2048, 1}, {1200, 1920, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::SetResolution(c.width, c.height);
    engine::GameObject* root = engine::Canvas::CreateOverlay("Canvas")->GetGameObject();
    auto* scaler = root->GetComponent<engine::CanvasScaler>();
    if (!scaler) scaler = root->AddComponent<engine::CanvasScaler>();
    // A start value that is neither expected result, so the check shows that the modifier wrote
    // it. No frame is stepped: adding the component has to be enough.
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* modifier = root->AddComponent<CanvasScaleMatchModifier>();
    EXPECT_EQ(modifier->canvasScaler.Get(), scaler);
    EXPECT_EQ(scaler->MatchWidthOrHeight(), c.match);
    EXPECT_EQ(modifier->lastScreenWidth, static_cast<float>(c.width));
  }
}

TEST_F(PlacementHelpersTest, AWorldObjectIsPlacedWhereTheWidgetIsSeen) {
  engine::RectTransform* widget =
      layouts::Box("Marker", layouts::Screen("Screen"), {20, 20}, {100, -200}, engine::Color::Clear());
  auto* camera = engine::GameObject::Create("MapCamera")->AddComponent<engine::Camera>();
  camera->GetTransform()->SetPosition({0, 0, -10});
  auto* object = engine::GameObject::Create("Star");
  auto* place = engine::GameObject::Create("Placer")->AddComponent<UIToWorld>();
  Step();
  engine::Canvas::ForceUpdateCanvases();

  engine::LogCapture log;
  place->UpdatePosition();
  EXPECT_TRUE(log.Lines().empty()) << "nothing set: nothing done, nothing logged";

  place->uiElement = widget;
  place->targetCamera = camera;
  place->worldObject = object;
  place->UpdatePosition();
  const engine::Vector3 seen = widget->GetTransform()->Position();
  // The z of a screen point is its distance from the camera: with the camera at z -10, 10 units
  // ahead is the plane z = 0. The widget's x and y go in unchanged as screen pixels.
  const engine::Vector3 expected = camera->ScreenToWorldPoint(engine::Vector3(seen.x, seen.y, 10));
  const engine::Vector3 placed = object->GetTransform()->Position();
  EXPECT_NEAR(placed.x, expected.x, 1e-3f);
  EXPECT_NEAR(placed.y, expected.y, 1e-3f);
  EXPECT_NEAR(placed.z, expected.z, 1e-3f);
  EXPECT_TRUE(log.Contains("Screen position: "));
  EXPECT_TRUE(log.Contains("desiredZPosition: 0 planeDistance: 10"));

  const engine::Vector3 viaZero = UIToWorldUtil::ToWorldPosition(widget, nullptr, camera, 0);
  EXPECT_NEAR(viaZero.x, expected.x, 1e-3f) << "a plane distance of 0 takes the camera's distance";
  EXPECT_NEAR(viaZero.z, expected.z, 1e-3f);
}

TEST_F(PlacementHelpersTest, TheReviewPromptOpensTheStoreBeforeItHides) {
  std::vector<std::string> opened;
  std::vector<bool> shownWhenOpened;
  CommonPopup* popup = CommonPopup::ins();
  ASSERT_NE(popup, nullptr);
  // Runs in place of opening a page: the last argument is kept as the address, and the popup's
  // state is noted at that very moment, which is how the order of opening and hiding can be
  // checked afterwards.
  engine::Services::Urls().SetSpawner([&](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    shownWhenOpened.push_back(popup->container->ActiveSelf());
    return engine::OkStatus();
  });
  auto* util = engine::GameObject::Create("Rate")->AddComponent<UiUtil>();
  util->NoticeAndOpenStore();
  EXPECT_TRUE(popup->container->ActiveSelf());
  EXPECT_EQ(popup->titleText->Text(), "");
  EXPECT_EQ(popup->messageText->Text(),
            "Please rate 5 star and add your mod name in review. We will try to add as soon as possible!");
  EXPECT_EQ(popup->button1Text->Text(), "Yes");
  EXPECT_EQ(popup->button2Text->Text(), "No");
  EXPECT_TRUE(popup->closeWhenTouchOut);

  popup->OnClickButton2();
  EXPECT_FALSE(popup->container->ActiveSelf());
  EXPECT_TRUE(opened.empty());

  util->NoticeAndOpenStore();
  popup->OnClickButton1();
  EXPECT_EQ(opened, std::vector<std::string>{GameConfig::GAME_URL()});
  EXPECT_EQ(shownWhenOpened, std::vector<bool>{true});
  EXPECT_FALSE(popup->container->ActiveSelf());

  util->OpenStore();
  EXPECT_EQ(opened.size(), 2u);
  // The spawner holds references to this function's locals, so it must be removed before they go
  // out of scope.
  engine::Services::Reset();
}

}  // namespace
}  // namespace tapline
