/*
 * Switches the HUD's panels and buttons and runs the flows for pausing and for leaving a finished
 * game. Pausing sets the engine's time scale to 0, and both ways out of the pause panel set it
 * back to 1 before doing anything else. Replay and home after a game over share ConfirmGameOver,
 * then wait GameConfig::ANIM_TIME in a coroutine before handing over to the GameController. The
 * controller is looked up at each step, and its part is left out when there is none.
 */
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_over_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void GameUI::Start() {
  if (engine::GameObject* skipTutorial = gButtonSkipTutorial.Get()) {
    const LevelController* level = LevelController::ins.Get();
    const SongPtr song = level ? level->GetCurrentSong() : nullptr;
    // A song can be found just through a level, so the test on song also guards the read of
    // level->gameMode. It has to come first.
    skipTutorial->SetActive(song && song->id == Song::TutorialId && level->gameMode == GameMode::StoryMode);
  }
  if (PlayerDataStore::isFirstLaunchTutorial) SetShown(buttonPause.Get(), false);
}

void GameUI::HideSkipButton() {
  SetShown(gButtonSkip.Get(), false);
}

void GameUI::SetPauseButtonShown(bool shown) {
  // The first-launch tutorial overrides the caller: asking for the button then still leaves it
  // hidden, in line with Start.
  SetShown(buttonPause.Get(), shown && !PlayerDataStore::isFirstLaunchTutorial);
}

void GameUI::ShowWeekClearScreen() {
  SetShown(gWeekClear.Get(), true);
  SetShown(gGameResult.Get(), false);
  AdsManager::Instance()->ShowAdsAndLoading(false, nullptr, nullptr);
}

void GameUI::ShowResultScreen() {
  SetShown(gGameResult.Get(), true);
  SetShown(gButtonSkip.Get(), false);
  HideHudAndTapAreas();
}

// --- Pause panel ----------------------------------------------------------------------------------------

void GameUI::OnPauseButtonClick(engine::GameObject* pausePanel) {
  GameController* controller = GameController::THIS.Get();
  // A refusal leaves before anything has changed. Without a controller the panel still opens and
  // time still stops.
  if (controller && !controller->CanPause()) return;
  SetShown(pausePanel, true);
  SilenceCountdownVoices();
  if (controller) controller->PauseGame();
  AdsManager::Instance()->showBannerView(false);
  engine::Time::SetTimeScale(0);
}

void GameUI::OnPauseScreenPlayButtonClick(engine::GameObject* pausePanel) {
  // Time runs again before the ad and the resume callbacks are set up, so neither starts under a
  // time scale of 0.
  engine::Time::SetTimeScale(1);
  SetShown(pausePanel, false);
  AudioManager2::Instance()->StopBGM();
  // The controller may be gone by the time a shown ad closes.
  const auto resume = [] {
    if (GameController* controller = GameController::THIS.Get()) controller->ResumeGame();
  };
  AdsManager* ads = AdsManager::Instance();
  ads->ShowAdsAndLoading(
      true,
      [resume](bool isShowingAd) {
        // The first callback learns whether an ad is on screen. If not, play resumes at once; if
        // so, resuming is left to the second callback, so the two don't both resume the game.
        if (!isShowingAd) resume();
      },
      resume);
  ads->hideBannerView(false);
}

void GameUI::OnPauseScreenExitButtonClick() {
  engine::Time::SetTimeScale(1);
  // A leaveFromPause handler replaces the trip home. The custom song and the boosts are reset
  // after either exit.
  if (leaveFromPause)
    leaveFromPause();
  else if (GameController* controller = GameController::THIS.Get())
    controller->GoToHome();
  if (LevelController* level = LevelController::ins.Get()) level->ResetCustomSong();
  BoostItemState::ResetAll();
}

// --- After a game over -----------------------------------------------------------------------------------

void GameUI::ConfirmGameOver() {
  AudioManager2* audio = AudioManager2::Instance();
  audio->StopBGM();
  audio->PlaySFX("gameOverEnd");
  const engine::GameObject* panel = gGameOver.Get();
  const GameOverController* gameOver = panel ? panel->GetComponent<GameOverController>() : nullptr;
  // This is the panel's current animator, which may be the custom one given to ShowGameOverScreen.
  // Without a panel or an animator the sounds still change, but no closing animation is triggered.
  if (engine::Animator* animator = gameOver ? gameOver->animator.Get() : nullptr)
    animator->SetTrigger("Confirm");
}

void GameUI::OnBtnReplayClick() {
  StartCoroutine(ReplayRoutine());
}

engine::Routine GameUI::ReplayRoutine() {
  ConfirmGameOver();
  // Called before the wait, while ReplayLevel follows after it. Going home has no such step.
  if (GameController* controller = GameController::THIS.Get()) controller->StartLoadNextLevel();
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  // The controller is fetched anew, since it may have gone while the coroutine was waiting.
  if (GameController* controller = GameController::THIS.Get()) controller->ReplayLevel();
}

void GameUI::OnBtnHomeClick() {
  StartCoroutine(GoHomeRoutine());
}

engine::Routine GameUI::GoHomeRoutine() {
  ConfirmGameOver();
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  if (GameController* controller = GameController::THIS.Get()) controller->GoToHome();
}

}  // namespace tapline
