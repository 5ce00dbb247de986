#pragma once

#include <functional>
#include <string>
#include <utility>

namespace tapline {

// What the ads need of the floors above them, handed in by the composition root. An unset hook does
// nothing (or names no game scene), so the ad code runs without them in a bare world.
struct AdsHooks {
  // The loading overlay that covers a full-screen ad, with its fade in seconds.
  inline static std::function<void(float fadeSeconds)> startLoading;
  inline static std::function<void(float fadeSeconds)> endLoading;
  // The game scene of the chosen mode and song; empty while no level controller is up.
  inline static std::function<std::string()> gameSceneName;
  // The menu music, paused while an app-open ad is on screen.
  inline static std::function<void()> pauseMusic;
  inline static std::function<void()> playMusic;

  // The accumulated-ads step before a permitted interstitial: its progress screen, unless today's limit of
  // accumulation rewards is reached; runs `next` once when done. Unset, `next` runs at once.
  inline static std::function<void(std::function<void()> next)> accumulatedAdsStep;
  // Counts a shown interstitial towards the accumulated-ads reward.
  inline static std::function<void()> countWatchedAd;

  static void StartLoading(float fadeSeconds) {
    if (startLoading) startLoading(fadeSeconds);
  }
  static void EndLoading(float fadeSeconds) {
    if (endLoading) endLoading(fadeSeconds);
  }
  static std::string GameSceneName() { return gameSceneName ? gameSceneName() : std::string(); }
  static void AccumulatedAdsStep(std::function<void()> next) {
    if (accumulatedAdsStep)
      accumulatedAdsStep(std::move(next));
    else
      next();
  }
  static void CountWatchedAd() {
    if (countWatchedAd) countWatchedAd();
  }
  static void PauseMusic() {
    if (pauseMusic) pauseMusic();
  }
  static void PlayMusic() {
    if (playMusic) playMusic();
  }
};

}  // namespace tapline
