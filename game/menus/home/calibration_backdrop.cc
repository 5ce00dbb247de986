/*
 * Stops the music and wakes a paused song's clock while a calibration screen is open, then puts
 * both back. PausedGame looks at the game state and not at the time scale, so Restore still finds
 * the song paused after Suspend has set the scale to 1. The calls must pair, since resumeMusic
 * holds the answer of the latest Suspend.
 */
#include "game/menus/home/calibration_backdrop.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/audio/audio_manager2.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/menus/home/setting_controller.h"
#include "game/stage/map_data.h"

namespace tapline {
namespace {

// The running song's controller while the song is paused; null otherwise.
GameController* PausedGame() {
  GameController* game = GameStatic::RunningController();
  return game && game->gameState == GameController::GameState::PAUSE ? game : nullptr;
}

void ShowStage(GameController& game, bool shown) {
  if (MapData* stage = game.mapData.Get()) stage->GetGameObject()->SetActive(shown);
}

}  // namespace

void CalibrationBackdrop::Suspend() {
  AudioManager2* audio = AudioManager2::Instance();
  // Read before the pause; afterwards the music would no longer count as playing.
  resumeMusic = audio->IsPlayingBGM();
  audio->PauseBGM();
  if (GameController* game = PausedGame()) {
    ShowStage(*game, false);
    engine::Time::SetTimeScale(1);
  }
}

void CalibrationBackdrop::Restore() {
  if (SettingController* settings = engine::FindObjectOfType<SettingController>())
    settings->UpdateDelayTimeText();
  if (resumeMusic) AudioManager2::Instance()->PlayBGM();
  if (GameController* game = PausedGame()) {
    ShowStage(*game, true);
    engine::Time::SetTimeScale(0);
  }
}

}  // namespace tapline
