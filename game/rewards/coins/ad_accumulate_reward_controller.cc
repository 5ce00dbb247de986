/*
 * Puts a reward popup in front of an ad and keeps the daily counters behind it. Creation loads the
 * reward list and resets the counters on a new day; OnWatchAd then shows the popup for the current
 * screen shape, or goes straight on to the caller's callback when there is nothing to show. Popups
 * are made on first need and kept across scenes. The counters live in PlayerDataStore and are
 * saved at once after a change here.
 */
#include "game/rewards/coins/ad_accumulate_reward_controller.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/data/data_assets.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/game_config.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

// A failed save is logged and play goes on with the values in memory.
void SaveCounters() {
  if (const engine::Status saved = engine::PlayerPrefs::Save(); !saved)
    engine::Log::Error("[AdAccumulateReward] the counters were not saved: " + saved.ErrorMessage());
}

}  // namespace

void AdAccumulateRewardController::Describe(engine::TypeBuilder<AdAccumulateRewardController>& type) {
  type.Field("listRewardData", &AdAccumulateRewardController::listRewardData)
      .Field("portraitPopup", &AdAccumulateRewardController::portraitPopup)
      .Field("landscapePopup", &AdAccumulateRewardController::landscapePopup)
      .Field("isShowing", &AdAccumulateRewardController::isShowing)
      .Operation("Hide", &AdAccumulateRewardController::Hide);
}

void AdAccumulateRewardController::OnInstanceCreated() {
  listRewardData = engine::DataAssets::Load<ListRewardData>(kListPath);
  // Only calendar dates are compared: a last visit at 23:50 and a start at 00:10 are one day apart
  // and reset the counters, although twenty minutes passed.
  const engine::DateTime today = GameClock::Now().Date();
  // A stored day later than today resets nothing.
  if ((today - PlayerDataStore::GetLastLoginAdAccumulate().Date()).TotalDays() >= 1) {
    PlayerDataStore::SetAdAccumulateRewardsReceived(0);
    PlayerDataStore::SetAdAccumulateRewardCount(0);
    PlayerDataStore::SetLastLoginAdAccumulate(today);
    SaveCounters();
  }
}

// Each early exit calls `done`, so a reached daily limit, an empty list or a missing popup does
// not hold up what the caller wants to run next.
void AdAccumulateRewardController::OnWatchAd(std::function<void()> onDone) {
  const engine::Ref<AdAccumulateRewardController> self(this);
  // The caller's callback runs even when this controller has gone; only the flag needs it alive.
  std::function<void()> done = [self, onDone = std::move(onDone)] {
    if (onDone) onDone();
    if (AdAccumulateRewardController* controller = self.Get()) controller->isShowing = false;
  };
  if (PlayerDataStore::GetAdAccumulateRewardsReceived() >= GameConfig::NUM_REWARD_OF_AD_ACCUMULATE_PER_DAY)
    return done();
  if (!listRewardData || listRewardData->listRewardData.empty()) {
    engine::Log::Error(std::string("[AdAccumulateReward] ") + kListPath + " holds no reward; the ad follows");
    return done();
  }
  AdAccumulateRewardPopup* popup = PopupForScreen();
  if (!popup) return done();
  popup->Show(std::move(done));
  isShowing = true;
}

// Counts one ad towards the next reward and stops at the number required. With 5 per reward, 4
// becomes 5, and a further ad makes 6, cut back to 5.
void AdAccumulateRewardController::CountNumberTimeWatchAd() {
  // A negative setting becomes 0, since std::clamp needs a lower bound no greater than the upper
  // one.
  const int perReward = std::max(GameConfig::NUM_AD_ACCUMULATE_PER_REWARD, 0);
  PlayerDataStore::SetAdAccumulateRewardCount(
      std::clamp(PlayerDataStore::GetAdAccumulateRewardCount() + 1, 0, perReward));
  SaveCounters();
}

void AdAccumulateRewardController::Hide() {
  // Visits both orientations, as the screen may have turned since the popup was shown. A popup not
  // made yet is passed over, and none is created here.
  for (AdAccumulateRewardPopup* popup : {portraitPopup.Get(), landscapePopup.Get()})
    if (popup && popup->container) popup->container->SetActive(false);
  isShowing = false;
}

// Returns the popup for the present orientation, creating it on first use; null means it could not
// be made and the caller goes on without it.
AdAccumulateRewardPopup* AdAccumulateRewardController::PopupForScreen() {
  const bool landscape = engine::Screen::IsWide();
  // A reference to the member, so the assignment at the end fills the right one of the two and
  // later calls find the popup there.
  engine::Ref<AdAccumulateRewardPopup>& field = landscape ? landscapePopup : portraitPopup;
  if (AdAccumulateRewardPopup* live = field.Get()) return live;
  const char* path = landscape ? kLandscapePopupPath : kPopupPath;
  engine::GameObject* source = engine::Templates::Load(path);
  if (!source) {
    engine::Log::Error(std::string("[AdAccumulateReward] no template ") + path + "; the ad follows");
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(source, nullptr);
  copy->GetTransform()->SetLocalPosition({0, 0, 0});
  copy->GetTransform()->SetLocalScale({1, 1, 1});
  // The copy outlives scene changes, which keeps the stored reference usable in the next scene.
  engine::DontDestroyOnLoad(copy);
  AdAccumulateRewardPopup* popup = copy->GetComponent<AdAccumulateRewardPopup>();
  if (!popup) {
    engine::Log::Error(std::string("[AdAccumulateReward] ") + path + " has no AdAccumulateRewardPopup");
    // Without its component the copy is useless, and being exempt from scene unloading it would
    // otherwise stay around.
    engine::Destroy(copy);
    return nullptr;
  }
  popup->rewards = listRewardData;
  field = popup;
  return popup;
}

}  // namespace tapline
