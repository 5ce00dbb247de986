#include "game/scenes/ads_hooks.h"

#include <functional>
#include <utility>

#include "engine/core/world.h"
#include "engine/services/ad_panel.h"
#include "game/ads/ads_hooks.h"
#include "game/ads/reward_tickets.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/progression/song_ad_unlock.h"
#include "game/rewards/coins/ad_accumulate_reward_controller.h"
#include "game/ui/popups/ads/ad_panel_view.h"
#include "game/ui/popups/loading/alpha_loading.h"

namespace tapline {

void ConnectAds() {
  // The test network's panel is drawn by a kept overlay, made when the first panel opens.
  engine::AdPanel::onOpened = [] { AdPanelView::Instance(); };
  AdsHooks::startLoading = [](float fadeSeconds) {
    if (AlphaLoading* loading = AlphaLoading::Instance()) loading->StartLoading(fadeSeconds);
  };
  // Ends the overlay that is up; asking for one here would put up a fading overlay that takes touches.
  AdsHooks::endLoading = [](float fadeSeconds) {
    if (AlphaLoading* loading = engine::FindObjectOfType<AlphaLoading>()) loading->EndLoading(fadeSeconds);
  };
  AdsHooks::gameSceneName = [] {
    return LevelController::ins ? LevelController::GetSceneGameName() : std::string();
  };
  AdsHooks::pauseMusic = [] {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PauseBGM();
  };
  AdsHooks::playMusic = [] {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlayBGM();
  };
  AdsHooks::accumulatedAdsStep = [](std::function<void()> next) {
    AdAccumulateRewardController::Instance()->OnWatchAd(std::move(next));
  };
  AdsHooks::countWatchedAd = [] { AdAccumulateRewardController::Instance()->CountNumberTimeWatchAd(); };
  // What a rewarded ad cut off by a kill still grants at the next start.
  RewardTickets::RegisterClaim(SongAdUnlock::kClaimName, SongAdUnlock::GrantClaim);
}

}  // namespace tapline
