#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/net/network_system.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/core/game_config.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/support/http_test_server.h"

namespace tapline::testing {

// A game-mode leaderboard service on a local HTTP server that the game's "leaderboard" service points at,
// with server calls on and a fixed device id: it answers a board fetch with the board it holds and a post
// with that board and the posted player raised to the posted score (also kept). `status` other than 200
// fails every call with that status.
class ModeBoardServer {
 public:
  static constexpr const char* kDeviceId = "device-mode";

  explicit ModeBoardServer(engine::World& world) {
    world.Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
    device_->uniqueId = kDeviceId;
    engine::Services::SetDevice(device_);
    server_.Get("/lb/", [this](const httplib::Request&, httplib::Response& response) { Answer(response); });
    server_.Post("/lb/player", [this](const httplib::Request& request, httplib::Response& response) {
      const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
      if (body.is_object() && body.contains("player") && body.contains("score")) {
        std::lock_guard<std::mutex> hold(mutex_);
        nlohmann::json entry = body["player"];
        entry["score"] = body["score"];
        bool found = false;
        for (nlohmann::json& held : board_)
          if (held.value("playerId", "") == entry.value("playerId", "")) {
            held["score"] = std::max(held.value("score", 0.0), entry.value("score", 0.0));
            found = true;
          }
        if (!found) board_.push_back(entry);
      }
      Answer(response);
    });
    EXPECT_TRUE(server_.Start());
    deployment_.emplace(WithService("leaderboard", server_.Url("/lb"), "mode-token"));
  }

  // Entries of other devices' players, in the order the service sends them.
  void SetBoard(const std::vector<std::pair<std::string, float>>& players) {
    std::lock_guard<std::mutex> hold(mutex_);
    board_ = nlohmann::json::array();
    for (const auto& [name, score] : players)
      board_.push_back({{"name", name}, {"playerId", "device-of-" + name}, {"score", score}});
  }
  void SetStatus(int status) {
    std::lock_guard<std::mutex> hold(mutex_);
    status_ = status;
  }
  // The scores posted so far, in order.
  std::vector<int> Posted() const {
    std::vector<int> scores;
    for (const engine::testing::SeenRequest& seen : server_.SeenAt("/lb/player"))
      scores.push_back(nlohmann::json::parse(seen.body, nullptr, false).value("score", -1));
    return scores;
  }
  size_t Fetches() const { return server_.SeenAt("/lb/").size(); }
  engine::testing::HttpTestServer& Http() { return server_; }

 private:
  void Answer(httplib::Response& response) {
    std::lock_guard<std::mutex> hold(mutex_);
    response.status = status_;
    response.set_content(nlohmann::json{{"gameMode", 1}, {"topPlayers", board_}}.dump(), "application/json");
  }

  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
  ConfigOverride<int> api_{GameConfig::IS_CALL_API_REQUEST, 1};
  engine::testing::HttpTestServer server_;
  std::optional<ScopedDeployment> deployment_;
  mutable std::mutex mutex_;
  nlohmann::json board_ = nlohmann::json::array();
  int status_ = 200;
};

}  // namespace tapline::testing
