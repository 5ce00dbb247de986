#pragma once

#include <functional>
#include <memory>

#include "engine/services/full_screen_ad.h"
#include "engine/text/date_time.h"
#include "game/core/singleton.h"

namespace tapline {

// The app-open ad: one kept loaded for the moments the game comes to the front (Home's first start of a
// run, and every resume). Nothing is loaded or shown before the player has started the game
// GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_OPEN_ADS times, and at most NUMBER_TIME_SHOW_APP_OPEN_ADS are
// asked for per run. The menu music pauses while one is on screen.
class AppOpenAdsManager : public Singleton<AppOpenAdsManager> {
 public:
  // A loaded ad this many hours old or more is not shown any more.
  int validHours = 4;
  // UTC moment the held ad finished loading.
  engine::DateTime loadTime;
  // Real seconds since start-up of the last app-open ad's close; screens that open on their own (the
  // result screen) stamp it too, so that no app-open ad follows them straight away.
  float lastTimeShowAppOpenAd = -1000000;

  void OnDestroy() override;
  // A resume shows the loaded ad, keeping its distance from the other full-screen ads.
  void OnApplicationPause(bool paused) override;

  // Asks for a new ad (dropping a held one); `onLoaded` runs only when it loads.
  void AppOpen_LoadAds(std::function<void()> onLoaded);
  // With `checkAdGap` the ad also waits GameConfig::TIME_BETWEEN_NORMAL_ADS_AND_APP_OPEN_ADS after the
  // latest of the two interstitial clocks, the rewarded clock and its own, and never comes while an
  // interstitial or a rewarded ad is on screen.
  void AppOpen_ShowAdIfAvailable(bool checkAdGap);
  // Loaded, fresh and, when asked, far enough from the other ads.
  bool AppOpen_IsAdAvailable(bool checkAdGap) const;
  bool AppOpen_IsTimeGapPassed(bool checkAdGap) const;

  bool IsShowingAd() const { return isShowingAd_; }
  int ShownCount() const { return shownCount_; }

 private:
  static bool HasPlayedEnough();
  void OnClosed();
  void OnFailedToPresent(const engine::AdError& error);

  std::shared_ptr<engine::FullScreenAd> appOpenAd_;
  bool isShowingAd_ = false;
  int shownCount_ = 0;
};

}  // namespace tapline
