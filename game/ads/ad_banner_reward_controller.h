#pragma once

#include "game/core/singleton.h"

namespace tapline {

// A tap on the banner during a song opens the ad outside the game; a player who then stays away at least
// GameConfig::TIME_OUT_GAME_AFTER_CLICK_BANNER seconds gets a lucky star in the running song, once per
// visit of a game scene. Either way a popup tells how long they were away, and a song that was playing
// waits paused behind it. Off until the player has started NUMBER_TIME_PLAY_GAME_TO_SHOW_BANNER_REWARD
// games. The tap's moment is kept under "last_time_out_game" (StoredDate's form with seconds), so a tap
// before the app was closed is measured at the first resume in a game scene after the next start.
class AdBannerRewardController : public Singleton<AdBannerRewardController> {
 public:
  static constexpr const char* kTitle = "PAUSE TIME";
  static constexpr const char* kButton = "OK";
  static constexpr const char* kTooSoonMessage = "\nYou are out game {0}\n";
  static constexpr const char* kRewardMessage = "\nYou are out game {0}\nYou are received a lucky star item!";

  // A reward was granted since the last scene unload.
  bool isGetReward = false;

  // Every scene unload clears isGetReward.
  void Awake() override;
  void OnDestroy() override;

  // A banner was tapped: the moment is kept while a song plays or prepares in a game scene, else cleared.
  void SetTimeClickBanner();
  // The app is back in front: in a game scene, a kept tap is measured, told in the popup, rewarded when
  // long enough and not yet rewarded in this visit, and cleared. A kept moment that does not read is
  // logged and left as it is, as if there were none.
  void CheckAndShowPopupAfterClickBanner();

 private:
  int unloadedHandler_ = 0;
};

}  // namespace tapline
