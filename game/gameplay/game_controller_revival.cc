// GameController: running out of health, the pre-game-over and lose sequences, the revive offer, the
// revival and the lost end.
#include <algorithm>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/services/haptics.h"
#include "engine/services/services.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/debug_logger.h"
#include "game/core/delayed_call.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/pre_game_over_controller.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/player_health2.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

// Leads from the loss of all health to a revival or to the lost end. PreGameOver stops the song
// and passes through the optional pre-game-over sequence to the lose animations, after which
// ShowGameOver brings up the game over screen. CheckAndShowRevivalPopup then offers another try or
// ends the song in gameOver, and Revival refills the health and restarts the rewound song. The
// state GAME_OVER, set at the start, keeps a repeated PreGameOver from running the steps twice.
// The tutorial song in either story mode is exempt and plays on.
bool IsStoryTutorial(const LevelController* level, const std::string& songId) {
  return level && songId == "tutorial" &&
         (level->gameMode == GameMode::StoryMode || level->gameMode == GameMode::StoryModeNoteUp);
}

}  // namespace

void GameController::PreGameOver() {
  const LevelController* level = LevelController::ins.Get();
  if (IsStoryTutorial(level, songID)) return;
  if (gameState == GameState::GAME_OVER) return;
  DebugLogger::Log("PreGameOver");
  // Set before anything else is stopped or logged, so further damage in the same frame finds the
  // check above closed and the failure is logged once.
  gameState = GameState::GAME_OVER;
  if (GameUI* ui = gameUI.Get()) ui->SetPauseButtonShown(false);
  if (MusicController* music = musicController.Get()) music->PauseMusic();
  PauseStageVideos();
  LogGASongFail();
  engine::Services::Haptics().Failure();
  // Without a sequence object there is nothing to wait for, so the lose animations start at once.
  if (!PreGameOverController::Instance.Get()) {
    PlayLoseAnimations();
    return;
  }
  // One frame first, so the reason the killing event records after its damage is in place.
  StartCoroutine(
      DelayedCall::WaitThenInvoke(engine::Time::DeltaTime(), [self = engine::Ref<GameController>(this)] {
        if (GameController* controller = self.Get()) controller->StartPreGameOverSequence();
      }));
}

void GameController::StartPreGameOverSequence() {
  // Looked up again because the object seen in PreGameOver may be gone after the wait.
  PreGameOverController* sequence = PreGameOverController::Instance.Get();
  if (!sequence) {
    PlayLoseAnimations();
    return;
  }
  sequence->PreGameOver([self = engine::Ref<GameController>(this)] {
    if (GameController* controller = self.Get()) controller->OnPreGameOverFinished();
  });
}

void GameController::OnPreGameOverFinished() {
  PlayLoseAnimations();
}

void GameController::PlayLoseAnimations() {
  if (HealthBar* bar = healthBar.Get()) bar->UpdateBar(0);
  MapData* stage = mapData.Get();
  // A loss in the first-launch tutorial adds a dialog to the stage's lose animations and sends the
  // player home afterwards, in place of the game over screen.
  if (stage && PlayerDataStore::isFirstLaunchTutorial) {
    if (const engine::GameObject* dialog = engine::Templates::Load(kTutorialLoseDialog)) {
      stage->listLoseAnimation.emplace_back(engine::Instantiate(dialog, stage->GetTransform()));
      returnHomeAfterEnd = true;
    } else {
      engine::Log::Error(std::string("Dialog template missing: ") + kTutorialLoseDialog);
    }
    // Cleared even when the template is missing, so later losses take the normal path.
    PlayerDataStore::isFirstLaunchTutorial = false;
  }
  // Tested after the dialog is added, so a stage with no lose animations of its own still plays
  // the dialog.
  if (!stage || stage->listLoseAnimation.empty()) {
    FinishLoseAnimations();
    return;
  }
  // The lose animations reuse the start animations' fields, which must be filled before the
  // coroutine starts. The list is a copy, so later changes to the stage's list do not affect this
  // run.
  isStartAnimationDone = false;
  playingStartAnimations = stage->listLoseAnimation;
  startAnimationRoutine = StartCoroutine(RunLoseAnimationsCor());
}

void GameController::FinishLoseAnimations() {
  AudioManager2::Instance()->StopBGM();
  isStartAnimationDone = true;
  if (returnHomeAfterEnd) {
    LoadScene(SCENE_HOME);
    return;
  }
  ShowGameOver();
}

void GameController::ShowGameOver() {
  DebugLogger::Log("GameOver");
  gameState = GameState::GAME_OVER;
  FocusCharacter(nullptr);
  const MapData* stage = mapData.Get();
  // Without a GameUI there is no screen to show, so the decision about a revival is made directly.
  if (GameUI* ui = gameUI.Get())
    ui->ShowGameOverScreen(stage ? stage->animCustomGameOver.Get() : nullptr);
  else
    CheckAndShowRevivalPopup();
  if (AdsManager* ads = AdsManager::ins.Get()) ads->showBannerView(false);
}

void GameController::LogGASongFail() {
  AnalyticsHub::Instance().GameEvents().LogPlayFail(SongIndexProgression(), score);
}

// Practice has no limit. Otherwise the count must be below it: with a limit of 2, the offer comes
// after 0 or 1 revivals and the song ends after 2. Without a GameUI the song ends in any case.
void GameController::CheckAndShowRevivalPopup() {
  const LevelController* level = LevelController::ins.Get();
  const bool practice = level && level->IsPracticeMode();
  const int used = level ? level->numRevival : 0;
  GameUI* ui = gameUI.Get();
  if (ui && (practice || used < GameConfig::NUMBER_REVIVAL_TIME))
    ui->ShowReplayScreen();
  else
    gameOver();
}

// The revival is counted here, when it takes place, not when it is offered. The health is restored
// before the restart is scheduled.
void GameController::Revival(bool halfHealth) {
  if (LevelController* level = LevelController::ins.Get()) ++level->numRevival;
  // With a maximum of 100, a half revival starts at 50. The PlayerHealth2 counter below is
  // refilled completely in both cases.
  if (HealthBar* bar = healthBar.Get())
    bar->SetPlayerHealth(halfHealth ? bar->MAX_HEALTH * 0.5f : bar->MAX_HEALTH);
  if (PlayerHealth2* counter = PlayerHealth2::ins.Get()) counter->RecoverFull();
  if (GameUI* ui = gameUI.Get()) ui->SetPauseButtonShown(true);
  RewindAndRestart(&GameController::RestartAfterRevival);
}

void GameController::RestartAfterRevival() {
  // The same restart as after a rewarded resume: the notes go back with the music, 3 s without loss, and
  // the countdown.
  RestartAfterReward();
}

// The score is stored in DataTransaction and added to the level before the result screen is
// opened. The boosts are reset here, so they do not carry over into the next song.
void GameController::gameOver() {
  DataTransaction::Instance()->songScore = score;
  if (LevelController* level = LevelController::ins.Get()) level->AddScore(score, isCustomSong);
  BoostItemState::ResetAll();
  GoToResultScreen(GameResultType::LOSE);
}

// Halves the engine's time scale, which stays that way until FinishSlowMotion sets it back to 1.
void GameController::StartSlowMotion() {
  engine::Time::SetTimeScale(0.5f);
}

void GameController::FinishSlowMotion() {
  engine::Time::SetTimeScale(1);
}

}  // namespace tapline
