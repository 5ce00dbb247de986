#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/html5_game_data.h"
#include "game/catalogue/song.h"
#include "game/core/game_mode.h"

namespace tapline {

class DownloadButtonUI;
class HighScore;
class ImageLoader;
class LevelController;
class ListSongController;
class NumberSprite;
class SelectGameNoteDirection;
class SelectMode;
class TabHeader;

// One row of a song list: a catalogue song with its lock state, favourite star, rating and high score, and
// every action on it (start, unlock by ads or coins, like, preview). It holds the catalogue's record; lock
// state, favourites and ratings are read from the player data at each fill. The mode variants override the
// virtual operations, which keep their slot order.
class SongUI : public engine::ListCell {
 public:
  engine::Ref<engine::UiText> indexTxt;
  engine::Ref<engine::UiText> songNameTxt;
  engine::Ref<engine::UiText> singerTxt;
  engine::Ref<TabHeader> favoriteStar;
  engine::Ref<engine::GameObject> unlockGroup;
  engine::Ref<engine::GameObject> unlockButton;
  engine::Ref<engine::GameObject> iconLock;
  engine::Ref<engine::UiText> numAdsRemainText;
  engine::Ref<engine::UiImage> mainBackground;
  engine::Ref<engine::UiImage> tabHeader;
  // [0] locked, [1] unlocked.
  std::vector<engine::Color> backgroundColor;
  engine::Ref<engine::GameObject> unlockByCoinObject;
  engine::Ref<engine::UiText> numCoinNeedText;
  engine::Ref<engine::GameObject> songOption;
  std::string songID;
  int totalNumAdsToUnlock = 0;
  SongPtr song;
  engine::Ref<engine::UiImage> avatar;
  // The song's downloadable background picture; optional.
  engine::Ref<ImageLoader> backgroundImageLoader;
  engine::Ref<SelectMode> selectMode;
  engine::Ref<SelectGameNoteDirection> selectGameNoteDirection;
  GameMode gameMode = GameMode::FreePlay;
  // The offline download; its busy indicator shows while the song is queued.
  engine::Ref<DownloadButtonUI> downloadButton;
  engine::Ref<ListSongController> listSongController;
  engine::Ref<engine::Button> songLeaderboardButton;
  engine::Ref<engine::GameObject> songLeaderBoardIcon;
  engine::Ref<HighScore> highScore;
  engine::EventList<> onClickSong;
  engine::Ref<engine::GameObject> gNewIcon;
  // Shown on a web game's row while its file has still to be downloaded; optional.
  engine::Ref<engine::GameObject> gDownloaded;
  engine::Ref<NumberSprite> numberSpriteWeek;
  engine::Ref<NumberSprite> numberSpriteDifficulty;
  engine::Ref<NumberSprite> numberSpriteBPM;
  engine::Ref<engine::GameObject> btnPreviewMusic;
  engine::Ref<engine::UiImage> ratingImage;
  // One per RatingLevel value.
  std::vector<engine::Ref<engine::Sprite>> ratingSprites;
  // Played as a new rating lands on the row and as it settles; one per RatingLevel value.
  std::vector<engine::Ref<engine::AudioClip>> ratingSoundIn;
  std::vector<engine::Ref<engine::AudioClip>> ratingSoundOut;
  int numAdsRemaining = 0;
  bool isUnlocked = false;
  // The background-picture load, on the shared routine host so that it goes on while the row is hidden.
  engine::RoutineHandle backgroundRoutine;
  // The large badge of the rating reveal; it stays shown afterwards, for its owner to hide.
  engine::Ref<engine::UiImage> animRatingImage;

  static constexpr const char* kHighScorePath = "UnlockGroup/Highscore";

  static void Describe(engine::TypeBuilder<SongUI>& type);

  // Stops the background-picture load.
  void OnDestroy() override;
  // Fills again from the last fill, the favourite flag read anew.
  void RefreshCell() override;
  virtual bool EndsLoadingAfterDownload() { return false; }
  virtual void WatchAdToUnlock();
  virtual void StartSong();
  // What the web game host gets of a web game's row: its file and whether that comes with the package.
  static Html5GameData WebGameRecord(const Song& song);
  // The stars and the list are accepted for the mode variants; this cell uses neither.
  virtual void SetInfo(const std::string& index, SongPtr songInfo, int stars, int adsRemaining,
                       bool favourite, bool unlocked, int totalAds, ListSongController* list);
  // Queues the offline download; a cell that shows another song by the time it ends ignores the outcome.
  virtual void StartDownload();
  virtual void toggleLikeSong();
  virtual void ToggleFavorite(GameMode mode);
  virtual void LoadGameScene();

  // Shows the leaderboard button for songs with a high score while song leaderboards are on in free play
  // and story mode; `onClick` gets the song at click time.
  void AllowSongLeaderboard(std::function<void(const Song&)> onClick);
  void updateSongStatus(bool unlocked, int adsRemaining);
  void SetRating(int rating);
  // The reveal of a newly earned rating: the large badge drops in, the row shakes, then the badge is set
  // and `onDone` runs. A rating outside the three rating lists shows no picture and plays no sound.
  void DisplayRatingAnimation(std::function<void()> onDone, int rating);

  void OnBtnPlayClick();
  void OnClickLikeSong();
  void OnClickDislikeSong();
  void OnClickPreviewSong();
  void OnClickCustomSongOptionPopup();

  // Starts the song: its data made ready (behind the overlay, with an interstitial while it downloads),
  // then the level selection, the pause, the interstitial gate and the game scene with its percentage.
  // An advertised song only opens its store page.
  void Play();
  void viewAdsToUnlock();
  void OnClickUnlockByCoin();
  // Asks whether to watch a rewarded ad to download the song for offline play.
  void DownloadSong();
  void StartSongChecked();
  // Makes the song's data ready, then runs `onReady`; the download-failed popup when it cannot be loaded.
  engine::Routine EnsureSongReady(std::function<void()> onReady);
  engine::Routine EnterGameAfterAds();
  // The pause after a start, then the interstitial gate: `loadGameScene` runs once it is passed. Shared
  // with the other screens that start a song.
  static engine::Routine PassInterstitialGate(std::function<void()> loadGameScene);
  // The load's percentage goes to `show`, or to the scene-loading overlay without one.
  static engine::Routine LoadSceneWithProgress(std::string sceneName,
                                               std::function<void(const std::string&)> show = {});

  // The store page of an advertised song: its own address, else that of the first advertised song of its
  // week with one, else the configured default. Nothing opens (logged) when all are empty.
  static void OpenSongAdsUrl(const Song& adsSong);

  // Recordings: the button to the list of the song's stored loop-mixing recordings, shown for a song with
  // one while recording is on and the list's panel is on the screen (not for web-game songs).
  engine::Ref<engine::GameObject> btnPreviewRecorded;
  void OnClickPreviewRecorded();
  void UpdatePreviewRecordedButton();

 protected:
  // Hands the song to the level selection in `mode` and enters its game scene behind the overlay;
  // `designEvent` followed by the song id is reported.
  void EnterGame(LevelController& level, GameMode mode, const std::string& designEvent);
  // The row's mode, or its note-up form when the row's direction tabs show the rising notes chosen and the
  // song's note-up layout is unlocked.
  GameMode StartMode() const;
  // One watched ad of the row's unlock: counted, and the song unlocked at the needed count.
  virtual void ApplyAdUnlockStep(bool withFeedback);
  // The analytics event of a rewarded ad watched for the row, followed by the song id.
  virtual const char* WatchAdsEvent() const { return "FreePlay:WatchAds:"; }

 private:
  void StopBackgroundLoad();
  // Waits until the loader is in the open hierarchy, then loads the picture through the shared cache.
  static engine::Routine LoadBackgroundPicture(engine::Ref<ImageLoader> loader, std::string url);
};

}  // namespace tapline
