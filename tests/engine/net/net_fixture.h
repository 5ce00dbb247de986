#pragma once

#include <gtest/gtest.h>

#include "engine/net/network_system.h"
#include "engine/net/web_request.h"
#include "tests/support/http_test_server.h"
#include "tests/support/world_fixture.h"

namespace engine::testing {

// A World whose network may reach the plain-http test server on 127.0.0.1.
class NetTest : public WorldTest {
 protected:
  NetTest() { Net().SetAllowLoopbackHttp(true); }

  NetworkSystem& Net() { return world_->Service<NetworkSystem>(); }

  // Sends and steps frames until the request is done (bounded).
  bool Run(WebRequest& request) {
    request.Send();
    return StepUntil(*world_, [&] { return request.IsDone(); });
  }

  HttpTestServer server_;
};

}  // namespace engine::testing
