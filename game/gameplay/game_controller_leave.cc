// GameController: leaving the running song for the next or previous song, another try, or the menus.
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/scene_manager.h"
#include "engine/core/wait.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/loading/scene_loading_icon.h"

namespace tapline {

// Takes the player out of the running song, either into another song, back into the same one, or
// to the menus. The catalogue's LevelController is moved to the wanted song first; when it is gone
// or has no such song, the way out is GoToHome. Replay and previous song wait for a short overlay
// and an ad before the scene changes, and the ad's callbacks carry the flow on. A scene may
// already be loading in the background by then, held in preparedSceneLoad until NextLevelCorFinish
// lets it activate. The replay method is the exception: it restarts the song without a scene
// change.
void GameController::NextLevel() {
  gameState = GameState::PRE_GAME_OVER;
  LogGASongComplete();
  LevelController* level = LevelController::ins.Get();
  const SongPtr next = level ? level->NextSong() : nullptr;
  AudioManager2::Instance()->PlaySFX("confirmMenu");
  if (next)
    EnterLevel(*next);
  else
    GoToHome();
}

// The order matters: the mode is settled first, because both the stored unlock and the coroutine's
// arguments read it from the level controller.
void GameController::EnterLevel(const Song& song) {
  LevelController* level = LevelController::ins.Get();
  if (!level) return;
  // A song whose note-up form is not unlocked is played in plain free play. The change is made on
  // the shared level controller, so it also holds after this song.
  if (level->gameMode == GameMode::FreePlayNoteUp && !song.IsNoteUpUnlocked(GameMode::FreePlay))
    level->gameMode = GameMode::FreePlay;
  if (level->CanUnlockSong()) PlayerDataStore::SetSongUnlocked(level->gameMode, song.id, 1);
  const bool story = level->IsStoryMode();
  StartCoroutine(EnterGameCor(song, level->gameMode, level->gameDifficultMode, story && level->IsTryWeek(),
                              story, true, nullptr, true, nullptr));
}

void GameController::LogGASongComplete() {
  AnalyticsHub::Instance().GameEvents().LogPlayComplete(SongIndexProgression(), score);
}

// A song id of 7 gives the mode's name followed by _song_index_7. Without a level controller the
// result is that of FreePlay with index 0. The complete and the fail event both use it.
std::string GameController::SongIndexProgression() const {
  const LevelController* level = LevelController::ins.Get();
  const GameMode mode = level ? level->gameMode : GameMode::FreePlay;
  const int index = level ? level->currentSongId : 0;
  return engine::EnumToName(mode) + "_song_index_" + std::to_string(index);
}

void GameController::StartLoadNextLevel() {
  PrepareSceneLoad(LevelController::GetSceneGameName());
}

// The first load wins: while one is held, a further call changes nothing, even for another scene
// name.
void GameController::PrepareSceneLoad(const std::string& scene) {
  if (preparedSceneLoad) return;
  preparedSceneLoad = engine::SceneManager::LoadSceneAsync(scene);
  // Keeps the loaded scene from replacing the running one until NextLevelCorFinish allows it.
  preparedSceneLoad->SetAllowSceneActivation(false);
}

void GameController::NextLevelCorFinish() {
  // A later load of another scene cancels a held one; the player still gets the song again.
  if (!preparedSceneLoad || preparedSceneLoad->Cancelled()) {
    engine::SceneManager::LoadScene(LevelController::GetSceneGameName());
    return;
  }
  preparedSceneLoad->SetAllowSceneActivation(true);
}

void GameController::ReplayLevel() {
  gameState = GameState::PRE_GAME_OVER;
  LevelController* level = LevelController::ins.Get();
  if (level && level->ReplaySong())
    StartCoroutine(ReplayLoadCor());
  else
    GoToHome();
}

void GameController::PreviousLevel() {
  // Started before the song is chosen, so the scene can load while the overlay and the ad run.
  StartLoadNextLevel();
  gameState = GameState::PRE_GAME_OVER;
  LevelController* level = LevelController::ins.Get();
  if (level && level->PreviousSong())
    StartCoroutine(ReplayLoadCor());
  else
    GoToHome();
}

engine::Routine GameController::ReplayLoadCor() {
  if (SceneLoading* overlay = SceneLoading::Instance()) overlay->StartLoading();
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  AudioManager2::Instance()->StopBGM();
  // The callbacks can outlive this coroutine and the controller, so they go through a Ref and test
  // it at the time of the call.
  const engine::Ref<GameController> self(this);
  AdsManager::Instance()->ShowAdsAndLoading(
      true,
      [self](bool isShowingAd) {
        if (GameController* controller = self.Get()) controller->OnReplayAdResult(isShowingAd);
      },
      [self] {
        if (GameController* controller = self.Get()) controller->OnReplayAdClosed();
      });
}

// Without an ad the scene changes right here. With one, the change is left to OnReplayAdClosed.
void GameController::OnReplayAdResult(bool isShowingAd) {
  if (!isShowingAd) NextLevelCorFinish();
}

void GameController::OnReplayAdClosed() {
  NextLevelCorFinish();
}

// The reset comes before the music is allowed to start, so the new try begins from a cleared
// state.
void GameController::replay() {
  ResetPlay();
  if (MusicController* music = musicController.Get()) music->SetCanStartGame(true);
}

void GameController::GoToHome() {
  AudioManager2::Instance()->StopBGM();
  if (SceneLoadingIcon* icon = SceneLoadingIcon::Instance()) icon->StartLoading();
  AdsManager::Instance()->showBannerView(false);
  StartCoroutine(ReturnToMenuCor());
}

engine::Routine GameController::ReturnToMenuCor() {
  const SceneLoadingIcon* icon = SceneLoadingIcon::Instance();
  // Gives the loading icon started in GoToHome time to play its animation; without an icon the
  // wait is 0 seconds.
  co_yield engine::Wait::Seconds(icon ? icon->AnimTime() : 0);
  const LevelController* level = LevelController::ins.Get();
  LeaveThroughInterstitial(level && level->gameMode == GameMode::EventMode ? std::string(SCENE_EVENT_REGULAR)
                                                                           : SCENE_MODE_SELECT());
}

// The scene name is copied into both callbacks, since the caller's string may be gone when the ad
// closes. They hold no controller, so the menu also loads after this object is destroyed.
void GameController::LeaveThroughInterstitial(const std::string& scene) {
  AdsManager::Instance()->ShowAdsAndLoading(
      true,
      [scene](bool isShowingAd) {
        if (!isShowingAd) engine::SceneManager::LoadScene(scene);
      },
      [scene] { engine::SceneManager::LoadScene(scene); });
}

}  // namespace tapline
