#pragma once

#include <string>

#include "engine/core/routine.h"
#include "game/catalogue/song.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

// The controller of the scene that holds a song played inside its own stage (the loop-mixing games): it
// frees the other songs' bundles, places a copy of the song's stage under itself (the copy runs the song
// from there), counts the play and reports its start. It also leads back to the menus, which the level
// controller also asks for when it has no song to enter.
class GameContainerController : public SceneController {
 public:
  // Replaces the scene controller's start step.
  void Start() override;

  virtual void LogGASongFail(const std::string& songId, int score);
  virtual void LogGASongStart(const std::string& songId);
  virtual void LogGASongComplete(const std::string& songId, int score);
  // The test stage when one is set, else the song's stage once its bundle is checked; a stage that cannot
  // be had shows the download-failed popup.
  virtual engine::Routine LoadStageCor(Song song);
  virtual void LoadStage(const Song& song);
  // Stops the music, shows the loading indicator and the banner, then leaves for the mode select (after an
  // interstitial when one is shown).
  void GoToHome() override;

 private:
  engine::Routine GoToHomeCor();
  void OnStageLoadFailed(const Song& song);
};

}  // namespace tapline
