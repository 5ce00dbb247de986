#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/device.h"
#include "engine/services/remote_config.h"
#include "engine/services/services.h"
#include "engine/text/culture.h"
#include "game/core/game_config_fields.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

// Every GameConfig field's value, put back when the snapshot goes.
class GameConfigSnapshot {
 public:
  GameConfigSnapshot() {
    for (const GameConfigField& field : GameConfigFields::All())
      SaveAs<int>(field) || SaveAs<float>(field) || SaveAs<bool>(field) || SaveAs<std::string>(field) ||
          SaveAs<std::vector<std::string>>(field) || SaveAs<std::vector<float>>(field) ||
          SaveAs<std::vector<std::vector<int>>>(field) || SaveAs<engine::Color>(field) ||
          SaveAs<engine::Vector3>(field);
  }
  ~GameConfigSnapshot() {
    for (const auto& restore : restores_) restore();
  }
  GameConfigSnapshot(const GameConfigSnapshot&) = delete;
  GameConfigSnapshot& operator=(const GameConfigSnapshot&) = delete;

 private:
  template <class V>
  bool SaveAs(const GameConfigField& field) {
    V* value = field.As<V>();
    if (value) restores_.push_back([value, saved = *value] { *value = saved; });
    return value != nullptr;
  }

  std::vector<std::function<void()>> restores_;
};

// A world with in-memory preferences, a remote configuration service of the test's own, a device of a
// known model, and GameConfig put back afterwards.
class RemoteConfigTest : public engine::testing::WorldTest {
 protected:
  static constexpr const char* kModel = "Kestrel K7";  // listed in the built-in latency table

  RemoteConfigTest() {
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("remote-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    UseModel(kModel);
    service_->SetCachePath(folder_ / "cache.json");
    service_->SetFilePath(folder_ / "absent.json");
    engine::Services::SetRemoteConfig(service_);
  }
  ~RemoteConfigTest() override {
    engine::Services::Reset();
    engine::CultureInfo::ResetCurrent();
    std::filesystem::remove_all(folder_);
  }

  void UseModel(const std::string& model, bool editor = false) {
    std::ofstream(folder_ / "product_name") << model << "\n";
    auto device = std::make_shared<engine::DesktopDevice>(
        engine::DesktopDevicePaths{.productName = folder_ / "product_name", .deviceIdFile = folder_ / "id"});
    device->SetEditor(editor);
    engine::Services::SetDevice(device);
  }
  // The service answers with these values at once: it is ready from here on.
  void Serve(nlohmann::json values) {
    service_->Feed(std::move(values));
    service_->FetchConfigs({}, {});
  }

  std::filesystem::path folder_;
  std::shared_ptr<engine::LocalRemoteConfig> service_ = std::make_shared<engine::LocalRemoteConfig>();
  GameConfigSnapshot config_;
};

}  // namespace tapline::testing
