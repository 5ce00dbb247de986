// VantorGameResult: which buttons a play leaves, what each does, and song unlocking by coins or ads.
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/game_config.h"
#include "game/core/game_object_extensions.h"
#include "game/core/game_static_store.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_static.h"
#include "game/progression/song_ad_unlock.h"
#include "game/ranking/player_info_controller.h"
#include "game/results/game_result_scene_controller.h"
#include "game/results/notice_new_version_controller.h"
#include "game/results/vantor_game_result.h"
#include "game/storage/player_data_store.h"
#include "game/storage/song_purchase.h"
#include "game/ui/popups/loading/scene_loading_icon.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {
namespace {

// A label whose reference yields nothing is skipped, so callers can pass fields the scene left
// empty.
void SetText(const engine::Ref<engine::UiText>& label, const std::string& text) {
  if (engine::UiText* widget = label.Get()) widget->SetText(text);
}

void ShowToast(const std::string& id, const std::string& english) {
  (void)ToastManager::Instance()->showToast(TextTranslator::Instance()->GetCurrentLanguageText(id, english));
}

// PracticeFreePlay yields false because SetupButtons gives it a branch of its own. A mode missing
// from this list gets the plain win-or-lose layout of the last branch there.
bool IsFreePlayFamily(GameMode mode) {
  switch (mode) {
    case GameMode::FreePlay:
    case GameMode::RiduzIvuFreePlay:
    case GameMode::FreePlayShottingGame:
    case GameMode::FreePlayNoteUp:
    case GameMode::FreePlayLandscape:
    case GameMode::FreePlayNoteUpLandscape:
      return true;
    default:
      return false;
  }
}

// Without a level controller the mode reads as FreePlay, so SetupButtons then takes its free-play
// branch with no current and no next song.
GameMode CurrentMode() {
  const LevelController* level = LevelController::ins.Get();
  return level ? level->gameMode : GameMode::FreePlay;
}

// Null without a level controller, so callers test the result before they read the song.
SongPtr CurrentSong() {
  const LevelController* level = LevelController::ins.Get();
  return level ? level->GetCurrentSong() : nullptr;
}

SongPtr NextSong() {
  const LevelController* level = LevelController::ins.Get();
  return level ? level->GetNextSong() : nullptr;
}

GameResultSceneController* Scene() {
  return GameResultSceneController::ins.Get();
}

// The stored count of ads watched for a song; a negative one cannot be right and counts as none.
int WatchedAds(GameMode mode, const std::string& songId) {
  const int watched = PlayerDataStore::GetSongAdsWatched(mode, songId);
  if (watched >= 0) return watched;
  engine::Log::Error("The stored count of ads watched for " + songId + " is negative; it counts as 0");
  return 0;
}

}  // namespace

// An online song carries its own ad price; the others share the configured number.
int VantorGameResult::AdsNeeded(const Song& song) {
  return song.IsOnline() ? song.costAds() : GameConfig::NUMBER_ADS_TO_UNLOCK_SONG;
}

int VantorGameResult::AdsRemaining(const Song& song, GameMode mode) {
  // This is the catalogue's flag, not the stored unlock that SetupButtons asks PlayerDataStore
  // for. For a song without the flag, 3 ads needed and 1 watched leave 2, which the labels show as
  // "x2".
  if (song.unlock()) return 0;
  return AdsNeeded(song) - WatchedAds(mode, song.id);
}

// The layout follows from the mode, the outcome and the stored unlock state of the current and the
// next song. The free-play family looks at all of them, practice ignores the outcome, and the
// remaining modes look at nothing but the outcome.
void VantorGameResult::SetupButtons() {
  const bool won = DataTransaction::Instance()->IsWin();
  const LevelController* level = LevelController::ins.Get();
  const GameMode mode = CurrentMode();
  const SongPtr current = CurrentSong();
  const SongPtr next = NextSong();
  // A missing next song counts as not locked. That leads to the plain next button and also
  // guarantees that ShowNextSongOffer is given a song it can dereference.
  const bool nextLocked = next && !PlayerDataStore::IsSongUnlocked(mode, next->id, next->unlockType);
  auto showNext = [this] {
    SetShown(btnNext, true);
    SetShown(btnUnlockAndNext, false);
    SetShown(btnUnlockByCoinAndNext, false);
  };
  if (IsFreePlayFamily(mode)) {
    SetShown(btnHome, true);
    // A missing current song counts as locked, and the null test further down keeps the ad label
    // from reading it.
    const bool currentUnlocked =
        current && PlayerDataStore::IsSongUnlocked(mode, current->id, current->unlockType);
    SetShown(btnReplay, currentUnlocked);
    SetShown(btnUnlockAndReplay, !currentUnlocked);
    if (!currentUnlocked && current)
      SetText(txtNumAdsRemainCurrentSong, "x" + std::to_string(AdsRemaining(*current, mode)));
    // Within the free-play family the way on has to be won, and a custom song has none even after
    // a win.
    if (won && !(level && level->isCustomSong)) {
      if (nextLocked)
        ShowNextSongOffer(*next);
      else
        showNext();
    } else {
      // The coin button keeps the visibility the scene gave it.
      SetShown(btnNext, false);
      SetShown(btnUnlockAndNext, false);
    }
  } else if (mode == GameMode::PracticeFreePlay) {
    // Practice leads on after a loss too: the next song is either open or offered for unlocking.
    if (nextLocked)
      ShowNextSongOffer(*next);
    else
      showNext();
    SetShown(btnHome, true);
    SetShown(btnReplay, true);
    SetShown(btnUnlockAndReplay, false);
  } else {
    // Here a win leaves only the next button, and a loss leaves home and replay. No unlock offers
    // appear, whatever the state of the songs.
    SetShown(btnHome, !won);
    SetShown(btnReplay, !won);
    SetShown(btnNext, won);
    SetShown(btnUnlockAndNext, false);
    SetShown(btnUnlockAndReplay, false);
    SetShown(btnUnlockByCoinAndNext, false);
  }
  // A replay in practice is offered only after a loss, in FreePlay or StoryMode, and while the
  // configured switch is at least 1.
  if (btnReplayPractice) {
    if (won || GameConfig::PRACTICE_MODE_ENABLE < 1)
      SetShown(btnReplayPractice, false);
    else
      SetShown(btnReplayPractice, mode == GameMode::FreePlay || mode == GameMode::StoryMode);
  }
}

// Expects a locked song. The unlock type picks the buttons: ALL shows the ad and the coin button
// together, or the ad button alone while the coin system is off. Both labels are filled either
// way, since a hidden one does no harm.
void VantorGameResult::ShowNextSongOffer(const Song& next) {
  const GameMode mode = CurrentMode();
  const bool byAds = next.unlockType == SongUnlockType::ALL || next.unlockType == SongUnlockType::BY_ADS;
  const bool byCoin = GameConfig::IS_COIN_SYSTEM_ENABLED >= 1 &&
                      (next.unlockType == SongUnlockType::ALL || next.unlockType == SongUnlockType::BY_COIN);
  SetShown(btnNext, false);
  SetShown(btnUnlockAndNext, byAds);
  SetShown(btnUnlockByCoinAndNext, byCoin);
  SetText(txtNumAdsRemainNextSong, "x" + std::to_string(AdsRemaining(next, mode)));
  SetText(txtNumCoinNeedNextSong, std::to_string(next.GetUnlockCoinPrice()));
}

void VantorGameResult::OnClickBtnHome() {
  // The reset comes before the scene is asked to leave, so it is done by the time OnBtnHomeClick
  // runs.
  if (LevelController* level = LevelController::ins.Get(); level && level->isCustomSong)
    level->ResetCustomSong();
  if (GameResultSceneController* scene = Scene()) scene->OnBtnHomeClick();
}

// The buttons that lead to another play offer a newer version of the game first (NoticeNewVersionController).
void VantorGameResult::OnClickBtnNext() {
  // The scene is looked up inside the callback, so nothing captured can dangle if the callback
  // runs later than the click.
  PassNewVersionNotice(NextSong().get(), [] {
    if (GameResultSceneController* scene = Scene()) scene->OnBtnNextClick();
  });
}

void VantorGameResult::OnClickBtnUnlockAndNext() {
  // The panel is captured as a Ref and resolved when the callback runs; if it has gone by then,
  // the click does nothing.
  PassNewVersionNotice(NextSong().get(), [self = engine::Ref<VantorGameResult>(this)] {
    if (VantorGameResult* panel = self.Get()) panel->WatchAdToUnlockNextSong();
  });
}

void VantorGameResult::OnClickButtonUnlockByCoinAndNext() {
  PassNewVersionNotice(NextSong().get(), [self = engine::Ref<VantorGameResult>(this)] {
    if (VantorGameResult* panel = self.Get()) panel->UnlockNextSongByCoin();
  });
}

void VantorGameResult::OnClickBtnReplay() {
  // The press flag is tested in the callback, not at the click, so a second click that gets
  // through after StartReplay has set the flag starts no second ReplayCor.
  PassNewVersionNotice(CurrentSong().get(), [self = engine::Ref<VantorGameResult>(this)] {
    const GameResultSceneController* scene = Scene();
    VantorGameResult* panel = self.Get();
    if (!panel || !scene || scene->isReplayPress) return;
    panel->StartReplay();
  });
}

void VantorGameResult::OnClickBtnUnlockAndReplay() {
  PassNewVersionNotice(CurrentSong().get(), [self = engine::Ref<VantorGameResult>(this)] {
    if (VantorGameResult* panel = self.Get()) panel->WatchAdToUnlockAndReplay();
  });
}

void VantorGameResult::OnClickBtnReplayPractice() {
  GameResultSceneController* scene = Scene();
  if (!scene || scene->isReplayPress) return;
  // Must precede ReplayCor, which asks the scene to load and replay the level, so that those calls
  // find practice mode set.
  if (LevelController* level = LevelController::ins.Get()) level->SetGameMode(GameMode::PracticeFreePlay);
  StartCoroutine(ReplayCor());
  scene->isReplayPress = true;
}

// Shared by the plain replay and the one earned by an ad. The flag it sets makes later presses of
// both replay buttons return early.
void VantorGameResult::StartReplay() {
  StartCoroutine(ReplayCor());
  if (GameResultSceneController* scene = Scene()) scene->isReplayPress = true;
}

// Loading is started first and the replay follows after the icon's animation time; without an icon
// the wait is 0 seconds.
engine::Routine VantorGameResult::ReplayCor() {
  SceneLoadingIcon* icon = SceneLoadingIcon::Instance();
  if (icon) icon->StartLoading();
  if (GameResultSceneController* scene = Scene()) scene->StartLoadNextLevel();
  co_yield engine::Wait::Seconds(icon ? icon->AnimTime() : 0.0f);
  // Looked up again because the scene controller may have gone during the wait.
  if (GameResultSceneController* scene = Scene()) scene->ReplayLevel();
}

void VantorGameResult::UnlockNextSongByCoin() {
  const SongPtr next = NextSong();
  if (!next) return;
  const int price = next->GetUnlockCoinPrice();
  // A refused purchase ends here, before the coin display, the unlock count or the scene is
  // touched. Unlike CountWatchedAd, this method writes no unlock itself, so storing it rests with
  // Buy.
  if (!SongPurchase::Buy(CurrentMode(), next->id, price)) {
    ShowToast("text_3004", "Not enough coin!");
    return;
  }
  PlayerInfoController::Instance()->UpdatePlayerCoin();
  GameStatic::setLastSongsUnlock(next->id);
  GameStatic::countTotalNumberSongUnlock();
  ShowToast("text_3003", "Unlocked successfully");
  if (GameResultSceneController* scene = Scene()) scene->NextLevel();
}

void VantorGameResult::CountWatchedAd(const Song& song) {
  // The mode is read when the ad has ended; the song was fixed at the click.
  const GameMode mode = CurrentMode();
  const int watched = WatchedAds(mode, song.id) + 1;
  // Stored before the unlock test, so an ad that does not yet suffice still counts towards the
  // next one.
  PlayerDataStore::SetSongAdsWatched(mode, song.id, watched);
  // With 3 ads needed and 2 stored, watched is 3 and the difference 0, so the song unlocks. With 1
  // stored, one ad remains and only the count changes.
  if (AdsNeeded(song) - watched <= 0) {
    PlayerDataStore::SetSongUnlocked(mode, song.id, 1);
    GameStatic::setLastSongsUnlock(song.id);
    GameStatic::countTotalNumberSongUnlock();
    ShowToast("text_3003", "Unlocked successfully");
  }
  // Logged for each counted ad, not just for the one that unlocks the song.
  AnalyticsHub::Instance().GameEvents().LogDesignEvent("FreePlay:WatchAds:" + song.id, 0);
}

namespace {

// What a watched ad of the song still counts at the next start when a kill cuts off its grant.
RewardClaim AdClaim(const Song& song) {
  // Packs the mode, the song id and the number of ads needed as they stand when the ad is
  // requested.
  return {SongAdUnlock::kClaimName,
          SongAdUnlock::ClaimArgument(CurrentMode(), song.id, VantorGameResult::AdsNeeded(song))};
}

// Both ad requests below pass this as their failure callback. It counts nothing and leaves the
// panel as it is, so the player can press again.
void NoAds() {
  engine::Log::Info("No ads avaiable now");
  ShowToast("text_3001", "No ads or network is not available, please try again later");
}

}  // namespace

void VantorGameResult::WatchAdToUnlockNextSong() {
  const SongPtr next = NextSong();
  if (!next) return;
  // The callback holds the song itself and not the panel, so the ad is credited to the song
  // offered at the click even if the panel has gone.
  AdsManager::Instance()->ShowRewardedAd(
      [next] {
        CountWatchedAd(*next);
        if (GameResultSceneController* scene = Scene()) scene->NextLevel();
      },
      NoAds, nullptr, true, AdClaim(*next));
}

void VantorGameResult::WatchAdToUnlockAndReplay() {
  const SongPtr current = CurrentSong();
  if (!current) return;
  const engine::Ref<VantorGameResult> self(this);
  AdsManager::Instance()->ShowRewardedAd(
      [current, self] {
        // Counting comes before the panel is looked up, so the ad is credited even when the panel
        // has gone; only the replay needs it, as its coroutine runs on the panel.
        CountWatchedAd(*current);
        if (VantorGameResult* panel = self.Get()) panel->StartReplay();
      },
      NoAds, nullptr, true, AdClaim(*current));
}

}  // namespace tapline
