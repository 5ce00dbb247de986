#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/services/fake_ads.h"
#include "engine/services/services.h"
#include "game/ads/ads_manager.h"
#include "game/scenes/ads_hooks.h"

namespace tapline::testing {

// The game with its ads on the file in `folder` (empty: on the store installed), started as a start-up
// starts them: what a kill cut off between an ad's reward and its grant is granted here.
struct AdsGame {
  static constexpr double kFrame = 1.0 / 60.0;

  explicit AdsGame(const std::filesystem::path& folder) {
    if (!folder.empty()) {
      auto store = engine::SqlitePreferenceStore::Open(folder);
      if (!store) ::_exit(2);
      engine::PlayerPrefs::Use(std::move(store).Value());
    }
    engine::Services::Reset();
    engine::Services::SetAds(ads);
    ConnectAds();
    AdsManager::Instance();
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
  }
  ~AdsGame() {
    engine::PlayerPrefs::Use(nullptr);
    engine::Services::Reset();
  }
  std::shared_ptr<engine::FakeAds> ads = std::make_shared<engine::FakeAds>();
  engine::World world;
};

}  // namespace tapline::testing
