#pragma once

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/stage/bpm_tick.h"

namespace tapline {

class MapData;

// The game that plays the stage, as the stage and the in-song events see it. The game controller
// implements it; the stage reaches it through the scene's holder, the events and the value handlers through
// the controller that woke last.
class PlayingGame {
 public:
  virtual ~PlayingGame() = default;

  // The controller of the game scene's holder (GameStatic), or null.
  static PlayingGame* OfScene();
  // How OfScene finds the holder's controller; the game floor sets it when a holder wakes.
  inline static PlayingGame* (*sceneGameLookup)() = nullptr;
  // The controller that woke last, until it goes; null before.
  static PlayingGame* Latest();

  virtual bool isPlaying() const = 0;
  // The song clock, or null.
  virtual BPMTick* SongClock() const = 0;
  // The stage's background root that the camera follows, or null.
  virtual engine::GameObject* Background() const = 0;
  virtual float GetAccuracy() const = 0;
  // The health over the bar's maximum; none without a bar or a maximum.
  virtual std::optional<float> HealthFraction() const = 0;
  // The health bar shows the sides' current characters.
  virtual void RefreshHealthBar() = 0;
  // The length of the song's loaded music in seconds; 0 without one.
  virtual float MusicLength() const = 0;
  // The stage map the game plays on, or null.
  virtual MapData* StageMap() const = 0;
  // The stage's characters and effects join or leave the song clock's beat listeners.
  virtual void AddTick(MapData* stage) = 0;
  virtual void RemoveTick(MapData* stage) = 0;

 protected:
  static void BecomeLatest(const engine::Object& controller);
  static void StopBeingLatest(const engine::Object& controller);

 private:
  inline static engine::ObjectKey latest_;
};

}  // namespace tapline
