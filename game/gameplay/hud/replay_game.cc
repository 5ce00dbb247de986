/*
 * Offers a way back into a lost run and turns the answer into either Revival or gameOver on the
 * running GameController. Enabling the panel starts the countdown, if there is one, and chooses
 * which of the two buttons shows. A finished countdown takes the same ad path as the ad button.
 * The ad outcomes are static, so they work without a live panel.
 */
#include "game/gameplay/hud/replay_game.h"

#include <string>

#include "engine/core/log.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/progression/ad_claims.h"
#include "game/storage/player_data_store.h"
#include "game/ui/counters/time_count_down.h"
#include "game/ui/popups/loading/alpha_loading.h"

namespace tapline {
namespace {

// Without a controller or music the time reads as 0, the very start of the song.
float SongTime() {
  const GameController* controller = GameController::THIS.Get();
  MusicController* music = controller ? controller->musicController.Get() : nullptr;
  return music ? music->GetCurrentTimePlay() : 0;
}

void EndLoading() {
  if (AlphaLoading* loading = AlphaLoading::Instance()) loading->EndLoading(ReplayGame::kLoadingFadeSeconds);
}

}  // namespace

void ReplayGame::ReviveAfterAd() {
  if (GameController* controller = GameController::THIS.Get()) controller->Revival(false);
  EndLoading();
  AudioManager2::Instance()->StopBGM();
}

void ReplayGame::LoseAfterAd() {
  if (GameController* controller = GameController::THIS.Get()) controller->gameOver();
  EndLoading();
}

void ReplayGame::Describe(engine::TypeBuilder<ReplayGame>& type) {
  type.Field("txtCountDown", &ReplayGame::txtCountDown)
      .Field("btnRevival", &ReplayGame::btnRevival)
      .Field("btnFreeRevival", &ReplayGame::btnFreeRevival)
      .Operation("ShowAdsRewardToRevival", &ReplayGame::ShowAdsRewardToRevival)
      .Operation("FreeRevival", &ReplayGame::FreeRevival)
      .Operation("Skip", &ReplayGame::Skip);
}

// Both parts are optional: a panel without a countdown text starts no timer, and one lacking
// either button leaves both untouched. The free or ad choice is made once here and does not follow
// the song afterwards.
void ReplayGame::OnEnable() {
  if (TimeCountDown* countDown = txtCountDown.Get()) {
    const engine::Ref<ReplayGame> self(this);
    countDown->StartRun(
        kCountDownSeconds,
        [self](bool) {
          if (ReplayGame* live = self.Get()) live->OnCountDownFinished();
        },
        [](int) {});
  }
  engine::GameObject* paid = btnRevival.Get();
  engine::GameObject* free = btnFreeRevival.Get();
  if (!paid || !free) return;
  const bool isFree = IsFreeRevival();
  free->SetActive(isFree);
  paid->SetActive(!isFree);
}

// For a new player the song time plays no part. For others the limit is inclusive, so a loss
// exactly at TIME_PLAY_SONG_FREE_REVIVAL is still free.
bool ReplayGame::IsFreeRevival() {
  const LevelController* level = LevelController::ins.Get();
  const bool food = level && level->gameMode == GameMode::Food;
  if (IsNewPlayer()) return !food;
  return SongTime() <= static_cast<float>(GameConfig::TIME_PLAY_SONG_FREE_REVIVAL) && !food;
}

bool ReplayGame::IsNewPlayer() {
  int played = PlayerDataStore::GetGamesPlayed();
  if (played < 0) {
    engine::Log::Error("The stored number of games played is negative (" + std::to_string(played) +
                       "); it counts as 0");
    played = 0;
  }
  return !PlayerDataStore::freeRevivalOffered && played <= GameConfig::TIME_PLAY_GAME_FREE_REVIVAL;
}

void ReplayGame::OnCountDownFinished() {
  ShowAdsRewardToRevival();
  Hide();
}

void ReplayGame::ShowAdsRewardToRevival() {
  // The revival starts from the ad's answer: the panel goes with it.
  const engine::Ref<ReplayGame> self(this);
  // The panel may be gone when the ad answers, so only hiding it depends on the weak reference;
  // the revival happens either way.
  auto revive = [self] {
    if (ReplayGame* live = self.Get()) live->Hide();
    ReviveAfterAd();
  };
  AdsManager* ads = AdsManager::Instance();
  const LevelController* level = LevelController::ins.Get();
  if (level && level->IsPracticeMode()) {
    ads->ShowAdsAndLoading(
        true,
        [revive](bool shown) {
          // When no ad was shown the revival runs here; otherwise it is left to the second
          // callback.
          if (!shown) revive();
        },
        revive);
    return;
  }
  ads->ShowRewardedInterstitialAd(revive, LoseAfterAd, LoseAfterAd, AdClaims::ThisRunOnly("a revival"));
}

void ReplayGame::FreeRevival() {
  Hide();
  const float now = SongTime();
  // A new player can get here later in the song than the limit. Revival then receives false, the
  // same value as after an ad.
  if (GameController* controller = GameController::THIS.Get())
    controller->Revival(now <= static_cast<float>(GameConfig::TIME_PLAY_SONG_FREE_REVIVAL));
  AudioManager2::Instance()->StopBGM();
}

void ReplayGame::Skip() {
  Hide();
  if (GameController* controller = GameController::THIS.Get()) controller->gameOver();
  // Stopping the timer keeps its end from asking for an ad after the run has already been given
  // up.
  if (TimeCountDown* countDown = txtCountDown.Get()) countDown->Stop();
}

void ReplayGame::Hide() {
  GetGameObject()->SetActive(false);
}

}  // namespace tapline
