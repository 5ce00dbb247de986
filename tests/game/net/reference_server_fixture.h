#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/core/deployment_settings.h"
#include "game/core/game_config.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/game/net/server_client_fixture.h"
#include "tests/support/reference_server.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

// The reference server on a fresh database in the test's folder, the game pointed at it through the
// settings file it wrote, a fixed device id, server calls on, and a host for the clients' routines.
class ReferenceServerClients : public engine::testing::WorldTest {
 protected:
  ReferenceServerClients() : server_(folder_.Path() / "server") {
    device_->uniqueId = "device-ref";
    engine::Services::SetDevice(device_);
    host_ = engine::GameObject::Create("Host")->AddComponent<RoutineHost>();
  }
  void SetUp() override {
    ASSERT_TRUE(server_.Started()) << server_.Error();
    auto settings = DeploymentSettings::Load(server_.SettingsFile());
    ASSERT_TRUE(settings.Ok()) << settings.ErrorMessage();
    settings_ = settings.Value();
    deployment_.emplace(settings_);
  }
  // The requests that reached `path` (a route name), in order.
  std::vector<server::SeenRequest> SeenAt(std::string_view path) {
    std::vector<server::SeenRequest> seen;
    for (server::SeenRequest& request : server_.Data().SeenRequests()) {
      if (request.path == path) seen.push_back(std::move(request));
    }
    return seen;
  }
  // Answers a client must take as a failure: a wrong token (the server refuses it unread), a forced error
  // status and an empty body (both after the route ran). The behaviours go on `route`.
  struct DoubtfulAnswer {
    const char* what;
    DeploymentSettings settings;
    std::optional<server::RouteBehaviour> behaviour;
  };
  std::vector<DoubtfulAnswer> DoubtfulAnswers(const std::string& service) const {
    DeploymentSettings wrongToken = settings_;
    wrongToken.services[service].token = "00000000-0000-0000-0000-000000000000";
    server::RouteBehaviour failing;
    failing.status = 500;
    server::RouteBehaviour empty;
    empty.emptyBody = true;
    return {{"a wrong token", wrongToken, std::nullopt},
            {"an error status", settings_, failing},
            {"an empty body", settings_, empty}};
  }
  bool WaitFor(const std::function<bool()>& done) { return engine::testing::StepUntil(*world_, done); }
  // A JSON object's keys in the order they were written.
  static std::vector<std::string> KeysInOrder(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
  }

  engine::testing::TempFolder folder_;
  ReferenceServer server_;
  DeploymentSettings settings_;
  std::optional<ScopedDeployment> deployment_;
  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
  ConfigOverride<int> api_{GameConfig::IS_CALL_API_REQUEST, 1};
  RoutineHost* host_ = nullptr;
};

// The same for the tests of one client: `Client(settings)` makes one that runs on the test's host.
template <class ClientType>
class ReferenceServerClientTest : public ReferenceServerClients {
 protected:
  ClientType Client(const DeploymentSettings& settings) {
    return ClientType(engine::Ref<engine::Component>(host_), settings);
  }
};

}  // namespace tapline::testing
