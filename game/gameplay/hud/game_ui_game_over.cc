// GameUI: the game-over panel and the choice of revive panel.
#include "engine/anim/animator.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_over_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/replay_game.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (engine::GameObject* object = panel.Get()) object->SetActive(shown);
}

}  // namespace

void GameUI::ShowGameOverScreen(engine::Animator* customGameOver) {
  GameController* controller = GameController::THIS.Get();
  engine::GameObject* panel = gGameOver.Get();
  if (!panel) {
    if (controller) controller->CheckAndShowRevivalPopup();
    return;
  }
  if (GameOverController* gameOver = panel->GetComponent<GameOverController>()) {
    if (customGameOver) {
      gameOver->animator = customGameOver;
      customGameOver->GetGameObject()->SetActive(true);
    } else if (const MapData* stage = controller ? controller->mapData.Get() : nullptr) {
      if (const Character* player = stage->myPlayer.Get())
        gameOver->charPosStart = player->GetTransform()->Position();
    }
  }
  SetShown(gReplayAutoScreen, false);
  SetShown(gReplayScreen, false);
  panel->SetActive(true);
}

void GameUI::ShowReplayScreen() {
  const LevelController* level = LevelController::ins.Get();
  if (level && level->IsPracticeMode()) {
    SetShown(gReplayScreen, true);
    return;
  }
  const GameController* controller = GameController::THIS.Get();
  MusicController* music = controller ? controller->musicController.Get() : nullptr;
  const float songTime = music ? music->GetCurrentTimePlay() : 0;
  if (ReplayGame::IsNewPlayer() || songTime <= static_cast<float>(GameConfig::TIME_PLAY_SONG_FREE_REVIVAL)) {
    // Shown first: the panel decides on its free button with the flag still unset.
    SetShown(gReplayScreen, true);
    PlayerDataStore::freeRevivalOffered = true;
    return;
  }
  AdsManager* ads = AdsManager::Instance();
  if (ads->IsRewardedInterstitialReady() && GameConfig::REPLAY_DIALOG_TYPE == 0 && gReplayAutoScreen) {
    SetShown(gReplayAutoScreen, true);
    return;
  }
  SetShown(gReplayScreen, true);
}

}  // namespace tapline
