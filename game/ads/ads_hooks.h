#pragma once

#include <functional>
#include <string>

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

  static void StartLoading(float fadeSeconds) {
    if (startLoading) startLoading(fadeSeconds);
  }
  static void EndLoading(float fadeSeconds) {
    if (endLoading) endLoading(fadeSeconds);
  }
  static std::string GameSceneName() { return gameSceneName ? gameSceneName() : std::string(); }
  static void PauseMusic() {
    if (pauseMusic) pauseMusic();
  }
  static void PlayMusic() {
    if (playMusic) playMusic();
  }
};

}  // namespace tapline
