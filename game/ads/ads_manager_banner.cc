// The two bottom banners: the normal one, which the network refreshes, and the one that does not refresh,
// used in the game scenes when it is on. The banner in use publishes its height-to-width ratio to the
// banner area.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/wait.h"
#include "engine/platform/screen.h"
#include "engine/services/services.h"
#include "game/ads/ad_banner_reward_controller.h"
#include "game/ads/ads_hooks.h"
#include "game/ads/ads_manager.h"
#include "game/ads/banner_area.h"
#include "game/core/game_config.h"
#include "game/core/scene_names.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

// Showing a banner starts in showBannerView, which applies the in-game rule, makes sure a
// BannerArea exists and lets ShowAvailableBanner pick a view; a view that has not loaded is
// requested instead. CreateBanner ties a new view's events to the manager, and the load handlers
// set the flags that the showing, the hiding and WaitForFirstBanner read. Hiding keeps the view,
// so showing it again needs no new load, while a failed load destroys it. Width and height both
// come from BannerInUse, so the published ratio depends on the active scene as well as on the
// views held.
void DesignEvent(const char* name) {
  engine::Services::Analytics().DesignEvent(name, std::nullopt);
}

bool IsGameScene(std::string_view scene) {
  // The array size must match the number of names: with fewer names the remaining entries would be
  // null pointers, which the comparison below cannot take. A game scene left out of this list gets
  // neither the banner that does not refresh nor the hiding on unload.
  static constexpr std::array<const char*, 13> kGameScenes = {
      SceneNames::SCENE_GAME,
      SceneNames::SCENE_GAME_CHALLENGE,
      SceneNames::SCENE_GAME_CHALLENGE_NOTE_UP,
      SceneNames::SCENE_GAME_CHALLENGE_SHOOTING_GAME,
      SceneNames::SCENE_GAME_CHALLENGE_RIDUZ_IVU,
      SceneNames::SCENE_GAME_TWO_MARLIX,
      SceneNames::SCENE_GAME_CHARACTER_TEST,
      SceneNames::SCENE_GAME_CHARACTER_TEST_V2,
      SceneNames::SCENE_GAME_LANDSCAPE,
      SceneNames::SCENE_GAME_SHOTTING_GAME,
      SceneNames::SCENE_GAME_NOTE_UP_LANDSCAPE,
      SceneNames::SCENE_GAME_RIDUZ_IVU,
      SceneNames::SCENE_GAME_NOTE_UP,
  };
  for (const char* name : kGameScenes)
    if (scene == name) return true;
  return false;
}

// The scenes a song plays in: the game scenes and the loop-mixing containers.
bool IsSongScene(std::string_view scene) {
  // The two containers count for the hiding on unload but not for the choice of banner, so a
  // container scene uses the normal one.
  return IsGameScene(scene) || scene == SceneNames::SCENE_GAME_CONTAINER ||
         scene == SceneNames::SCENE_GAME_CONTAINER_LANDSCAPE;
}

}  // namespace

void AdsManager::OnSceneUnloaded(const std::string& scene) {
  // However the song was left (its panels, or any scene load), the banner it put up goes with its scene;
  // the next screen shows its own.
  if (IsSongScene(scene) && isShowBanner) hideBannerView(true);
}

bool AdsManager::IsBannerNoRefreshInGameEnable() {
  return GameConfig::USE_BANNER_ADS_NO_REFRESH_IN_GAME > 0;
}

// Asks for the active scene on each call, so the answer, and with it BannerInUse, can change
// between two calls when a scene loads.
bool AdsManager::IsUseBannerNoRefreshInGame() {
  return IsBannerNoRefreshInGameEnable() && IsGameScene(engine::SceneManager::ActiveSceneName());
}

void AdsManager::showBannerView(bool checkGameScene) {
  // Both conditions must hold for a banner in the game scene. With the switch at 1 and a minimum
  // of 3 songs, a player with 2 songs is skipped and one with 3 goes on; with the switch at 0 the
  // song count does not matter. An empty game scene name turns the rule off.
  if (checkGameScene) {
    const std::string gameScene = AdsHooks::GameSceneName();
    if (!gameScene.empty() && engine::SceneManager::ActiveSceneName() == gameScene &&
        (GameConfig::IS_SHOW_BANNER_IN_GAME < 1 ||
         PlayerDataStore::GetSongsPlayed() < GameConfig::NUM_LEVEL_SHOW_BANNER_IN_GAME)) {
      engine::Log::Info("Skip show banner ads in game because of config");
      return;
    }
  }
  // Where the scene has no area of its own (or the one it had went with it), the manager's tells the
  // listeners; it is made once.
  if (!BannerArea::ins) {
    BannerArea* own = GetGameObject()->GetComponent<BannerArea>();
    BannerArea::ins = own ? own : GetGameObject()->AddComponent<BannerArea>();
  }
  ShowAvailableBanner();
}

void AdsManager::ShowAvailableBanner() {
  // Once ads are removed a loaded banner stays hidden; the requests still decide for themselves.
  if (IsUseBannerNoRefreshInGame()) {
    // Returning here even when ads are removed keeps the code from falling through to the normal
    // banner.
    if (isBannerNoRefreshLoaded) {
      if (!isAdsRemoved) ShowBannerNoRefresh();
      return;
    }
    DesignEvent("Ads:FailedShow:bannerViewNoRefresh");
    // No return after this request: until the banner that does not refresh has loaded, the normal
    // one stands in for it below.
    RequestBannerNoRefresh();
  }
  if (isBannerLoaded) {
    if (!isAdsRemoved) ShowBanner();
    return;
  }
  DesignEvent("Ads:FailedShow:bannerView");
  RequestBanner();
}

void AdsManager::ShowBanner() {
  // isBannerLoaded stays true after a later failure has dropped the view, so a null view can reach
  // this point; it is then requested anew and nothing shows in this call.
  if (!bannerView_) {
    RequestBanner();
    return;
  }
  // Both banners sit at the bottom of the screen, so the other one is hidden first.
  HideBannerNoRefresh();
  bannerView_->Show();
  PublishBannerRatio();
  isShowBanner = true;
}

void AdsManager::ShowBannerNoRefresh() {
  if (!bannerViewNoRefresh_) {
    RequestBannerNoRefresh();
    return;
  }
  HideBanner();
  bannerViewNoRefresh_->Show();
  PublishBannerRatio();
  isShowBanner = true;
}

void AdsManager::PublishBannerRatio() {
  const float width = GetBannerWidth();
  const float height = GetBannerHeight();
  engine::Log::Info("ads: Banner size " + std::to_string(width) + "x" + std::to_string(height));
  // Without a width the last ratio stays, which also avoids a division by zero. A banner of
  // 1080x162 pixels publishes 162 / 1080 = 0.15.
  if (width > 0) BannerArea::heightDevideWidth = height / width;
}

void AdsManager::hideBannerView(bool forceHide) {
  // Either condition is enough to keep the banner. With the switch at 0 and a minimum of 3 songs,
  // a player with 3 songs keeps it and one with 2 has it hidden.
  if (!forceHide && (GameConfig::IS_SHOW_BANNER_IN_GAME > 0 ||
                     PlayerDataStore::GetSongsPlayed() >= GameConfig::NUM_LEVEL_SHOW_BANNER_IN_GAME))
    return;
  if (isBannerLoaded) {
    HideBanner();
    // The view is still held after hiding, so this zero is what makes IsBannerDisplayed answer
    // false.
    BannerArea::heightDevideWidth = 0;
  }
  if (isBannerNoRefreshLoaded) {
    HideBannerNoRefresh();
    BannerArea::heightDevideWidth = 0;
  }
  isShowBanner = false;
}

void AdsManager::HideBanner() {
  if (bannerView_) bannerView_->Hide();
}

void AdsManager::HideBannerNoRefresh() {
  if (bannerViewNoRefresh_) bannerViewNoRefresh_->Hide();
}

std::shared_ptr<engine::BannerView> AdsManager::CreateBanner(
    const std::string& unitId, const engine::AdRequest& request, void (AdsManager::*onLoaded)(),
    void (AdsManager::*onFailed)(const engine::AdError&), void (AdsManager::*onClicked)()) {
  std::shared_ptr<engine::BannerView> banner = engine::Services::Ads().CreateBanner(
      unitId, engine::BannerSize::AdaptiveFullWidth(engine::Screen::Orientation()),
      engine::BannerPosition::Bottom);
  // The events can arrive after the manager is gone, so the handlers hold a Ref and look the
  // manager up each time instead of capturing `this`.
  const engine::Ref<AdsManager> self(this);
  banner->loaded.Add([self, onLoaded] {
    if (AdsManager* manager = self.Get()) (manager->*onLoaded)();
  });
  banner->loadFailed.Add([self, onFailed](const engine::AdError& error) {
    if (AdsManager* manager = self.Get()) (manager->*onFailed)(error);
  });
  banner->clicked.Add([self, onClicked] {
    if (AdsManager* manager = self.Get()) (manager->*onClicked)();
  });
  // Loading comes after the handlers are added, so that no answer can arrive before someone
  // listens.
  banner->LoadAd(request);
  return banner;
}

void AdsManager::RequestBanner() {
  // A held view may still be loading; returning for it keeps repeated show calls from starting a
  // second load.
  if (isAdsRemoved || bannerView_) return;
  engine::AdRequest request;
  if (GameConfig::IS_ENABLE_COLLAPSIBLE_BANNER > 0) request.extras["collapsible"] = "bottom";
  bannerView_ = CreateBanner(AdsData::Current().admob_banner_id, request, &AdsManager::HandleOnAdLoadedBanner,
                             &AdsManager::HandleOnAdFailedToLoadBanner, &AdsManager::HandleOnAdClickedBanner);
}

void AdsManager::RequestBannerNoRefresh() {
  if (isAdsRemoved || !IsBannerNoRefreshInGameEnable() || bannerViewNoRefresh_) return;
  bannerViewNoRefresh_ = CreateBanner(
      AdsData::Current().admob_banner_no_refresh_id, {}, &AdsManager::HandleOnAdLoadedBannerNoRefresh,
      &AdsManager::HandleOnAdFailedToLoadBannerNoRefresh, &AdsManager::HandleOnAdClickedBannerNoRefresh);
}

void AdsManager::HandleOnAdLoadedBanner() {
  isBannerLoaded = true;
  isBannerLoadFinished = true;
  if (const float width = GetBannerWidth(); width > 0)
    BannerArea::heightDevideWidth = GetBannerHeight() / width;
}

void AdsManager::BannerLoadFailed(const std::string& message) {
  DesignEvent("Ads:OnAdFailedToLoad:BannerView");
  // A failure ends the wait of WaitForFirstBanner too. Its showBannerView call then finds no
  // loaded banner and requests one again, so a failed first load gets another try.
  isBannerLoadFinished = true;
  engine::Log::Info("Admob banner load fail :: " + message);
}

void AdsManager::HandleOnAdFailedToLoadBanner(const engine::AdError& error) {
  BannerLoadFailed(error.message);
  // The member is emptied before the view is destroyed; a null member is also what lets
  // RequestBanner make a new view.
  if (auto banner = std::exchange(bannerView_, nullptr)) banner->Destroy();
}

void AdsManager::HandleOnAdClickedBanner() {
  DesignEvent("Ads:OnAdClicked:BannerView");
  AdBannerRewardController::Instance()->SetTimeClickBanner();
}

void AdsManager::HandleOnAdLoadedBannerNoRefresh() {
  isBannerNoRefreshLoaded = true;
}

void AdsManager::HandleOnAdFailedToLoadBannerNoRefresh(const engine::AdError& error) {
  DesignEvent("Ads:OnAdFailedToLoad:BannerViewNoRefresh");
  isBannerLoadFinished = true;
  engine::Log::Info("Admob banner no refresh load fail :: " + error.message);
  if (auto banner = std::exchange(bannerViewNoRefresh_, nullptr)) banner->Destroy();
}

void AdsManager::HandleOnAdClickedBannerNoRefresh() {
  DesignEvent("Ads:OnAdClicked:BannerViewNoRefresh");
  AdBannerRewardController::Instance()->SetTimeClickBanner();
}

const engine::BannerView* AdsManager::BannerInUse() const {
  // While the view that does not refresh is missing, the normal one is measured even in a game
  // scene.
  if (IsUseBannerNoRefreshInGame() && bannerViewNoRefresh_) return bannerViewNoRefresh_.get();
  return bannerView_.get();
}

float AdsManager::GetBannerHeight() const {
  const engine::BannerView* banner = BannerInUse();
  return banner ? static_cast<float>(banner->HeightInPixels()) : 0;
}

float AdsManager::GetBannerWidth() const {
  const engine::BannerView* banner = BannerInUse();
  return banner ? static_cast<float>(banner->WidthInPixels()) : 0;
}

bool AdsManager::IsBannerDisplayed() const {
  if (!bannerView_ && !bannerViewNoRefresh_) return false;
  return BannerArea::heightDevideWidth > 0;
}

void AdsManager::StartBannerWait() {
  StartCoroutine(WaitForFirstBanner());
}

engine::Routine AdsManager::WaitForFirstBanner() {
  const engine::Ref<AdsManager> self(this);
  // The wait also ends when the manager is gone, so the routine neither waits forever nor reads a
  // destroyed object; the manager is looked up again after it.
  co_yield engine::Wait::Until([self] { return !self || self->isBannerLoadFinished; });
  if (AdsManager* manager = self.Get()) manager->showBannerView(false);
}

}  // namespace tapline
