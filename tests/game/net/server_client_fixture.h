#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/net/network_system.h"
#include "game/core/game_config.h"
#include "game/net/http_response.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/support/http_test_server.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

// A component that only hosts routines.
class RoutineHost : public engine::Component {};

// An HTTPS server whose certificate names "localhost", trusted the way the game trusts its server (through
// the deployment's certificate), and a plain one on 127.0.0.1; server calls on.
class ServerClientTest : public engine::testing::WorldTest {
 protected:
  ServerClientTest()
      : certificate_(engine::testing::TestCertificate::Generate(folder_.Path())),
        tls_(std::make_unique<engine::testing::HttpTestServer>(certificate_)) {
    world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
    host_ = engine::GameObject::Create("Host")->AddComponent<RoutineHost>();
  }
  ~ServerClientTest() override {
    tls_->Stop();
    plain_.Stop();
  }

  // Starts both servers and names the certificate in the deployment, with `settings` besides.
  void StartServers(DeploymentSettings settings = {}) {
    ASSERT_TRUE(certificate_.Valid());
    if (tls_->Port() < 0) {
      ASSERT_TRUE(tls_->Start());
    }
    ASSERT_TRUE(plain_.Start());
    settings.caCertificate = certificate_.CertificateFile();
    deployment_.emplace(std::move(settings));
  }
  // Starts the HTTPS server on first use, so its routes go in before.
  std::string TlsUrl(const std::string& path) {
    if (tls_->Port() < 0) {
      EXPECT_TRUE(tls_->Start());
    }
    return tls_->Url(path, "localhost");
  }

  // Steps a routine by hand, a frame between steps, and returns its last item; counts progress items.
  struct Outcome {
    std::optional<HttpResponse> response;
    std::optional<RequestError> error;
    int progressItems = 0;
  };
  Outcome Drain(engine::Routine routine) {
    Outcome out;
    // Bounded by real time: frames cost nothing here while a handshake takes its time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && routine.MoveNext()) {
      if (const auto* value = routine.Current().Get<engine::YieldValue>()) {
        if (const auto* response = value->As<HttpResponse>()) out.response = *response;
        if (const auto* error = value->As<RequestError>()) out.error = *error;
        if (value->Is<DownloadProgress>()) ++out.progressItems;
      }
      if (const auto* wait = routine.Current().Get<engine::RoutineItem::Async>())
        engine::testing::StepUntil(*world_, [&] { return wait->operation->IsDone(); });
      else
        Step();
    }
    return out;
  }
  bool WaitFor(const std::function<bool()>& done) { return engine::testing::StepUntil(*world_, done); }

  ConfigOverride<int> api_{GameConfig::IS_CALL_API_REQUEST, 1};
  engine::testing::TempFolder folder_;
  engine::testing::TestCertificate certificate_;
  std::unique_ptr<engine::testing::HttpTestServer> tls_;
  engine::testing::HttpTestServer plain_;
  std::optional<ScopedDeployment> deployment_;
  RoutineHost* host_ = nullptr;
};

}  // namespace tapline::testing
