// The game against the reference server as an operator starts it: scripts/serve.sh, a process of its own
// with the project's seed and shipped settings. Home opens as a start opens it, and its Start leads on:
// nothing the seed serves (an update notice, a fullscreen banner) keeps the player there.
#include <gtest/gtest.h>

#include <optional>

#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/ads/cloud_ads_banner_controller.h"
#include "game/ads/cloud_ads_banner_item_controller.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/reference_server.h"

namespace tapline::testing {
namespace {

ReferenceServer::Options ByScript() {
  ReferenceServer::Options options;
  options.byServeScript = true;
  return options;
}

class ServeScriptRoadTest : public MenuTapTest {
 protected:
  ServeScriptRoadTest() : server_(data_.Path() / "server", ByScript()) {
    engine::Services::SetDevice(device_);
  }
  void SetUp() override {
    ASSERT_TRUE(server_.Started()) << server_.Error();
    ASSERT_TRUE(StartWithDeployment(server_.SettingsFile(), deployment_));
  }

  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
  ReferenceServer server_;
  std::optional<ScopedDeployment> deployment_;
};

TEST_F(ServeScriptRoadTest, TheGameStartedAgainstTheServeScriptReachesHomesStart) {
  Open(SceneController::SCENE_HOME);
  Step(3);
  StepUntilOverlayGone();
  auto* controller = engine::FindObjectOfType<CloudAdsBannerController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return controller->Started(); }));
  // The seed's fullscreen banner shows first and is closed as a player closes it (an update notice
  // would have no close, and Start would stay covered).
  auto* fullscreen = dynamic_cast<FullscreenAdsBannerItemController*>(controller->fullScreenAdsBanner.Get());
  ASSERT_NE(fullscreen, nullptr);
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] {
    return fullscreen->CurrentBanner() && fullscreen->GetGameObject()->ActiveInHierarchy();
  }));
  ASSERT_TRUE(engine::testing::Tap(*world_, *fullscreen->GetGameObject(), "Box/BtnClose"));
  Step(2);
  ASSERT_TRUE(Tap("BtnStart")) << "Home's Start is covered";
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 120), 0);
}

}  // namespace
}  // namespace tapline::testing
