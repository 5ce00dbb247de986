#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_text.h"
#include "game/ads/banner_ads.h"
#include "game/catalogue/song.h"
#include "game/core/game_mode.h"
#include "game/results/coin_animation_controller.h"
#include "game/rewards/coins/coin_reward_info.h"
#include "game/ui/counters/number_running.h"
#include "game/ui/ranking/player_pp_ranking_controller.h"
#include "game/ui/ranking/song_leaderboard_controller.h"

namespace tapline {

// The song result panel: the staged reveal of the last play (header, ten-place score, song name, the
// counter to the hit percentage with the rating group and music at its end, the new-high-score mark, the
// coin reward, then one line every 0.535 s: the judgement table, PP, top percent, recommended songs), and
// the buttons that follow mode and outcome, with song unlocking by coins or rewarded ads.
//
// The reveal starts on every enabling until it has finished; its set-up waits for the panel's first start,
// which the engine runs in the start pass of a frame whose fixed step may already have passed.
// What a recommended song's cell shows, and what its leaderboard button opens.
struct RecommendedSong {
  SongPtr song;
  int stars = 0;
  int adsRemaining = 0;
  bool favourite = false;
  bool unlocked = false;
  int adsNeeded = 0;
  std::function<void(const Song&)> showLeaderboard;
};

class VantorGameResult : public engine::Component {
 public:
  static constexpr float kLineSeconds = 0.535f;

  engine::Ref<engine::UiText> txtResult;
  // When set, the numbers of the judgement lines stand in this column beside txtResult, line for line,
  // and txtResult keeps their names; otherwise each line stays whole in txtResult.
  engine::Ref<engine::UiText> txtResultValues;
  engine::Ref<engine::UiText> txtScore;
  engine::Ref<engine::UiText> txtSongName;
  engine::Ref<BannerAds> banner;
  bool isResultShown = false;
  engine::Ref<engine::GameObject> btnHome;
  engine::Ref<engine::GameObject> btnNext;
  engine::Ref<engine::GameObject> btnUnlockAndNext;
  engine::Ref<engine::GameObject> btnReplay;
  engine::Ref<engine::GameObject> btnUnlockAndReplay;
  engine::Ref<engine::GameObject> btnUnlockByCoinAndNext;
  engine::Ref<engine::UiText> txtNumAdsRemainCurrentSong;
  engine::Ref<engine::UiText> txtNumAdsRemainNextSong;
  engine::Ref<engine::UiText> txtNumCoinNeedNextSong;
  engine::Ref<engine::UiText> gameResultText;
  engine::Ref<CoinRewardInfo> coinRewardInfo;
  engine::Ref<engine::Transform> container;
  // Makes one recommended song's cell under `container` from the mode's template: the browse screens' song
  // cell, which the scene that composes the panel hands in. False when the mode has no template.
  std::function<bool(engine::Transform& container, GameMode mode, const RecommendedSong& song)>
      makeRecommendedSongCell;
  engine::Ref<SongLeaderboardController> songLeaderboardController;
  // Shown by the PP button.
  engine::Ref<PlayerPPRankingController> ppRanking;
  bool isRecommendListFilled = false;
  engine::Ref<engine::GameObject> buttonLeaderboard;
  engine::Ref<engine::GameObject> buttonLeaderboardPP;
  engine::Ref<engine::GameObject> btnReplayPractice;
  engine::Ref<engine::GameObject> gNewHighScore;
  engine::Ref<engine::GameObject> groupLose;
  engine::Ref<engine::GameObject> groupWin;
  engine::Ref<engine::GameObject> groupPerfect;
  engine::Ref<engine::GameObject> groupExcellent;
  engine::Ref<engine::GameObject> groupGreat;
  engine::Ref<engine::GameObject> groupGood;
  engine::Ref<engine::GameObject> groupPoor;
  engine::Ref<engine::AudioClip> bgmNormal;
  engine::Ref<engine::AudioClip> bgmPerfect;
  engine::Ref<engine::AudioClip> bgmPoor;
  engine::Ref<CoinAnimationController> coinAnimationController;
  engine::Ref<NumberRunning> accuracyNumberRunning;

  static void Describe(engine::TypeBuilder<VantorGameResult>& type);

  void OnEnable() override;
  // The first-start handler: sample record, house banner, review prompt, app-open hold, button layout,
  // story leaderboard post, leaderboard buttons, counter.
  void Start() override;
  virtual void OnClickBtnNext();
  virtual void OnClickBtnUnlockAndNext();
  virtual void OnClickButtonUnlockByCoinAndNext();
  virtual void OnClickBtnReplay();
  virtual engine::Routine ShowResultCor();
  virtual void OnClickBtnReplayPractice();
  virtual void SetupButtons();

  void OnClickBtnHome();
  void OnClickBtnUnlockAndReplay();
  void ShowRatingGroup();
  void OnAccuracyRunDone();
  void PlayCoinBonusAnimation();
  void PlayBoostedCoinAnimation();
  // The songs recommended after this one, as cells of the mode's template under `container`; built once.
  void FillRecommendedSongs(const Song& song);
  void ShowCurrentSongLeaderboard();
  void ShowSongLeaderboard(const Song& song);
  // Opens the first PP ranking panel among the panel's children, inactive ones included.
  void ShowPPRanking();

  // The judgement table of the record, one entry per line.
  static std::string JudgementText();
  // A judgement line cut at its first run of blanks into the name and the value, each in the line's colour
  // tag; a line without such a run is all name.
  static std::pair<std::string, std::string> SplitJudgementLine(const std::string& line);
  // "<color=#0A09AB>" + the zeros that fill ten places + "</color>" + the score.
  static std::string ScoreText(int score);
  // Ads still needed to unlock the song in the mode; 0 for a song unlocked by the catalogue.
  static int AdsRemaining(const Song& song, GameMode mode);
  static int AdsNeeded(const Song& song);

 protected:
  bool hasStarted = false;

  // Fills and shows the coin reward for a bonus of at least 1 (hides it otherwise), with the flights of
  // the bonus and of each boost by ad.
  void FillCoinReward(int coinMultiplier);
  // "VICTORY" in the highlight colour or "LOSE" in red, translated, in the language's font.
  static void ShowHeader(engine::UiText& header, bool won);

 private:
  void ShowHouseBanner();
  void AskForStoreReview();
  void PostStoryScore();
  void SetupLeaderboardButtons();
  void UnlockNextSongByCoin();
  void WatchAdToUnlockNextSong();
  void WatchAdToUnlockAndReplay();
  void StartReplay();
  engine::Routine ReplayCor();
  // Counts a watched ad for the song and unlocks it once enough were watched.
  static void CountWatchedAd(const Song& song);
  void ShowNextSongOffer(const Song& next);
};

}  // namespace tapline
