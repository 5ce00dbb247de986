/*
 * Presents a finished two-player match and offers a replay, directly or after a rewarded ad. The
 * scene controller takes the match from DataTransaction and hands it to the panel, which picks the
 * button by the song's unlock state and then reveals the result line, the two sides and the
 * buttons in timed steps. The ad path counts watched ads per song, unlocks the song once enough
 * are counted, and joins the plain replay path in ReplayRoutine. The match is only read here, so
 * its outcome must be decided before the scene opens.
 */
#include "game/modes/versus/two_player/two_marlix_game_result.h"

#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/math/color.h"
#include "engine/text/text_format.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/game_mode.h"
#include "game/core/game_static_store.h"
#include "game/core/scene_names.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/two_marlix_match.h"
#include "game/progression/song_ad_unlock.h"
#include "game/storage/player_data_store.h"
#include "game/ui/layout/image_util.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {
namespace {

std::string Tr(const std::string& english) {
  return TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(english);
}

// A toast that cannot be shown is only logged, so the unlock and replay steps around it carry on.
void ShowToast(const std::string& id, const std::string& english) {
  const std::string text = TextTranslator::Instance()->GetCurrentLanguageText(id, english);
  if (engine::Status shown = ToastManager::Instance()->showToast(text); !shown)
    engine::Log::Error("Two players: toast not shown: " + shown.ErrorMessage());
}

// `grey` and `won` are separate because a draw sets neither: both sides then keep full colour and
// no crown. Each widget may be absent and is skipped on its own.
void FillSide(const ITwoMarlixPlayerStats& side, bool grey, bool won, engine::UiImage* icon,
              engine::GameObject* crown, engine::UiText* tag, engine::UiText* information) {
  if (crown) crown->SetActive(won);
  if (icon) {
    // A side without a sprite leaves the image's present one in place.
    if (engine::Sprite* sprite = side.Icon()) icon->SetSprite(sprite);
    icon->SetColor(grey ? engine::Color(0.5f, 0.5f, 0.5f, 1) : engine::Color(1, 1, 1, 1));
    // Comes after SetSprite, since the fit depends on the sprite the image now holds.
    ImageUtil::FitHeightToSpriteAspect(icon);
  }
  if (tag) tag->SetText(side.ShortName());
  if (information) information->SetText(TwoMarlixGameResult::StatisticsText(side));
}

}  // namespace

void TwoMarlixGameResult::Describe(engine::TypeBuilder<TwoMarlixGameResult>& type) {
  type.Field("firstPlayerContainer", &TwoMarlixGameResult::firstPlayerContainer)
      .Field("secondPlayerContainer", &TwoMarlixGameResult::secondPlayerContainer)
      .Field("buttonContainer", &TwoMarlixGameResult::buttonContainer)
      .Field("firstPlayerGameInformation", &TwoMarlixGameResult::firstPlayerGameInformation)
      .Field("secondPlayerGameInformation", &TwoMarlixGameResult::secondPlayerGameInformation)
      .Field("gameResult", &TwoMarlixGameResult::gameResult)
      .Field("firstPlayerIcon", &TwoMarlixGameResult::firstPlayerIcon)
      .Field("secondPlayerIcon", &TwoMarlixGameResult::secondPlayerIcon)
      .Field("firstPlayerCrown", &TwoMarlixGameResult::firstPlayerCrown)
      .Field("secondPlayerCrown", &TwoMarlixGameResult::secondPlayerCrown)
      .Field("title", &TwoMarlixGameResult::title)
      .Field("btnReplay", &TwoMarlixGameResult::btnReplay)
      .Field("btnUnlockAndReplay", &TwoMarlixGameResult::btnUnlockAndReplay)
      .Field("txtFirstPlayerTag", &TwoMarlixGameResult::txtFirstPlayerTag)
      .Field("txtSecondPlayerTag", &TwoMarlixGameResult::txtSecondPlayerTag)
      .Field("animTime", &TwoMarlixGameResult::animTime)
      .Operation("OnClickBtnReplay", &TwoMarlixGameResult::OnClickBtnReplay)
      .Operation("OnClickBtnUnlockAndReplay", &TwoMarlixGameResult::OnClickBtnUnlockAndReplay);
}

// A win reads as the translated word, a colon and the winner's short name. Draw leaves the switch
// for the shared return, which keeps every path returning a string.
std::string TwoMarlixGameResult::ResultLine(const ITwoMarlixGamePlay& match) {
  switch (match.Result()) {
    case TwoMarlixMatchOutcome::FirstPlayerWin:
      return Tr("WIN") + ": " + match.FirstPlayer().ShortName();
    case TwoMarlixMatchOutcome::SecondPlayerWin:
      return Tr("WIN") + ": " + match.SecondPlayer().ShortName();
    case TwoMarlixMatchOutcome::Draw:
      break;
  }
  return Tr("DRAW");
}

// Labels and values alternate, so label n sits at placeholder 2n and its value at 2n + 1; a new
// row needs both its arguments and its placeholders in the same position.
std::string TwoMarlixGameResult::StatisticsText(const ITwoMarlixPlayerStats& side) {
  return engine::TextFormat::Format("{0}: {1}\n{2}: {3}\n{4}: {5}\n{6}: {7}\n{8}: {9}\n{10}: {11}\n",
                                    Tr("Score"), side.Score(), Tr("Perfect"), side.PerfectCount(), Tr("Good"),
                                    side.GoodCount(), Tr("Cool"), side.CoolCount(), Tr("Bad"),
                                    side.BadCount(), Tr("Miss"), side.MissCount());
}

// Both the reward claim and the unlock check take the price from here, so they agree on it.
int TwoMarlixGameResult::AdsNeeded(const Song& song) {
  return song.IsOnline() ? song.costAds() : GameConfig::NUMBER_ADS_TO_UNLOCK_SONG;
}

void TwoMarlixGameResult::Show(std::shared_ptr<const ITwoMarlixGamePlay> match) {
  if (!match) return;
  DebugLogger::Log("FIRST PLAYER RESULT: " + match->FirstPlayer().ToString());
  DebugLogger::Log("SECOND PLAYER RESULT: " + match->SecondPlayer().ToString());
  const LevelController* level = LevelController::ins.Get();
  const SongPtr song = level ? level->GetCurrentSong() : nullptr;
  // Without a level or song this is false, so the unlock button shows instead of the replay
  // button; exactly one of the two is active when both exist.
  const bool unlocked =
      song && PlayerDataStore::IsSongUnlocked(GameMode::TwoMarlix, song->id, song->unlockType);
  if (engine::GameObject* replay = btnReplay.Get()) replay->SetActive(unlocked);
  if (engine::GameObject* unlock = btnUnlockAndReplay.Get()) unlock->SetActive(!unlocked);
  GetGameObject()->SetActive(true);
  if (match->Result() != TwoMarlixMatchOutcome::Draw) AudioManager2::Instance()->PlaySFX("cheeringppl");
  // The pointer is moved away here, so every other use of `match` has to come before this line.
  StartCoroutine(ShowResultRoutine(std::move(match)));
}

// The click sounds even when the step's object is absent, so the rhythm of the reveal stays the
// same.
void TwoMarlixGameResult::Reveal(engine::GameObject* step) {
  if (step) step->SetActive(true);
  AudioManager2::Instance()->PlaySFX("clickText");
}

// The shared pointer is taken by value so that the coroutine's own frame keeps the match alive
// across the waits; the two side references below point into it. With an animTime of 0.5, the
// sides follow the result line after 0.5 and 1 second and the buttons after 1.5.
engine::Routine TwoMarlixGameResult::ShowResultRoutine(std::shared_ptr<const ITwoMarlixGamePlay> gamePlay) {
  const ITwoMarlixPlayerStats& firstPlayer = gamePlay->FirstPlayer();
  const ITwoMarlixPlayerStats& secondPlayer = gamePlay->SecondPlayer();
  const TwoMarlixMatchOutcome gamePlayResult = gamePlay->Result();
  if (engine::UiText* line = gameResult.Get()) {
    line->SetText(ResultLine(*gamePlay));
    line->SetFont(TextTranslator::Instance()->GetFontByCurrentLanguage(line->Font()));
    Reveal(line->GetGameObject());
  }
  co_yield engine::Wait::Seconds(animTime);
  // Filled before it is revealed, so the container never appears with old contents. On
  // SecondPlayerWin this side gets grey = true and won = false, and the second side below gets the
  // reverse.
  FillSide(firstPlayer, gamePlayResult == TwoMarlixMatchOutcome::SecondPlayerWin,
           gamePlayResult == TwoMarlixMatchOutcome::FirstPlayerWin, firstPlayerIcon.Get(),
           firstPlayerCrown.Get(), txtFirstPlayerTag.Get(), firstPlayerGameInformation.Get());
  Reveal(firstPlayerContainer.Get());
  co_yield engine::Wait::Seconds(animTime);
  FillSide(secondPlayer, gamePlayResult == TwoMarlixMatchOutcome::FirstPlayerWin,
           gamePlayResult == TwoMarlixMatchOutcome::SecondPlayerWin, secondPlayerIcon.Get(),
           secondPlayerCrown.Get(), txtSecondPlayerTag.Get(), secondPlayerGameInformation.Get());
  Reveal(secondPlayerContainer.Get());
  co_yield engine::Wait::Seconds(animTime);
  Reveal(buttonContainer.Get());
}

void TwoMarlixGameResult::OnClickBtnReplay() {
  StartCoroutine(ReplayRoutine());
}

// StartLoadNextLevel runs first and the level is replayed only after ANIM_TIME has passed.
engine::Routine TwoMarlixGameResult::ReplayRoutine() {
  GameResultSceneController* scene = GameResultSceneController::ins.Get();
  if (scene) scene->StartLoadNextLevel();
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  // The controller is fetched again because it may have gone during the wait; the pointer from
  // before the wait must not be reused.
  if ((scene = GameResultSceneController::ins.Get())) scene->ReplayLevel();
}

void TwoMarlixGameResult::OnClickBtnUnlockAndReplay() {
  const LevelController* level = LevelController::ins.Get();
  // Remembered at the click, so the ad is credited to this song even if the current song changes
  // before the callback arrives.
  unlockSong_ = level ? level->GetCurrentSong() : nullptr;
  // The callbacks hold a Ref and not `this`, because the ad may end after the panel is gone; Get
  // then yields null and the callback does nothing.
  const engine::Ref<TwoMarlixGameResult> self(this);
  std::optional<RewardClaim> claim;
  // Stays empty when there is no song; the ad is requested all the same, and OnUnlockAdWatched
  // then goes straight to the replay.
  if (unlockSong_)
    claim = RewardClaim{
        SongAdUnlock::kClaimName,
        SongAdUnlock::ClaimArgument(GameMode::TwoMarlix, unlockSong_->id, AdsNeeded(*unlockSong_))};
  AdsManager::Instance()->ShowRewardedAd(
      [self] {
        if (TwoMarlixGameResult* panel = self.Get()) panel->OnUnlockAdWatched();
      },
      [self] {
        if (TwoMarlixGameResult* panel = self.Get()) panel->OnUnlockAdFailed();
      },
      nullptr, true, std::move(claim));
}

void TwoMarlixGameResult::OnUnlockAdWatched() {
  if (const Song* song = unlockSong_.get()) {
    const int watched = PlayerDataStore::GetSongAdsWatched(GameMode::TwoMarlix, song->id);
    PlayerDataStore::SetSongAdsWatched(GameMode::TwoMarlix, song->id, watched + 1);
    // `watched` is the count before this ad, hence the extra 1. With a price of 3 and 2 already
    // watched, 3 - 2 - 1 = 0 unlocks the song; with 1 watched, one ad is still owed. Testing <= 0
    // also unlocks when the stored count already exceeds the price.
    if (AdsNeeded(*song) - watched - 1 <= 0) {
      PlayerDataStore::SetSongUnlocked(GameMode::TwoMarlix, song->id, 1);
      GameStaticStore::setLastSongsUnlock(song->id);
      GameStaticStore::countTotalNumberSongUnlock();
      ShowToast("text_3003", "Unlocked successfully");
    }
    // Logged for every ad credited to a song, not just the one that unlocks it.
    AnalyticsHub::Instance().GameEvents().LogDesignEvent("FreePlay:WatchAds:" + song->id, 1);
  }
  // Stands outside the song check, so the replay follows each watched ad, including one that
  // leaves more to watch.
  StartCoroutine(ReplayRoutine());
}

// Nothing is counted and no replay starts, so the panel stays as it is and the button can be
// pressed again.
void TwoMarlixGameResult::OnUnlockAdFailed() {
  engine::Log::Info("No ads avaiable now");
  ShowToast("text_3001", "No ads or network is not available, please try again later");
}

void TwoMarlixGameResultController::Describe(engine::TypeBuilder<TwoMarlixGameResultController>& type) {
  type.Inherit<GameResultSceneController>().Field("twoMarlixGameResult",
                                                  &TwoMarlixGameResultController::twoMarlixGameResult);
}

// With either the match or the panel absent there is nothing to show, so the player is sent home
// and not left on an empty result scene.
void TwoMarlixGameResultController::ShowGameResult() {
  const std::shared_ptr<ITwoMarlixGamePlay> match = DataTransaction::Instance()->twoMarlixGamePlay;
  TwoMarlixGameResult* panel = twoMarlixGameResult.Get();
  if (!match || !panel) {
    engine::Log::Error("Two players: the result scene opened without a match; back home");
    LoadScene(SCENE_HOME);
    return;
  }
  panel->Show(match);
}

}  // namespace tapline
