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

  // The song in play, for the banner-click reward. `gameState` is the running game controller's state
  // (0 preparing, 1 playing, ...), kNoGame without one.
  static constexpr int kNoGame = -1;
  inline static std::function<int()> gameState;
  inline static std::function<void()> pauseGame;
  inline static std::function<void()> resumeGame;
  // Resumes after a short roll-back with one lucky star in play.
  inline static std::function<void()> resumeGameAndGetReward;
  // One lucky star in play as soon as the song that is preparing starts.
  inline static std::function<void()> luckyStarAtPlayStart;
  // The text of an English one in the player's language.
  inline static std::function<std::string(const std::string& english)> translate;
  // The shared one-button dialog, which a touch outside does not close; its button hides it, then runs
  // `onButton`.
  inline static std::function<void(const std::string& title, const std::string& message,
                                   const std::string& button, std::function<void()> onButton)>
      showOneButtonPopup;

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
  static int GameState() { return gameState ? gameState() : kNoGame; }
  static void PauseGame() {
    if (pauseGame) pauseGame();
  }
  static void ResumeGame() {
    if (resumeGame) resumeGame();
  }
  static void ResumeGameAndGetReward() {
    if (resumeGameAndGetReward) resumeGameAndGetReward();
  }
  static void LuckyStarAtPlayStart() {
    if (luckyStarAtPlayStart) luckyStarAtPlayStart();
  }
  static std::string Translate(const std::string& english) {
    return translate ? translate(english) : english;
  }
  static void ShowOneButtonPopup(const std::string& title, const std::string& message,
                                 const std::string& button, std::function<void()> onButton) {
    if (showOneButtonPopup) showOneButtonPopup(title, message, button, std::move(onButton));
  }
};

}  // namespace tapline
