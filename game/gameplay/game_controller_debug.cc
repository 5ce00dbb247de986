// GameController: the developer commands of the debug panel (restarts, jumps, losses, character swaps).
#include "engine/core/log.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"

namespace tapline {

// Drives the running game from debug commands: it restarts the current song in another mode, opens
// another song or the home scene, drains the health bar, and swaps or randomizes characters. The
// mode commands differ only in the GameMode they pass to DebugRestartInMode, which needs a live
// LevelController. The other commands act on the level, stage or health bar when these exist and
// skip them when they are gone.
void GameController::DebugFreePlayGame() {
  DebugRestartInMode(GameMode::FreePlay);
}

void GameController::DebugNoteUpGame() {
  DebugRestartInMode(GameMode::FreePlayNoteUp);
}

void GameController::DebugTwoMarlixGame() {
  DebugRestartInMode(GameMode::TwoMarlix);
}

void GameController::DebugShootingGame() {
  DebugRestartInMode(GameMode::FreePlayShottingGame);
}

void GameController::DebugLandscapeGame() {
  DebugRestartInMode(GameMode::FreePlayLandscape);
}

// StartGame receives the mode and the current songID before the load and the replay run. Without a
// level controller none of the three steps happens.
void GameController::DebugRestartInMode(GameMode mode) {
  LevelController* level = LevelController::ins.Get();
  if (!level) return;
  level->StartGame(mode, songID, false);
  StartLoadNextLevel();
  ReplayLevel();
}

void GameController::DebugNextGame(int index) {
  gameState = GameState::PRE_GAME_OVER;
  const LevelController* level = LevelController::ins.Get();
  // A missing level controller and an index without a song both give null here, and both end in
  // the home scene.
  const SongPtr song = level ? level->GetSongByIndex(index) : nullptr;
  AudioManager2::Instance()->PlaySFX("confirmMenu");
  if (song)
    EnterLevel(*song);
  else
    GoToHome();
}

void GameController::DebugGameOver() {
  if (!PlayerDataStore::IsDebugMode) return;
  if (HealthBar* bar = healthBar.Get()) bar->Decrease(999);
}

void GameController::DebugSwapCharacter() {
  if (LevelController* level = LevelController::ins.Get()) level->isSwapCharacter = !level->isSwapCharacter;
  if (MapData* stage = mapData.Get()) stage->SwapCharacter();
}

// Calls alternate on debugRandomizeCharacters. From a count of 0, the first call passes 1 to the
// three selections, the second resets the stored selections and leaves the count alone, and the
// third passes 2.
void GameController::DebugChangeCharacter() {
  if (!debugRandomizeCharacters) {
    engine::Log::Info("Random character index " + std::to_string(debugChangeCharacterCount));
    ++debugChangeCharacterCount;
    SelectedCharacterResource::Instance()->RandomDorvinSelect(debugChangeCharacterCount);
    SelectedCharacterResource::Instance()->RandomSelkaSelect(debugChangeCharacterCount);
    SelectedCharacterResource::Instance()->RandomOPSelect(debugChangeCharacterCount);
  } else {
    StorageRegistry::Instance().PlayerSelections().ResetCharacterSelections();
  }
  debugRandomizeCharacters = !debugRandomizeCharacters;
  ReloadScene();
}

}  // namespace tapline
