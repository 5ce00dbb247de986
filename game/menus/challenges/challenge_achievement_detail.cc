/*
 * Fills the step panel and carries a press of play through to the challenge scene. Show stores the
 * challenge and step that later calls read back. OnPlayButtonClicked reaches PlayStep directly or
 * through the rewarded ad's callback; PlayStep calls StartSong, whose routine waits, downloads if
 * needed and ends in LoadGameScene, at once or after an interstitial. Show and the tabs write
 * gameModeChallenge on the shared LevelController, and StartSong sets the difficulty there.
 */
#include "game/menus/challenges/challenge_achievement_detail.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/wait.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/progression/ad_claims.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/toast_manager.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {
namespace {

// An empty reference is skipped, so a mark that is not assigned needs no check by the caller.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

}  // namespace

void ChallengeAchievementDetail::Describe(engine::TypeBuilder<ChallengeAchievementDetail>& type) {
  type.Field("txtDescription", &ChallengeAchievementDetail::txtDescription)
      .Field("txtTitle", &ChallengeAchievementDetail::txtTitle)
      .Field("adsIcon", &ChallengeAchievementDetail::adsIcon)
      .Field("imgIcon", &ChallengeAchievementDetail::imgIcon)
      .Field("noteDownButton", &ChallengeAchievementDetail::noteDownButton)
      .Field("noteUpButton", &ChallengeAchievementDetail::noteUpButton)
      .Field("riduzIvuButton", &ChallengeAchievementDetail::riduzIvuButton)
      .Field("shootingGameButton", &ChallengeAchievementDetail::shootingGameButton)
      .Field("gameDificultModeEasy", &ChallengeAchievementDetail::gameDificultModeEasy)
      .Field("gameDificultModeNormal", &ChallengeAchievementDetail::gameDificultModeNormal)
      .Field("gameDificultModeHard", &ChallengeAchievementDetail::gameDificultModeHard)
      .Field("gameDificultModeHell", &ChallengeAchievementDetail::gameDificultModeHell)
      .Operation("OnPlayButtonClicked", &ChallengeAchievementDetail::OnPlayButtonClicked)
      .Operation("SelectNoteDownMode", &ChallengeAchievementDetail::SelectNoteDownMode)
      .Operation("SelectNoteUpMode", &ChallengeAchievementDetail::SelectNoteUpMode)
      .Operation("SelectRiduzIvuMode", &ChallengeAchievementDetail::SelectRiduzIvuMode)
      .Operation("SelectShootingGameMode", &ChallengeAchievementDetail::SelectShootingGameMode);
}

// Both references are stored before the null check. After a call with either one missing, the
// texts and visibility stay as they were, but the play button does nothing, since
// OnPlayButtonClicked needs both.
void ChallengeAchievementDetail::Show(BaseChallenge* shown, ChallengeAchievement* step) {
  challenge = shown;
  challengeAchievement = step;
  if (!shown || !step) {
    engine::Log::Error("The step detail panel was shown without a challenge step");
    return;
  }
  const LevelController* level = LevelController::ins.Get();
  const std::string songId = step->SongId();
  // An empty id or an absent level controller gives a null song, which only hides the icon; the
  // rest of the panel is still filled.
  const SongPtr song = level && !songId.empty() ? level->GetSong(songId) : nullptr;
  if (engine::UiText* text = txtDescription.Get()) text->SetText(step->Description());
  if (engine::UiText* text = txtTitle.Get()) text->SetText(step->Title());
  SetShown(adsIcon, step->IsPassedByAds(shown->id));
  GetGameObject()->SetActive(true);
  // The colour stays white so that a face shows untinted, and alpha alone hides the image: 1 with
  // a face, 0 without one.
  if (engine::UiImage* icon = imgIcon.Get()) {
    engine::Sprite* face = song ? song->opCharacterIcon.Get() : nullptr;
    icon->SetSprite(face);
    icon->SetColor({1, 1, 1, face ? 1.0f : 0.0f});
  }
  const std::vector<GameMode> modes = step->GameModes();
  const auto offers = [&modes](GameMode mode) {
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
  };
  // The order of this table does not choose the starting tab; the step's own list does. A step
  // listing FreePlayNoteUp, then FreePlay, shows the first two tabs and starts on noteUpButton.
  const std::pair<engine::Ref<TabHeader>, GameMode> tabs[] = {
      {noteDownButton, GameMode::FreePlay},
      {noteUpButton, GameMode::FreePlayNoteUp},
      {riduzIvuButton, GameMode::RiduzIvuFreePlay},
      {shootingGameButton, GameMode::FreePlayShottingGame}};
  for (const auto& [tab, mode] : tabs)
    if (TabHeader* header = tab.Get()) header->GetGameObject()->SetActive(offers(mode));
  // This replaces the choice left by an earlier panel or tab, so play without touching a tab uses
  // the step's first mode. The step has to list at least one mode.
  if (LevelController* selection = LevelController::ins.Get()) selection->gameModeChallenge = modes.front();
  // setActive is the header's own selected state, separate from the SetActive above that shows or
  // hides its object.
  for (const auto& [tab, mode] : tabs)
    if (TabHeader* header = tab.Get()) header->setActive(modes.front() == mode);
  // At most one of the four marks ends up visible, and the others are switched off explicitly
  // because the panel is reused from step to step.
  const DifficultMode difficulty = step->GetDifficultMode();
  SetShown(gameDificultModeEasy, difficulty == DifficultMode::easy);
  SetShown(gameDificultModeNormal, difficulty == DifficultMode::normal);
  SetShown(gameDificultModeHard, difficulty == DifficultMode::hard);
  SetShown(gameDificultModeHell, difficulty == DifficultMode::hell);
}

// Only the shared choice changes here. It holds until another tab is pressed or Show runs again.
void ChallengeAchievementDetail::SelectMode(GameMode mode) {
  if (LevelController* level = LevelController::ins.Get()) level->gameModeChallenge = mode;
}

void ChallengeAchievementDetail::OnPlayButtonClicked() {
  const BaseChallenge* shown = challenge.Get();
  const ChallengeAchievement* step = challengeAchievement.Get();
  if (!shown || !step) return;
  // Only a step passed by an ad asks for another one; a step passed by a play, or not passed yet,
  // starts at once.
  if (!step->IsPassedByAds(shown->id)) {
    PlayStep();
    return;
  }
  DebugLogger::Log("REQUIRE ADS!!!");
  // The ad may end after the panel has gone, so the callback looks the panel up again through a
  // Ref. The failure handler is static and needs no panel.
  const engine::Ref<ChallengeAchievementDetail> self(this);
  AdsManager::Instance()->ShowRewardedAd(
      [self] {
        if (ChallengeAchievementDetail* panel = self.Get()) panel->OnRewardedAdSuccess();
      },
      &ChallengeAchievementDetail::OnRewardedAdFailed, nullptr, true,
      AdClaims::ThisRunOnly("a challenge step's play"));
  // Logged whenever the ad is requested, whatever its outcome.
  AnalyticsHub::Instance().ChallengeEvents().LogWatchAdsToPlay(shown->id, step->id);
}

void ChallengeAchievementDetail::OnRewardedAdFailed() {
  DebugLogger::Log("No ads avaiable now");
  (void)ToastManager::Instance()->showToast(TextTranslator::Instance()->GetCurrentLanguageText(
      "text_3001", "No ads or network is not available, please try again later"));
}

// After a rewarded ad this runs much later than the press, so the references are read and checked
// again.
void ChallengeAchievementDetail::PlayStep() {
  BaseChallenge* shown = challenge.Get();
  ChallengeAchievement* step = challengeAchievement.Get();
  if (!shown || !step) return;
  // StartSong uses the level controller without a check of its own, so its presence has to be
  // settled here.
  if (step->SongId().empty() || !LevelController::ins) {
    engine::Log::Error("Challenge step " + step->id + " names no song to play; nothing starts");
    return;
  }
  StartSong(*step);
  // The routine begun in StartSong yields before it can reach its failure branch, so the reset
  // there comes after this record and clears it.
  shown->SetPlayingChallenge(step);
}

void ChallengeAchievementDetail::StartSong(ChallengeAchievement& step) {
  LevelController* level = LevelController::ins.Get();
  // Read before StartGame is given the Challenge mode, so that a failed download can put the
  // earlier mode back.
  const GameMode modeBefore = level->gameMode;
  level->isSwapCharacter = false;
  level->gameDifficultMode = step.GetDifficultMode();
  const std::string songId = step.SongId();
  level->StartGame(GameMode::Challenge, songId, false);
  AudioManager2::Instance()->StopBGM();
  AudioManager2::Instance()->PlaySFX("confirmMenu", "", -1);
  // The loading screen stays up while the routine works; each of its exits that starts nothing
  // must call EndLoading, or the player would be left behind it.
  SceneLoading::Instance()->StartLoading();
  StartCoroutine(EnterGameAfterAds(songId, modeBefore));
  if (const BaseChallenge* shown = challenge.Get())
    AnalyticsHub::Instance().ChallengeEvents().LogStartedChallenge(shown->id, step.id);
}

// Both parameters are taken by value because the routine outlives StartSong: a reference to its
// local songId would dangle after the first yield.
engine::Routine ChallengeAchievementDetail::EnterGameAfterAds(std::string songId, GameMode modeBefore) {
  LevelController* level = LevelController::ins.Get();
  const SongPtr song = level ? level->GetSong(songId) : nullptr;
  // The song is looked up before this wait but a missing one is handled after it, so the loading
  // screen is up for ANIM_TIME seconds in either case.
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  if (!song) {
    engine::Log::Error("Challenge song " + songId + " is not in the song list; nothing starts");
    SceneLoading::Instance()->EndLoading();
    co_return;
  }
  if (!song->isIncludeInBuild) {
    AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
    co_yield delivery->CheckAndDownloadMap(*song, true, true, nullptr);
    // The yield hands back no result, so success is read from the delivery's own state.
    if (!delivery->IsLoaded(*song)) {
      SceneController::DownloadSongFailPopup(*song);
      SceneLoading::Instance()->EndLoading();
      // Nothing was played: the step is no longer the one being played, nor the mode the challenge's.
      BaseChallenge::PlayingChallenge.Reset();
      BaseChallenge::PlayingChallengeAchievement.Reset();
      // The controller is fetched again, since the pointer at the top was taken before the waits
      // and may be out of date.
      if (LevelController* selection = LevelController::ins.Get()) selection->SetGameMode(modeBefore);
      co_return;
    }
  }
  const BaseChallenge* shown = challenge.Get();
  const ChallengeAchievement* step = challengeAchievement.Get();
  const bool passedByAd = shown && step && step->IsPassedByAds(shown->id);
  // The interstitial is skipped for a step that already cost a rewarded ad and for a player still
  // below the games threshold. The comparison is strict: a count equal to the threshold does get
  // the ad.
  if (PlayerDataStore::GetGamesPlayed() < GameConfig::TIME_PLAY_GAME_SHOW_CHANGE_SCREEN_ADS || passedByAd) {
    LoadGameScene();
    co_return;
  }
  const engine::Ref<ChallengeAchievementDetail> self(this);
  AdsManager::Instance()->ShowAdsAndLoading(
      false,
      [self](bool shownAd) {
        if (ChallengeAchievementDetail* panel = self.Get()) panel->OnInterstitialResult(shownAd);
      },
      [self] {
        if (ChallengeAchievementDetail* panel = self.Get()) panel->OnInterstitialClosed();
      });
}

// Loads only when no ad was shown. With an ad on screen the load is left to OnInterstitialClosed,
// so the scene does not start loading behind it.
void ChallengeAchievementDetail::OnInterstitialResult(bool shown) {
  if (!shown) LoadGameScene();
}

// The scene's name is asked for only now, after any download or ad, so it follows the level
// controller's state at this moment.
void ChallengeAchievementDetail::LoadGameScene() {
  engine::SceneManager::LoadSceneAsync(LevelController::GetSceneGameChallengeName());
}

}  // namespace tapline
