#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/date_time.h"
#include "game/ads/ad_banner_reward_controller.h"
#include "game/ads/ads_hooks.h"
#include "game/core/game_config.h"
#include "game/core/scene_names.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "game/storage/stored_date.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

const engine::DateTime kNow = engine::DateTime::FromParts(2026, 3, 4, 5, 6, 7).Value();

}  // namespace

// The banner tap's stored moment is device data that other builds, a restore or a changed locale may have
// written: any text, measured at a return during a song, neither crashes nor pays unless it reads as a
// moment at least the needed seconds before now. A text that does not read shows nothing and stays as it
// was; one that reads is told in the popup and cleared.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  struct Shared {
    engine::World world;
    std::string message;
    std::function<void()> button;
    int grants = 0;
  };
  static Shared* shared = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    engine::PlayerPrefs::Use(nullptr);
    auto* made = new Shared;
    engine::SceneManager::Register(tapline::SceneNames::SCENE_GAME, [] {});
    engine::SceneManager::LoadScene(tapline::SceneNames::SCENE_GAME);
    tapline::GameConfig::NUMBER_TIME_PLAY_GAME_TO_SHOW_BANNER_REWARD = 0;
    tapline::GameClock::SetDeviceClock([] { return kNow; });
    using tapline::AdsHooks;
    AdsHooks::gameState = [] { return 1; };
    AdsHooks::resumeGameAndGetReward = [made] { ++made->grants; };
    AdsHooks::luckyStarAtPlayStart = [made] { ++made->grants; };
    AdsHooks::showOneButtonPopup = [made](const std::string&, const std::string& message, const std::string&,
                                          std::function<void()> onButton) {
      made->message = message;
      made->button = std::move(onButton);
    };
    return made;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);

  tapline::AdBannerRewardController& controller = *tapline::AdBannerRewardController::Instance();
  controller.isGetReward = false;
  shared->message.clear();
  shared->button = nullptr;
  shared->grants = 0;
  tapline::PlayerDataStore::SetLastTimeOutGame(text);
  controller.CheckAndShowPopupAfterClickBanner();
  if (shared->button) shared->button();

  const std::optional<engine::DateTime> tapped =
      text.empty() ? std::nullopt : tapline::StoredDate::TryParseWithSeconds(text);
  if (!tapped) {
    Check(shared->message.empty() && !shared->button);
    Check(shared->grants == 0 && !controller.isGetReward);
    Check(tapline::PlayerDataStore::GetLastTimeOutGame() == text);
    return 0;
  }
  const bool longEnough =
      (kNow - *tapped).TotalSeconds() >= tapline::GameConfig::TIME_OUT_GAME_AFTER_CLICK_BANNER;
  Check(!shared->message.empty());
  Check(shared->grants == (longEnough ? 1 : 0) && controller.isGetReward == longEnough);
  Check(tapline::PlayerDataStore::GetLastTimeOutGame().empty());
  return 0;
}
