/*
 * Keeps a silent song clock behind the MusicController interface: Init fixes the end time from the
 * chart, LoadMusic starts the game at once, and Update adds frame time while isRunning is set.
 */
#include "game/modes/character_test/character_simulator_music_controller.h"

#include "engine/core/time.h"
#include "game/core/debug_logger.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_data.h"

namespace tapline {

void CharacterSimulatorMusicController::Describe(
    engine::TypeBuilder<CharacterSimulatorMusicController>& type) {
  type.Inherit<MusicController>()
      .Field("simTime", &CharacterSimulatorMusicController::simTime)
      .Field("isRunning", &CharacterSimulatorMusicController::isRunning)
      .Field("endTime", &CharacterSimulatorMusicController::endTime);
}

void CharacterSimulatorMusicController::Init(Song& song, GameController* controller) {
  MusicController::Init(song, controller);
  ComputeEndTime();
}

// The boxes' back entry counts as the last note: if it ends at 30.5 s, endTime becomes 31.5.
void CharacterSimulatorMusicController::ComputeEndTime() {
  // An empty chart ends a second in rather than never or at once.
  const LevelData* chart = levelData.Get();
  const BoxBaseData* last = chart && !chart->boxes.empty() ? &chart->boxes.back() : nullptr;
  endTime = (last ? last->EndTime() : 0) + 1.0f;
}

void CharacterSimulatorMusicController::LoadMusic(Song& /*song*/) {
  canStartGame = true;
  canGenerateNextNote = true;
  DebugLogger::Log("SongAudioLoadFinished");
  if (GameController* controller = gameController.Get()) controller->startGame(1);
  beatIndex = 0;
  sceneBeatIndex = 0;
}

// simTime grows after the base update, so a read of GetCurrentTimePlay in there lacks this frame's
// delta.
void CharacterSimulatorMusicController::Update() {
  MusicController::Update();
  if (isRunning) simTime += engine::Time::DeltaTime();
}

}  // namespace tapline
