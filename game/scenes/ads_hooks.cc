#include "game/scenes/ads_hooks.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/services/ad_panel.h"
#include "engine/services/banner_view.h"
#include "game/ads/ads_hooks.h"
#include "game/ads/cloud_ads_banner_controller.h"
#include "game/ads/reward_tickets.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/lucky/lucky_item_manager.h"
#include "game/menus/shooting/weapon_select.h"
#include "game/net/ads_banner_client.h"
#include "game/progression/ad_claims.h"
#include "game/progression/song_ad_unlock.h"
#include "game/rewards/coins/ad_accumulate_reward_controller.h"
#include "game/ui/popups/ads/ad_panel_view.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/loading/alpha_loading.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {
namespace {

// The running song and the shared dialog, as the banner-click reward uses them.
void ConnectBannerReward() {
  AdsHooks::gameState = [] {
    const GameController* game = GameStatic::RunningController();
    return game ? static_cast<int>(game->gameState) : AdsHooks::kNoGame;
  };
  AdsHooks::pauseGame = [] {
    if (GameController* game = GameStatic::RunningController()) game->PauseGame();
  };
  AdsHooks::resumeGame = [] {
    if (GameController* game = GameStatic::RunningController()) game->ResumeGame();
  };
  AdsHooks::resumeGameAndGetReward = [] {
    if (GameController* game = GameStatic::RunningController()) game->ResumeGameAndGetReward();
  };
  AdsHooks::luckyStarAtPlayStart = [] {
    GameController* game = GameStatic::RunningController();
    if (!game) return;
    // Once, at the next start of the music; the listener goes with the controller should the song not start.
    auto listener = std::make_shared<engine::EventList<>::ListenerId>(0);
    *listener = game->onGameStart.AddListener([self = engine::Ref<GameController>(game), listener] {
      if (LuckyItemManager* lucky = LuckyItemManager::ins.Get())
        lucky->GenerateLuckyItem(LuckyItemType::DerodEdedItemBoost);
      if (GameController* started = self.Get()) started->onGameStart.RemoveListener(*listener);
    });
  };
  AdsHooks::translate = [](const std::string& english) {
    return TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(english);
  };
  AdsHooks::showOneButtonPopup = [](const std::string& title, const std::string& message,
                                    const std::string& button, std::function<void()> onButton) {
    CommonPopup* popup = CommonPopup::ins();
    if (!popup) return;
    popup->ShowOneButton(
        title, message, button,
        [onButton = std::move(onButton)] {
          if (CommonPopup* shown = CommonPopup::ins()) shown->Hide();
          if (onButton) onButton();
        },
        false);
  };
}

}  // namespace

void ConnectAds() {
  // A force-update banner's click goes to the house-banner service, which storage cannot reach.
  ForceUpdateCloudAdsBanner::postClick = [](const std::string& bannerId) {
    OnAdsBannerClickedRequest request;
    request.bannerId = bannerId;
    CloudAdsBannerController::Client().PostClick(request);
  };
  // The test network's panel is drawn by a kept overlay, made when the first panel opens.
  engine::AdPanel::onOpened = [] { AdPanelView::Instance(); };
  engine::BannerView::onShown = [] { AdPanelView::Instance(); };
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
  ConnectBannerReward();
  // What a rewarded ad cut off by a kill still grants at the next start.
  RewardTickets::RegisterClaim(SongAdUnlock::kClaimName, SongAdUnlock::GrantClaim);
  for (const AdClaims::Kind& kind : AdClaims::Kinds()) RewardTickets::RegisterClaim(kind.name, kind.grant);
  RewardTickets::RegisterClaim(WeaponSelect::kUnlockClaim, WeaponSelect::GrantUnlockClaim);
}

}  // namespace tapline
