#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/core/deployment_settings.h"
#include "game/core/game_config.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/reference_server.h"

namespace tapline::testing {

// The menus driven by taps against the reference server (a child process on a fresh database in the test's
// data folder), the game deployed on the server's settings with server calls on, on a device of a given id.
class ReferenceServerMenuTest : public MenuTapTest {
 protected:
  explicit ReferenceServerMenuTest(const std::string& deviceId) : server_(data_.Path() / "server") {
    device_->uniqueId = deviceId;
    engine::Services::SetDevice(device_);
  }
  void SetUp() override {
    ASSERT_TRUE(server_.Started()) << server_.Error();
    auto settings = DeploymentSettings::Load(server_.SettingsFile());
    ASSERT_TRUE(settings.Ok()) << settings.ErrorMessage();
    deployment_.emplace(settings.Value());
  }

  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
  ReferenceServer server_;
  std::optional<ScopedDeployment> deployment_;
  ConfigOverride<int> api_{GameConfig::IS_CALL_API_REQUEST, 1};
  // The seeded house banners' fullscreen and update overlays would cover Home; their own tests show them.
  ConfigOverride<int> houseBanners_{GameConfig::IS_SHOW_MY_ADS_POPUP, 0};
};

}  // namespace tapline::testing
