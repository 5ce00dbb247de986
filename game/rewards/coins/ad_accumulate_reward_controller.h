#pragma once

#include <functional>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/core/singleton.h"
#include "game/rewards/coins/ad_accumulate_reward_popup.h"
#include "game/rewards/list_reward_data.h"

namespace tapline {

// Pays for watched interstitials: each shown one counts, and every NUM_AD_ACCUMULATE_PER_REWARD of them
// earn the next reward of its list, at most NUM_REWARD_OF_AD_ACCUMULATE_PER_DAY a day. Before an
// interstitial it holds the ad back behind its progress popup until the player closes it. The day's
// counters are reset when it is made on a new day.
class AdAccumulateRewardController : public Singleton<AdAccumulateRewardController> {
 public:
  static constexpr const char* kListPath = "rewards/collections/ad_accumulate_reward";
  static constexpr const char* kPopupPath = "Prefabs/AdAccumulateRewardScreen";
  static constexpr const char* kLandscapePopupPath = "Prefabs/AdAccumulateRewardScreenLandscape";

  engine::Ref<ListRewardData> listRewardData;
  engine::Ref<AdAccumulateRewardPopup> portraitPopup;
  engine::Ref<AdAccumulateRewardPopup> landscapePopup;
  bool isShowing = false;

  // Runs `onDone` at once when the day's rewards are used up (or there is nothing to give), else once the
  // player has closed the popup.
  void OnWatchAd(std::function<void()> onDone);
  // One more shown interstitial, up to a full cycle.
  void CountNumberTimeWatchAd();
  // Closes both popups without running what waits on them.
  void Hide();

  static void Describe(engine::TypeBuilder<AdAccumulateRewardController>& type);

 protected:
  void OnInstanceCreated() override;

 private:
  // The popup of the screen's shape (Screen::IsWide), made from its template on first need; null without one.
  AdAccumulateRewardPopup* PopupForScreen();
};

}  // namespace tapline
