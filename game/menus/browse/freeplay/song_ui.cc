/*
 * Fills a song row from one song's data and runs the row's buttons. SetInfo stores the song and
 * derives texts, lock state, badges, numbers and background picture from it; RefreshCell repeats
 * that with the stored values. updateSongStatus picks the unlock offers and ends in SetRating,
 * which the rating animation also calls for its final state. Rows are reused for other songs, so
 * the handlers read song and songID at click time. The background load runs on a shared coroutine
 * host and must be stopped before another starts or the row goes away.
 */
#include "game/menus/browse/freeplay/song_ui.h"

#include <algorithm>
#include <utility>

#include "engine/core/transform.h"
#include "engine/core/wait.h"
#include "engine/tween/tweens.h"
#include "game/ads/ads_manager.h"
#include "game/ads/cloud_ads_banner_item_controller.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/common_util.h"
#include "game/core/coroutine_function.h"
#include "game/core/game_config.h"
#include "game/core/game_object_extensions.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/downloads/image_loader.h"
#include "game/menus/browse/download_button_ui.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/music_player_screen.h"
#include "game/menus/browse/options/select_mode.h"
#include "game/menus/browse/options/song_option_popup.h"
#include "game/menus/home/select_game_note_direction.h"
#include "game/results/high_score.h"
#include "game/storage/player_data_store.h"
#include "game/ui/controls/tab_controller.h"
#include "game/ui/counters/number_sprite.h"
#include "game/ui/ranking/song_leaderboard_controller.h"

namespace tapline {
namespace {

// A label that is not set is skipped, so templates with different parts can share SetInfo.
void SetText(const engine::Ref<engine::UiText>& label, const std::string& text) {
  if (engine::UiText* target = label.Get()) target->SetText(text);
}

}  // namespace

void SongUI::Describe(engine::TypeBuilder<SongUI>& type) {
  type.Field("indexTxt", &SongUI::indexTxt)
      .Field("songNameTxt", &SongUI::songNameTxt)
      .Field("singerTxt", &SongUI::singerTxt)
      .Field("favoriteStar", &SongUI::favoriteStar)
      .Field("unlockGroup", &SongUI::unlockGroup)
      .Field("unlockButton", &SongUI::unlockButton)
      .Field("iconLock", &SongUI::iconLock)
      .Field("numAdsRemainText", &SongUI::numAdsRemainText)
      .Field("mainBackground", &SongUI::mainBackground)
      .Field("tabHeader", &SongUI::tabHeader)
      .Field("backgroundColor", &SongUI::backgroundColor)
      .Field("unlockByCoinObject", &SongUI::unlockByCoinObject)
      .Field("numCoinNeedText", &SongUI::numCoinNeedText)
      .Field("songOption", &SongUI::songOption)
      .Field("avatar", &SongUI::avatar)
      .Field("backgroundImageLoader", &SongUI::backgroundImageLoader)
      .Field("selectMode", &SongUI::selectMode)
      .Field("selectGameNoteDirection", &SongUI::selectGameNoteDirection)
      .Field("downloadButton", &SongUI::downloadButton)
      .Field("listSongController", &SongUI::listSongController)
      .Field("songLeaderboardButton", &SongUI::songLeaderboardButton)
      .Field("songLeaderBoardIcon", &SongUI::songLeaderBoardIcon)
      .Field("highScore", &SongUI::highScore)
      .Field("onClickSong", &SongUI::onClickSong)
      .Field("gNewIcon", &SongUI::gNewIcon)
      .Field("gDownloaded", &SongUI::gDownloaded)
      .Field("numberSpriteWeek", &SongUI::numberSpriteWeek)
      .Field("numberSpriteDifficulty", &SongUI::numberSpriteDifficulty)
      .Field("numberSpriteBPM", &SongUI::numberSpriteBPM)
      .Field("btnPreviewMusic", &SongUI::btnPreviewMusic)
      .Field("ratingImage", &SongUI::ratingImage)
      .Field("ratingSprites", &SongUI::ratingSprites)
      .Field("ratingSoundIn", &SongUI::ratingSoundIn)
      .Field("ratingSoundOut", &SongUI::ratingSoundOut)
      .Field("animRatingImage", &SongUI::animRatingImage)
      .Operation("OnBtnPlayClick", &SongUI::OnBtnPlayClick)
      .Operation("Play", &SongUI::Play)
      .Operation("viewAdsToUnlock", &SongUI::viewAdsToUnlock)
      .Operation("OnClickUnlockByCoin", &SongUI::OnClickUnlockByCoin)
      .Operation("OnClickLikeSong", &SongUI::OnClickLikeSong)
      .Operation("OnClickDislikeSong", &SongUI::OnClickDislikeSong)
      .Operation("toggleLikeSong", &SongUI::toggleLikeSong)
      .Operation("OnClickPreviewSong", &SongUI::OnClickPreviewSong)
      .Field("btnPreviewRecorded", &SongUI::btnPreviewRecorded)
      .Operation("OnClickPreviewRecorded", &SongUI::OnClickPreviewRecorded)
      .Operation("OnClickCustomSongOptionPopup", &SongUI::OnClickCustomSongOptionPopup)
      .Operation("DownloadSong", &SongUI::DownloadSong);
}

// Only the favourite state is read afresh from the player data. The lock state and ad counts are
// the cell's stored ones, so a change to them must be written to the members before this call. The
// zero stands for the stars, which SetInfo ignores.
void SongUI::RefreshCell() {
  SetInfo(indexTxt ? indexTxt->Text() : "", song, 0, numAdsRemaining,
          PlayerDataStore::IsFavoriteSong(gameMode, songID), isUnlocked, totalNumAdsToUnlock,
          listSongController.Get());
}

void SongUI::SetInfo(const std::string& index, SongPtr songInfo, int /*stars*/, int adsRemaining,
                     bool favourite, bool unlocked, int totalAds, ListSongController* list) {
  listSongController = list;
  song = std::move(songInfo);
  // With a null song only the list and song members change; songID and the texts keep their
  // earlier values.
  if (!song) return;
  songID = song->id;
  SetText(indexTxt, index);
  const std::string adsPrefix = song->songType == SongType::ADS ? "<color=#00FF00>[ADS]</color>" : "";
  // In debug mode the row number replaces the ads tag: index "12" and name "Moon" give "12.Moon".
  SetText(songNameTxt,
          PlayerDataStore::IsDebugMode ? index + "." + song->songName : adsPrefix + song->songName);
  SetText(singerTxt, song->singer);
  if (TabHeader* star = favoriteStar.Get()) star->setActive(favourite);
  // Needs song and songID set already, since it reads the unlock type, the coin price and the
  // saved rating through them. The lock state itself comes from the arguments, not from the
  // members assigned below.
  updateSongStatus(unlocked, adsRemaining);
  totalNumAdsToUnlock = totalAds;
  numAdsRemaining = adsRemaining;
  isUnlocked = unlocked;

  // Looked up by path only while the reference is unset; a found one is kept when the cell is
  // reused.
  if (!highScore) {
    if (engine::Transform* child = GetTransform()->Find(kHighScorePath))
      highScore = child->GetGameObject()->GetComponent<HighScore>();
  }
  if (HighScore* score = highScore.Get()) score->RefreshInfo(gameMode, songID);
  if (engine::UiImage* image = avatar.Get()) {
    image->GetGameObject()->SetActive(static_cast<bool>(song->myCharacterIcon));
    if (song->myCharacterIcon) image->SetSprite(song->myCharacterIcon.Get());
  }
  if (SelectGameNoteDirection* direction = selectGameNoteDirection.Get()) direction->Init(song, this);
  if (DownloadButtonUI* download = downloadButton.Get()) download->ShowFor(*song);
  SetShown(gNewIcon, song->IsNew());
  SetShown(gDownloaded, song->gameType == SongGameType::WUMBIX_HTML && !WebGameRecord(*song).IsOnDevice());
  if (NumberSprite* week = numberSpriteWeek.Get()) week->SetNumber(song->week);
  if (NumberSprite* difficulty = numberSpriteDifficulty.Get()) {
    // A value of zero or less hides the sprite object instead of showing 0. The figure shown is a
    // tenth of maxPP, so 120 appears as 12.
    difficulty->GetGameObject()->SetActive(song->maxPP > 0);
    if (song->maxPP > 0) difficulty->SetNumber(song->maxPP / 10);
  }
  if (NumberSprite* bpm = numberSpriteBPM.Get()) {
    bpm->GetGameObject()->SetActive(song->bpm > 0);
    if (song->bpm > 0) bpm->SetNumber(song->bpm);
  }
  if (ImageLoader* loader = backgroundImageLoader.Get()) {
    // A reused cell may still show, or be loading, the previous song's picture. Both are cleared
    // before the new load, and stopping comes before backgroundRoutine is overwritten, because
    // afterwards the old routine could no longer be reached.
    loader->ResetSprite();
    StopBackgroundLoad();
    if (!song->backgroundAssetUrl.empty())
      backgroundRoutine = CoroutineFunction::Instance()->StartCoroutine(
          LoadBackgroundPicture(backgroundImageLoader, song->backgroundAssetUrl));
  }
  // The preview plays on the menu music player; without one there is nothing to press.
  SetShown(btnPreviewMusic, GameConfig::SONG_MUSIC_PREVIEW_ENABLE >= 1 &&
                                !song->MusicPreviewAssetUrl().empty() && MusicPlayerScreen::ins);
  UpdatePreviewRecordedButton();
}

void SongUI::OnDestroy() {
  // The routine belongs to the shared host rather than to this cell, so it is stopped here
  // explicitly.
  StopBackgroundLoad();
  engine::ListCell::OnDestroy();
}

// May be called repeatedly: with no stored routine it does nothing, and the handle is dropped even
// when the host is already gone.
void SongUI::StopBackgroundLoad() {
  if (!backgroundRoutine) return;
  if (CoroutineFunction* host = CoroutineFunction::Instance()) host->StopCoroutine(backgroundRoutine);
  backgroundRoutine = {};
}

// Both parameters are taken by value because the coroutine outlives the SetInfo call that starts
// it; a reference to the caller's string could dangle by the time it resumes.
engine::Routine SongUI::LoadBackgroundPicture(engine::Ref<ImageLoader> loader, std::string url) {
  // The load waits until the loader is active in the hierarchy. A destroyed loader also ends the
  // wait, and the null check below then finishes the routine.
  co_yield engine::Wait::Until([loader] { return !loader || loader->GetGameObject()->ActiveInHierarchy(); });
  ImageLoader* target = loader.Get();
  if (!target) co_return;
  engine::Routine load = target->LoadFromUrlCoroutine(
      url, CommonUtil::GetCachePathForUrl(url, CloudAdsBannerItemController::CacheImageFolder), -1);
  co_yield std::move(load);
  // The reference is read again because the loader may have been destroyed while the download was
  // pending.
  if (ImageLoader* shown = loader.Get()) shown->GetGameObject()->SetActive(true);
}

// Applies the lock state given by the caller, without storing it. A locked song can offer ads,
// coins, both or neither: with type ALL and the coin system on, both buttons show; with BY_COIN
// and the coin system off, neither does.
void SongUI::updateSongStatus(bool unlocked, int adsRemaining) {
  SetShown(unlockGroup, unlocked);
  SetShown(iconLock, !unlocked);
  SetShown(favoriteStar, unlocked);
  // Entry 0 is the locked colour and entry 1 the unlocked one; a list with fewer than two entries
  // leaves the background as it is.
  if (engine::UiImage* background = mainBackground.Get(); background && backgroundColor.size() >= 2)
    background->SetColor(backgroundColor[unlocked ? 1 : 0]);
  SetShown(tabHeader, unlocked);
  // A row without a song counts as ALL, so the checks below need no separate null case.
  const SongUnlockType type = song ? song->unlockType : SongUnlockType::ALL;
  const bool byAds = !unlocked && (type == SongUnlockType::ALL || type == SongUnlockType::BY_ADS);
  SetShown(unlockButton, byAds);
  if (byAds) SetText(numAdsRemainText, "x" + std::to_string(adsRemaining));
  const bool byCoin = !unlocked && GameConfig::IS_COIN_SYSTEM_ENABLED >= 1 &&
                      (type == SongUnlockType::ALL || type == SongUnlockType::BY_COIN);
  SetShown(unlockByCoinObject, byCoin);
  if (byCoin && song) SetText(numCoinNeedText, std::to_string(song->GetUnlockCoinPrice()));
  SetShown(songOption, unlocked);
  const LevelController* level = LevelController::ins.Get();
  // Ratings are kept per song, difficulty and mode. The one shown belongs to the level
  // controller's current difficulty, or to normal without a controller, so it changes only when
  // this method runs again.
  SetRating(
      PlayerDataStore::GetRating(songID, level ? level->gameDifficultMode : DifficultMode::normal, gameMode));
}

void SongUI::SetRating(int rating) {
  engine::UiImage* image = ratingImage.Get();
  if (!image) return;
  // Rating 0 means no badge, so sprite entry 0 is not shown here: with five sprites, ratings 1 to
  // 4 can appear. An empty entry hides the badge too.
  const bool shown = rating > 0 && rating < static_cast<int>(ratingSprites.size()) && ratingSprites[rating];
  image->GetGameObject()->SetActive(shown);
  if (shown) image->SetSprite(ratingSprites[rating].Get());
}

namespace {

// The entry of a rating list, or null outside it.
template <class T>
T* RatingEntry(const std::vector<engine::Ref<T>>& list, int rating) {
  return rating >= 0 && rating < static_cast<int>(list.size()) ? list[rating].Get() : nullptr;
}

void PlayRatingSound(engine::AudioClip* clip) {
  if (clip) AudioManager2::Instance()->PlaySFX(clip);
}

}  // namespace

// Shrinks an oversized badge onto the row, plays the first sound, shakes the background, then
// settles: onDone, the lasting rating badge and the second sound. The two tweens take half a
// second each, so onDone comes after about one second.
void SongUI::DisplayRatingAnimation(std::function<void()> onDone, int rating) {
  engine::UiImage* badge = animRatingImage.Get();
  // Without both images there is nothing to animate, so onDone runs at once and a caller waiting
  // for it can go on.
  if (!ratingImage || !badge) {
    if (onDone) onDone();
    return;
  }
  if (engine::Sprite* picture = RatingEntry(ratingSprites, rating)) badge->SetSprite(picture);
  engine::Transform* badgeTransform = badge->GetTransform();
  // The scale is set before the badge is activated, so it first appears at ten times its size.
  badgeTransform->SetLocalScale({10, 10, 10});
  badge->GetGameObject()->SetActive(true);
  const engine::Ref<SongUI> self(this);
  engine::Tweens::Scale(badgeTransform, {1, 1, 1}, 0.5f)
      .SetEase(engine::Ease::InSine)
      .OnComplete([self, onDone = std::move(onDone), rating] {
        SongUI* cell = self.Get();
        // A cell gone by the end of the shrinking ends the sequence here, without sounds or
        // onDone.
        if (!cell) return;
        PlayRatingSound(RatingEntry(cell->ratingSoundIn, rating));
        engine::UiImage* background = cell->mainBackground.Get();
        // Captures by copy because it may run after this callback has returned, when the shake
        // completes. The cell is looked up only after onDone, since that callback may itself
        // remove the row.
        const auto settle = [self, onDone, rating] {
          if (onDone) onDone();
          SongUI* settled = self.Get();
          if (!settled) return;
          settled->SetRating(rating);
          PlayRatingSound(RatingEntry(settled->ratingSoundOut, rating));
        };
        // With no background to shake, the sequence settles immediately.
        if (!background) {
          settle();
          return;
        }
        engine::Tweens::PunchPosition(background->GetTransform(), {50, 50, 50}, 0.5f, 20, 1)
            .SetEase(engine::Ease::OutBounce)
            .OnComplete(settle);
      });
}

// Offers the leaderboard button only if the feature is enabled, the current game mode has boards
// and a callback is given. An unavailable board hides the icon as well, while a missing callback
// hides just the button.
void SongUI::AllowSongLeaderboard(std::function<void(const Song&)> onClick) {
  const LevelController* level = LevelController::ins.Get();
  const std::vector<GameMode> modes = SongLeaderboardController::AvailableGameModes();
  const bool available = level && std::find(modes.begin(), modes.end(), level->gameMode) != modes.end() &&
                         SongLeaderboardController::IsSongLeaderboardEnable();
  engine::Button* button = songLeaderboardButton.Get();
  if (!available) {
    // A button that cannot open a board is not offered.
    SetShown(songLeaderBoardIcon, false);
    if (button) button->GetGameObject()->SetActive(false);
    return;
  }
  if (!button) return;
  if (!onClick) {
    button->GetGameObject()->SetActive(false);
    return;
  }
  // The cell is reused, so listeners from earlier calls are dropped; otherwise one click would run
  // the callback several times.
  button->onClick.RemoveAllListeners();
  // The song is read at click time, so a reused cell opens the board of the song it now shows. The
  // reference guards against a cell that no longer exists.
  button->onClick.AddListener([self = engine::Ref<SongUI>(this), onClick] {
    if (SongUI* cell = self.Get(); cell && cell->song) onClick(*cell->song);
  });
  // When the row has a high-score object, the button follows that object's own active flag, so
  // SetInfo, which refreshes it, should run first.
  button->GetGameObject()->SetActive(!highScore || highScore->GetGameObject()->ActiveSelf());
}

void SongUI::ToggleFavorite(GameMode mode) {
  // The new state is derived from the stored one, not from the star's look, so a stale star is
  // corrected by the same click.
  const bool favourite = !PlayerDataStore::IsFavoriteSong(mode, songID);
  if (TabHeader* star = favoriteStar.Get()) star->setActive(favourite);
  PlayerDataStore::SetFavoriteSong(mode, songID, favourite ? 1 : 0);
}

void SongUI::toggleLikeSong() {
  ToggleFavorite(gameMode);
}

// Sets the state instead of flipping it, so repeated clicks keep the song a favourite.
void SongUI::OnClickLikeSong() {
  if (TabHeader* star = favoriteStar.Get()) star->setActive(true);
  PlayerDataStore::SetFavoriteSong(gameMode, songID, 1);
}

void SongUI::OnClickDislikeSong() {
  if (TabHeader* star = favoriteStar.Get()) star->setActive(false);
  PlayerDataStore::SetFavoriteSong(gameMode, songID, 0);
}

void SongUI::OnClickPreviewSong() {
  MusicPlayerScreen* player = MusicPlayerScreen::ins.Get();
  // Checked before the ad call, so no ad is requested when there is nothing to play or no player.
  if (!song || song->MusicPreviewAssetUrl().empty() || !player) return;
  AdsManager::Instance()->ShowAdsAndLoading(true, nullptr, nullptr);
  player->OnClickButtonShow();
  player->Play(song);
}

void SongUI::OnClickCustomSongOptionPopup() {
  if (SongOptionPopup* popup = SongOptionPopup::ins.Get(); popup && song) popup->Show(song, gameMode);
}

void SongUI::OnBtnPlayClick() {
  // Listeners run first and do not depend on the label; only the animation below needs it.
  onClickSong.Invoke();
  engine::UiText* name = songNameTxt.Get();
  if (!name) return;
  engine::Transform* transform = name->GetTransform();
  // Squashes the name to 1.5 times its width and a fifth of its height, then returns it to full
  // scale, 0.4 seconds in all.
  engine::Tweens::Scale(transform, {1.5f, 0.2f, 0}, 0.2f)
      .SetEase(engine::Ease::InOutBounce)
      .OnComplete([target = engine::Ref<engine::Transform>(transform)] {
        if (engine::Transform* shown = target.Get())
          engine::Tweens::Scale(shown, {1, 1, 1}, 0.2f).SetEase(engine::Ease::InOutBounce);
      });
}

}  // namespace tapline
