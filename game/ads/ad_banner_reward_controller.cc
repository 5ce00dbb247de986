/*
 * Measures how long the player was away after a banner tap and answers with a popup.
 * SetTimeClickBanner stores the moment as text, and CheckAndShowPopupAfterClickBanner compares it
 * with the clock and clears it. isGetReward links the two halves of a visit: a grant sets it, a
 * scene unload clears it. A song paused for the popup resumes from the popup's button.
 */
#include "game/ads/ad_banner_reward_controller.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/ads/ads_hooks.h"
#include "game/core/banner_reward_scenes.h"
#include "game/core/game_config.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "game/storage/stored_date.h"

namespace tapline {
namespace {

// These match the states that AdsHooks::gameState reports.
constexpr int kPreparing = 0;
constexpr int kPlaying = 1;

bool InRewardScene() {
  return IsBannerRewardScene(engine::SceneManager::ActiveSceneName());
}

std::string Filled(std::string text, std::string_view value) {
  // Replaces the first "{0}" only; a text without one comes back unchanged.
  if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

// "{0}" of the messages: the seconds away over the needed ones, in red ("<color=#ff0000>7/10s</color>").
std::string AwayText(long long secondsAway) {
  return "<color=#ff0000>" + std::to_string(secondsAway) + "/" +
         std::to_string(GameConfig::TIME_OUT_GAME_AFTER_CLICK_BANNER) + "s</color>";
}

}  // namespace

void AdBannerRewardController::Awake() {
  Singleton::Awake();
  // The handler holds a Ref, not `this`, so an unload after the controller is gone finds null and
  // does nothing.
  const engine::Ref<AdBannerRewardController> self(this);
  unloadedHandler_ = engine::SceneManager::AddSceneUnloaded([self](const std::string&) {
    if (AdBannerRewardController* controller = self.Get()) controller->isGetReward = false;
  });
}

void AdBannerRewardController::OnDestroy() {
  engine::SceneManager::RemoveHandler(unloadedHandler_);
}

void AdBannerRewardController::SetTimeClickBanner() {
  const int state = AdsHooks::GameState();
  const bool inSong = state == kPlaying || state == kPreparing;
  // The empty text also wipes an earlier tap, so an old moment is not measured in place of this
  // one.
  PlayerDataStore::SetLastTimeOutGame(
      InRewardScene() && inSong ? StoredDate::ToTextWithSeconds(GameClock::Now()) : std::string());
}

void AdBannerRewardController::CheckAndShowPopupAfterClickBanner() {
  if (!InRewardScene()) return;
  const std::string stored = PlayerDataStore::GetLastTimeOutGame();
  // These early returns leave the stored moment as it is.
  if (PlayerDataStore::GetGamesPlayed() < GameConfig::NUMBER_TIME_PLAY_GAME_TO_SHOW_BANNER_REWARD ||
      stored.empty())
    return;
  const std::optional<engine::DateTime> tapped = StoredDate::TryParseWithSeconds(stored);
  if (!tapped) {
    engine::Log::Error("[AdBannerReward] the banner tap's time \"" + stored + "\" does not read; no reward");
    return;
  }
  const int state = AdsHooks::GameState();
  const bool isGamePlaying = state == kPlaying;
  // Whole seconds, cut toward zero.
  const long long secondsAway = static_cast<long long>((GameClock::Now() - *tapped).TotalSeconds());

  // Once a reward was granted in this visit, a further tap brings no popup, but its moment is
  // still cleared below.
  if (!isGetReward) {
    // With 10 seconds needed, 9.9 seconds away were cut to 9 and earn nothing.
    const bool rewarded = secondsAway >= GameConfig::TIME_OUT_GAME_AFTER_CLICK_BANNER;
    if (isGamePlaying) {
      AdsHooks::PauseGame();
      engine::Time::SetTimeScale(0);
    }
    if (rewarded) {
      isGetReward = true;
      // A song still preparing has nothing to roll back: its star comes as it starts.
      if (state == kPreparing) AdsHooks::LuckyStarAtPlayStart();
    }
    // Translated first and filled afterwards, because the lookup needs the English text with its
    // placeholder intact.
    const std::string message =
        Filled(AdsHooks::Translate(rewarded ? kRewardMessage : kTooSoonMessage), AwayText(secondsAway));
    AdsHooks::ShowOneButtonPopup(AdsHooks::Translate(kTitle), message, AdsHooks::Translate(kButton),
                                 [isGamePlaying, rewarded] {
                                   // Uses the state from when the popup opened: a song that was
                                   // only preparing was not paused, so there is nothing to resume.
                                   if (!isGamePlaying) return;
                                   engine::Time::SetTimeScale(1);
                                   if (rewarded)
                                     AdsHooks::ResumeGameAndGetReward();
                                   else
                                     AdsHooks::ResumeGame();
                                 });
  }
  PlayerDataStore::SetLastTimeOutGame("");
}

}  // namespace tapline
