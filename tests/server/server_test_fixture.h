#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/net/network_system.h"
#include "engine/net/web_request.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/http_test_server.h"
#include "tests/support/reference_server.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

// The reference server started on a fresh database (by default in the test's own folder), and a World whose
// network trusts the server's certificate and nothing else.
class ReferenceServerTest : public engine::testing::WorldTest {
 protected:
  ReferenceServerTest() : ReferenceServerTest(ReferenceServer::Options{}) {}
  explicit ReferenceServerTest(ReferenceServer::Options options)
      : server_(std::make_unique<ReferenceServer>(folder_.Path(), std::move(options))) {}

  void SetUp() override {
    ASSERT_TRUE(server_->Started()) << server_->Error();
    Net().SetCertificateAuthorityFile(server_->CertificateFile());
  }

  engine::NetworkSystem& Net() { return world_->Service<engine::NetworkSystem>(); }

  // Sends and steps frames until the request is done.
  bool Run(engine::WebRequest& request) {
    request.Send();
    return engine::testing::StepUntil(*world_, [&] { return request.IsDone(); });
  }

  engine::WebRequest Get(const std::string& path) {
    engine::WebRequest request = engine::WebRequest::Get(server_->Url(path));
    EXPECT_TRUE(Run(request)) << path;
    return request;
  }

  // A GET with the "cloudToken" header, allowed to localhost only.
  engine::WebRequest GetWithToken(const std::string& pathAndQuery, const std::string& token) {
    engine::WebRequest request = engine::WebRequest::Get(server_->Url(pathAndQuery));
    EXPECT_TRUE(request.SetSecretHeader("cloudToken", token, engine::HostPolicy{"localhost"}));
    EXPECT_TRUE(Run(request));
    return request;
  }

  // A POST of a JSON body with the "cloudToken" header (when not empty), allowed to localhost only.
  engine::WebRequest PostJson(const std::string& path, const std::string& body, const std::string& token) {
    engine::WebRequest request = engine::WebRequest::PostJson(server_->Url(path), body);
    if (!token.empty()) {
      EXPECT_TRUE(request.SetSecretHeader("cloudToken", token, engine::HostPolicy{"localhost"}));
    }
    EXPECT_TRUE(Run(request)) << path;
    return request;
  }

  engine::testing::TempFolder folder_;
  std::unique_ptr<ReferenceServer> server_;
};

}  // namespace tapline::testing
