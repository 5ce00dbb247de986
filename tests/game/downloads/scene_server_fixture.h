#pragma once

#include <memory>

#include "engine/net/network_system.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/http_test_server.h"

namespace tapline::testing {

// The game's content over an HTTPS server on 127.0.0.1 whose certificate names "localhost" and which the
// network trusts. Register the routes, then StartServer.
class SceneServerTest : public SceneSwitchTest {
 protected:
  SceneServerTest()
      : certificate_(engine::testing::TestCertificate::Generate(certificates_.Path())),
        server_(std::make_unique<engine::testing::HttpTestServer>(certificate_)) {
    world_->Service<engine::NetworkSystem>().SetCertificateAuthorityFile(certificate_.CertificateFile());
  }

  void StartServer() { started_ = certificate_.Valid() && server_->Start(); }

  engine::testing::TempFolder certificates_;
  engine::testing::TestCertificate certificate_;
  std::unique_ptr<engine::testing::HttpTestServer> server_;
  bool started_ = false;
};

}  // namespace tapline::testing
