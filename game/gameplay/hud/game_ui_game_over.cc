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
#include "game/progression/ad_claims.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/loading/alpha_loading.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {
namespace {

// An empty reference is skipped, so callers can pass panels that a scene doesn't have.
void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (engine::GameObject* object = panel.Get()) object->SetActive(shown);
}

}  // namespace

// Sets up the panel before it is activated, then clears the play HUD around it. A scene without
// the panel goes straight to the controller's revival check, and the HUD stays as it was.
void GameUI::ShowGameOverScreen(engine::Animator* customGameOver) {
  GameController* controller = GameController::THIS.Get();
  engine::GameObject* panel = gGameOver.Get();
  if (!panel) {
    if (controller) controller->CheckAndShowRevivalPopup();
    return;
  }
  if (GameOverController* gameOver = panel->GetComponent<GameOverController>()) {
    // A custom animator replaces the one stored on the panel's controller, so ConfirmGameOver
    // later sends its trigger to the custom one. The player's figure is set up just when no custom
    // animator is given.
    if (customGameOver) {
      gameOver->animator = customGameOver;
      customGameOver->GetGameObject()->SetActive(true);
    } else if (const MapData* stage = controller ? controller->mapData.Get() : nullptr) {
      if (const Character* player = stage->myPlayer.Get()) {
        gameOver->charPosStart = player->GetTransform()->Position();
        gameOver->ShowFigureOf(*player);
      }
    }
  }
  SetShown(gReplayAutoScreen, false);
  SetShown(gReplayScreen, false);
  // A lose sequence that played to its end leaves its skip button up, with nothing left to skip.
  SetShown(gButtonSkip, false);
  panel->SetActive(true);
  // The score line stays over the panel.
  const engine::GameObject* scoreLine = textInfo ? textInfo->GetGameObject() : nullptr;
  // With no textInfo, scoreLine is null and every object in the list is hidden; an empty entry
  // then compares equal and is skipped, which changes nothing.
  for (const engine::Ref<engine::GameObject>& object : listStartGame)
    if (object.Get() != scoreLine) SetShown(object, false);
  SetPlayObjectsShown(false);
}

// Picks one revive panel, and the order of the checks decides: practice mode first, then the free
// revival, then the rewarded interstitial, with gReplayScreen as the fallback. The practice branch
// returns before the free-revival flag can be set.
void GameUI::ShowReplayScreen() {
  const LevelController* level = LevelController::ins.Get();
  if (level && level->IsPracticeMode()) {
    SetShown(gReplayScreen, true);
    return;
  }
  const GameController* controller = GameController::THIS.Get();
  MusicController* music = controller ? controller->musicController.Get() : nullptr;
  // Missing music counts as 0 seconds, so it is treated like a loss at the very start of the song.
  const float songTime = music ? music->GetCurrentTimePlay() : 0;
  // The limit itself is included: with a limit of 30, a loss at 30.0 seconds is still free and one
  // at 30.1 is not.
  if (ReplayGame::IsNewPlayer() || songTime <= static_cast<float>(GameConfig::TIME_PLAY_SONG_FREE_REVIVAL)) {
    // Shown first: the panel decides on its free button with the flag still unset.
    SetShown(gReplayScreen, true);
    PlayerDataStore::freeRevivalOffered = true;
    return;
  }
  AdsManager* ads = AdsManager::Instance();
  // All three must hold. A scene without gReplayAutoScreen falls through to the ordinary panel
  // instead of showing nothing.
  if (ads->IsRewardedInterstitialAdReady() && GameConfig::REPLAY_DIALOG_TYPE == 0 && gReplayAutoScreen) {
    SetShown(gReplayAutoScreen, true);
    return;
  }
  SetShown(gReplayScreen, true);
}

// --- The HUD's own ad revival -----------------------------------------------------------------------------

void GameUI::ShowAdsRewardToRevival() {
  // The ad can outlast this HUD, so the callbacks hold a Ref and look it up when they run. An
  // outcome that arrives after the HUD is gone is dropped.
  const engine::Ref<GameUI> self(this);
  const auto call = [self](void (GameUI::*outcome)()) {
    return [self, outcome] {
      if (GameUI* live = self.Get()) (live->*outcome)();
    };
  };
  AdsManager::Instance()->ShowRewardedAd(call(&GameUI::OnRevivalAdRewarded), call(&GameUI::OnRevivalAdFailed),
                                         call(&GameUI::OnRevivalAdSkipped), true,
                                         AdClaims::ThisRunOnly("a revival"));
}

void GameUI::OnRevivalAdRewarded() {
  // The ad may have been started from either panel, so both are closed before play resumes.
  SetShown(gReplayAutoScreen, false);
  SetShown(gReplayScreen, false);
  ReplayGame::ReviveAfterAd();
}

// A failed ad neither revives nor loses: the revive panel stays as it is beneath the message.
void GameUI::OnRevivalAdFailed() {
  const TextTranslator* translator = TextTranslator::Instance();
  if (CommonPopup* popup = CommonPopup::ins())
    popup->ShowOneButton(
        translator->GetCurrentLanguageText("text_3009", "Error"),
        translator->GetCurrentLanguageText("text_3001",
                                           "No ads or network is not available, please try again later"),
        translator->GetCurrentLanguageText("text_3014", "OK"),
        [] {
          // Looked up again at the click, because the popup found above may no longer exist by
          // then.
          if (CommonPopup* shown = CommonPopup::ins()) shown->Hide();
        },
        true);
  if (AlphaLoading* loading = AlphaLoading::Instance()) loading->EndLoading(ReplayGame::kLoadingFadeSeconds);
}

// Skipping the ad counts as a loss, unlike a failed one.
void GameUI::OnRevivalAdSkipped() {
  ReplayGame::LoseAfterAd();
}

}  // namespace tapline
