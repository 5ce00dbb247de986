#pragma once

#include "engine/core/component_type.h"
#include "game/gameplay/notes/music_controller.h"

namespace tapline {

// The character test's song clock: no audio, a silent time that runs only while the song plays, and an end
// one second after the last chart note's end.
class CharacterSimulatorMusicController : public MusicController {
 public:
  // Seconds of simulated song time.
  float simTime = 0;
  bool isRunning = false;
  float endTime = 0;

  static void Describe(engine::TypeBuilder<CharacterSimulatorMusicController>& type);

  void Init(Song& song, GameController* controller) override;
  // Loads nothing: the song is ready at once.
  void LoadMusic(Song& song) override;
  void PlayMusic() override { isRunning = true; }
  void PauseMusic() override { isRunning = false; }
  void Update() override;
  float GetCurrentTimePlay() override { return simTime; }
  void SetTimePlayMusic(float time) override { simTime = time; }
  bool CheckEndSong() override { return simTime > endTime; }
  float GetTotalTimePlay() override { return endTime; }

  // The last chart note's start plus its length plus a second; 1 s for a chart without notes.
  void ComputeEndTime();
};

}  // namespace tapline
