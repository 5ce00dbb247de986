// VantorGameResult: start-up, the staged reveal and the rating group.
#include "game/results/vantor_game_result.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/services/services.h"
#include "engine/text/strings.h"
#include "engine/text/text_format.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/ads/app_open_ads_manager.h"
#include "game/ads/banner_ads.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/core/game_object_extensions.h"
#include "game/core/logic_trigger.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_static.h"
#include "game/net/leaderboards/game_mode_leaderboard_registry.h"
#include "game/ranking/player_pp_system.h"
#include "game/results/result_text.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/storage/stored_date.h"
#include "game/ui/layout/text_scroller.h"
#include "game/ui/ranking/player_pp_ranking_controller.h"

namespace tapline {
namespace {

// The blanks are part of the layout.
constexpr const char* kJudgementFormat =
    "TOTAL NOTES  {7}\n<color=#53A562>SUPER!            {0}</color> \n<color=#5DBAE7>GOOD!            "
    "{1}</color> \n<color=#E3BD54>BAD               {2}</color> \n<color=#CA4B44>POOR              "
    "{3}</color> \n<color=#8B4BBB>MISSED          {4}</color> \nACCURACY:    {5}% \nRATING:         {6}";
// The line break comes first because the judgement text ends without one; the PP line is built the
// same way, so either can be left out without leaving a blank line.
constexpr const char* kTopFormat = "\n<color=#4BCEFF>Top {0}% player</color>";
// Inclusive: a top percent of 90 still gets its line, 91 does not.
constexpr int kTopLineMaxPercent = 90;
constexpr int kScorePlaces = 10;
// Below this top percent a story score is posted even to an empty leaderboard.
constexpr int kStoryPostTopPercent = 6;

// The first song of the current song's week; none for a song of no listed week (a custom song, the sample
// record).
SongPtr WeekFirstSong() {
  // Every missing link (no level controller, no current song, an empty week) ends in null, so
  // callers need a single check.
  const LevelController* level = LevelController::ins.Get();
  const SongPtr song = level ? level->GetCurrentSong() : nullptr;
  if (!song) return nullptr;
  const std::vector<SongPtr> week = level->GetWeekSong(song->week);
  return week.empty() ? nullptr : week.front();
}

// Runs `action` on the panel when the button is clicked, for as long as the panel lives.
void AddClick(const engine::Ref<engine::GameObject>& object, engine::Ref<VantorGameResult> panel,
              void (VantorGameResult::*action)()) {
  engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  // The listener belongs to the button and may outlive the panel, so it keeps a Ref and looks the
  // panel up at each click instead of holding a raw pointer.
  button->onClick.AddListener([panel, action] {
    if (VantorGameResult* live = panel.Get()) (live->*action)();
  });
}

void PlayMusic(const engine::Ref<engine::AudioClip>& clip) {
  if (engine::AudioClip* music = clip.Get()) AudioManager2::Instance()->PlayBGMusic(music, true);
}

}  // namespace

void VantorGameResult::Describe(engine::TypeBuilder<VantorGameResult>& type) {
  type.Field("txtResult", &VantorGameResult::txtResult)
      .Field("txtResultValues", &VantorGameResult::txtResultValues)
      .Field("txtScore", &VantorGameResult::txtScore)
      .Field("txtSongName", &VantorGameResult::txtSongName)
      .Field("banner", &VantorGameResult::banner)
      .Field("isResultShown", &VantorGameResult::isResultShown)
      .Field("btnHome", &VantorGameResult::btnHome)
      .Field("btnNext", &VantorGameResult::btnNext)
      .Field("btnUnlockAndNext", &VantorGameResult::btnUnlockAndNext)
      .Field("btnReplay", &VantorGameResult::btnReplay)
      .Field("btnUnlockAndReplay", &VantorGameResult::btnUnlockAndReplay)
      .Field("btnUnlockByCoinAndNext", &VantorGameResult::btnUnlockByCoinAndNext)
      .Field("txtNumAdsRemainCurrentSong", &VantorGameResult::txtNumAdsRemainCurrentSong)
      .Field("txtNumAdsRemainNextSong", &VantorGameResult::txtNumAdsRemainNextSong)
      .Field("txtNumCoinNeedNextSong", &VantorGameResult::txtNumCoinNeedNextSong)
      .Field("gameResultText", &VantorGameResult::gameResultText)
      .Field("coinRewardInfo", &VantorGameResult::coinRewardInfo)
      .Field("container", &VantorGameResult::container)
      .Field("songLeaderboardController", &VantorGameResult::songLeaderboardController)
      .Field("ppRanking", &VantorGameResult::ppRanking)
      .Field("isRecommendListFilled", &VantorGameResult::isRecommendListFilled)
      .Field("buttonLeaderboard", &VantorGameResult::buttonLeaderboard)
      .Field("buttonLeaderboardPP", &VantorGameResult::buttonLeaderboardPP)
      .Field("btnReplayPractice", &VantorGameResult::btnReplayPractice)
      .Field("gNewHighScore", &VantorGameResult::gNewHighScore)
      .Field("groupLose", &VantorGameResult::groupLose)
      .Field("groupWin", &VantorGameResult::groupWin)
      .Field("groupPerfect", &VantorGameResult::groupPerfect)
      .Field("groupExcellent", &VantorGameResult::groupExcellent)
      .Field("groupGreat", &VantorGameResult::groupGreat)
      .Field("groupGood", &VantorGameResult::groupGood)
      .Field("groupPoor", &VantorGameResult::groupPoor)
      .Field("bgmNormal", &VantorGameResult::bgmNormal)
      .Field("bgmPerfect", &VantorGameResult::bgmPerfect)
      .Field("bgmPoor", &VantorGameResult::bgmPoor)
      .Field("coinAnimationController", &VantorGameResult::coinAnimationController)
      .Field("accuracyNumberRunning", &VantorGameResult::accuracyNumberRunning)
      .Operation("OnClickBtnHome", &VantorGameResult::OnClickBtnHome)
      .Operation("OnClickBtnNext", &VantorGameResult::OnClickBtnNext)
      .Operation("OnClickBtnUnlockAndNext", &VantorGameResult::OnClickBtnUnlockAndNext)
      .Operation("OnClickButtonUnlockByCoinAndNext", &VantorGameResult::OnClickButtonUnlockByCoinAndNext)
      .Operation("OnClickBtnReplay", &VantorGameResult::OnClickBtnReplay)
      .Operation("OnClickBtnUnlockAndReplay", &VantorGameResult::OnClickBtnUnlockAndReplay)
      .Operation("OnClickBtnReplayPractice", &VantorGameResult::OnClickBtnReplayPractice)
      .Operation("PlayCoinBonusAnimation", &VantorGameResult::PlayCoinBonusAnimation)
      .Operation("PlayBoostedCoinAnimation", &VantorGameResult::PlayBoostedCoinAnimation)
      .Operation("ShowCurrentSongLeaderboard", &VantorGameResult::ShowCurrentSongLeaderboard)
      .Operation("ShowPPRanking", &VantorGameResult::ShowPPRanking);
}

void VantorGameResult::OnEnable() {
  // The flag is set only at the very end of the reveal, so enabling the panel again after a
  // finished reveal keeps the texts as they are, while enabling it earlier starts the routine from
  // the beginning.
  if (!isResultShown) StartCoroutine(ShowResultCor());
}

void VantorGameResult::Start() {
  // Releases ShowResultCor, which waits for this flag. The routine resumes on a later fixed step,
  // after this method has finished, so it reads the record as it stands after the filling below.
  hasStarted = true;
  DataTransaction* record = DataTransaction::Instance();
  // A default record is filled with sample data before anything below reads it; the banner, the
  // review prompt, the score post and the rating all depend on the record or on the current song.
  if (record->IsDefault()) record->InitDataForTestCase();
  ShowHouseBanner();
  AskForStoreReview();
  // The result screen opens on its own, so no app-open ad may follow it at once.
  AppOpenAdsManager::Instance()->lastTimeShowAppOpenAd =
      static_cast<float>(engine::Time::RealtimeSinceStartup());
  SetupButtons();
  PostStoryScore();
  SetupLeaderboardButtons();
  NumberRunning* counter = accuracyNumberRunning.Get();
  // The rating group appears when the accuracy has finished counting up. Without a counter nothing
  // would ever report the end of the run, so the group is shown directly.
  if (!counter) {
    ShowRatingGroup();
    return;
  }
  // The prefix is set before the run starts, so that it is in place for the first number drawn.
  counter->prefix = ResultText::Translate("COMPLETE") + "\n";
  const engine::Ref<VantorGameResult> self(this);
  counter->startRun(0, record->ClearPercent(), counter->timeRun, [self] {
    if (VantorGameResult* panel = self.Get()) panel->OnAccuracyRunDone();
  });
}

void VantorGameResult::ShowHouseBanner() {
  const SongPtr first = WeekFirstSong();
  if (!first) return;
  BannerAds* house = banner.Get();
  if (!house) {
    engine::Log::Error("The result panel has no house banner");
    return;
  }
  // The id is set before the object is activated, so that the banner already knows its placement
  // when it wakes up.
  house->id = std::string(BannerAds::kWeekPlacement) + first->singer;
  house->GetGameObject()->SetActive(true);
}

void VantorGameResult::AskForStoreReview() {
  const DataTransaction* record = DataTransaction::Instance();
  const SongPtr first = WeekFirstSong();
  // The check is on the first song of the week, so a play of any song in the tutorial's week asks
  // for no review.
  if (!first || first->id == "tutorial") return;
  if (!record->IsWin() || record->topPercent > GameConfig::RATE_APP_TOP_PERCENT) return;
  const std::string stored = PlayerDataStore::GetLastTimeShowRate();
  const engine::DateTime last = StoredDate::Parse(stored);
  // Turning the parsed date back into text and comparing it with the stored text reveals a value
  // that did not parse. An empty text is the normal case of no earlier prompt and is not logged.
  if (!stored.empty() && StoredDate::ToText(last) != stored)
    engine::Log::Error("The stored time of the last review prompt is not a stored date; it counts as never");
  const engine::DateTime now = GameClock::Now();
  // The cast drops the fraction, so only full hours count: with a minimum of 24, a gap of 23.9
  // hours becomes 23 and still returns. A clock set back before the last prompt gives a negative
  // gap and returns as well, as long as the minimum is above that.
  if (static_cast<long long>((now - last).TotalHours()) < GameConfig::MIN_HOUR_TO_SHOW_RATE_APP) return;
  engine::Services::StoreReview().RequestReview();
  // The time is stored once the request is made, whatever comes of it, so the waiting period also
  // applies when the platform shows no prompt.
  PlayerDataStore::SetLastTimeShowRate(StoredDate::ToText(now));
}

void VantorGameResult::PostStoryScore() {
  const LevelController* level = LevelController::ins.Get();
  const SongPtr song = level ? level->GetCurrentSong() : nullptr;
  // The null check on the song must come first: a song exists only if the level controller does,
  // so the later parts may use both pointers freely.
  if (!song || level->gameMode != GameMode::StoryMode || song->week < 1) return;
  if (!StorageRegistry::Instance().PlayerSelections().HasPlayerName()) return;
  const std::shared_ptr<ILeaderboardSource> source =
      GameModeLeaderboardRegistry::Instance().GetSource(level->gameMode);
  // With an empty leaderboard, a top percent of 5 is posted and 6 is not; once the source has
  // players, the percentage no longer matters. An empty list may also mean that the source has not
  // loaded any players yet.
  if (DataTransaction::Instance()->topPercent >= kStoryPostTopPercent && source->TopPlayers().empty()) return;
  // Posts what GetHighScore returns for this song and the current score, the same call the reveal
  // uses for its best score. No callbacks are passed, so the panel does not learn how the post
  // ends.
  source->PostScore(level->GetHighScore(level->currentScore, song->id), nullptr, nullptr);
}

void VantorGameResult::SetupLeaderboardButtons() {
  const engine::Ref<VantorGameResult> self(this);
  if (engine::GameObject* button = buttonLeaderboard.Get()) {
    const LevelController* level = LevelController::ins.Get();
    const SongPtr song = level ? level->GetCurrentSong() : nullptr;
    const std::vector<GameMode> modes = SongLeaderboardController::AvailableGameModes();
    // The song test stands first because the game mode and the id behind it are read through
    // pointers that are null without a song. The button needs a current song, the feature switched
    // on and a mode that has a leaderboard, and stays hidden for the tutorial.
    const bool shown = song && SongLeaderboardController::IsSongLeaderboardEnable() &&
                       std::find(modes.begin(), modes.end(), level->gameMode) != modes.end() &&
                       !engine::Strings::EqualsIgnoreCase(song->id, Song::TutorialId);
    button->SetActive(shown);
    if (shown) AddClick(buttonLeaderboard, self, &VantorGameResult::ShowCurrentSongLeaderboard);
  }
  if (engine::GameObject* button = buttonLeaderboardPP.Get()) {
    const bool shown = PlayerPPSystem::IsRankingEnabled();
    button->SetActive(shown);
    // Listeners are added only to buttons that are shown. This runs from Start alone, so a button
    // does not gather a second listener when the panel is enabled again.
    if (shown) AddClick(buttonLeaderboardPP, self, &VantorGameResult::ShowPPRanking);
  }
}

void VantorGameResult::ShowCurrentSongLeaderboard() {
  const LevelController* level = LevelController::ins.Get();
  if (const SongPtr song = level ? level->GetCurrentSong() : nullptr) ShowSongLeaderboard(*song);
}

// Shared by the panel's own leaderboard button and by the recommended song cells, which pass their
// own song rather than the current one.
void VantorGameResult::ShowSongLeaderboard(const Song& song) {
  if (SongLeaderboardController* board = songLeaderboardController.Get())
    board->Show(song);
  else
    engine::Log::Error("The result panel has no song leaderboard panel");
}

void VantorGameResult::ShowPPRanking() {
  if (PlayerPPRankingController* ranking = ppRanking.Get()) ranking->GetGameObject()->SetActive(true);
}

// Called by the counter when its run ends. The rating group comes first, so it is shown even if
// the counter has no label to animate.
void VantorGameResult::OnAccuracyRunDone() {
  ShowRatingGroup();
  AudioManager2::Instance()->PlaySFX("confirmMenu", "", -1);
  const NumberRunning* counter = accuracyNumberRunning.Get();
  engine::UiText* text = counter ? counter->text.Get() : nullptr;
  if (!text) return;
  engine::Transform* widget = text->GetTransform();
  // The punch swings the scale about its starting value for half a second; the second tween then
  // brings it to exactly 1, whatever the scale was before.
  engine::Tweens::PunchScale(widget, {1.1f, 1.1f, 1.1f}, 0.5f, 10, 1).OnComplete([widget] {
    engine::Tweens::Scale(widget, 1.0f, 0.5f);
  });
}

void VantorGameResult::ShowRatingGroup() {
  const DataTransaction* record = DataTransaction::Instance();
  // A loss keeps this default and plays the poor music. A win shows groupWin and, in addition,
  // exactly one of the rating groups.
  engine::Ref<engine::GameObject> group = groupLose;
  if (record->IsWin()) {
    SetShown(groupWin, true);
    // The match recorder's accuracy is preferred when the play has one; the record's own value is
    // the fallback.
    const float accuracy = record->matchRecorder ? record->matchRecorder->accuracy : record->gameAccuracy;
    // Music goes by accuracy and the group below by rating level, so the two need not agree. For
    // example 90 plays bgmPerfect, 89.9 and 50 play bgmNormal, and 49.9 plays bgmPoor.
    PlayMusic(accuracy >= 90 ? bgmPerfect : accuracy >= 50 ? bgmNormal : bgmPoor);
    switch (record->ratingLevel) {
      case RatingLevel::Perfect:
      case RatingLevel::PerfectGold:
        group = groupPerfect;
        break;
      case RatingLevel::Excellent:
        group = groupExcellent;
        break;
      case RatingLevel::Great:
        group = groupGreat;
        break;
      case RatingLevel::Good:
        group = groupGood;
        break;
      // Takes the remaining rating levels, so a win always has a group to show.
      default:
        group = groupPoor;
        break;
    }
  } else {
    PlayMusic(bgmPoor);
  }
  SetShown(group, true);
}

std::string VantorGameResult::JudgementText() {
  const DataTransaction* r = DataTransaction::Instance();
  // The order of the arguments is bound to the placeholder numbers in kJudgementFormat and in its
  // translations. The total is {7}, last here although it is printed first; coolCount fills the
  // BAD line and badCount the POOR line.
  return ResultText::Format(kJudgementFormat, r->perfectCount, r->goodCount, r->coolCount, r->badCount,
                            r->missCount, r->gameAccuracy, r->ratingFC, r->TotalNote());
}

// Splits a judgement line into label and value for the two-column layout and gives each half its
// own colour tags. "<color=#53A562>SUPER!            12</color> " becomes
// "<color=#53A562>SUPER!</color>" and "<color=#53A562>12</color>"; the blank after the closing tag
// is dropped.
std::pair<std::string, std::string> VantorGameResult::SplitJudgementLine(const std::string& line) {
  std::string body = line;
  std::string open, close;
  if (body.starts_with("<color=")) {
    const size_t end = body.find('>');
    const size_t closing = body.rfind("</color>");
    // Tags are taken off only when the opening and the closing one are both there and in order;
    // otherwise the line is split with its tags left in the text.
    if (end != std::string::npos && closing != std::string::npos && closing > end) {
      open = body.substr(0, end + 1);
      close = "</color>";
      body = body.substr(end + 1, closing - end - 1);
    }
  }
  // Two blanks mark the gap, because one blank may be part of a label, as in "TOTAL NOTES  120". A
  // line without such a gap, such as the PP line, goes whole into the name column with an empty
  // value.
  const size_t gap = body.find("  ");
  if (gap == std::string::npos) return {line, ""};
  const auto trimmed = [](std::string text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  };
  const std::string value = trimmed(body.substr(gap));
  // An empty half stays empty instead of becoming a pair of tags around nothing.
  const auto tagged = [&](const std::string& text) { return text.empty() ? text : open + text + close; };
  return {tagged(trimmed(body.substr(0, gap))), tagged(value)};
}

void VantorGameResult::ShowHeader(engine::UiText& header, bool won) {
  header.SetText(won ? ResultText::Format("<color=#FBEF73>{0}</color>", ResultText::Translate("VICTORY"))
                     : ResultText::Format("<color=#FF1300>{0}</color>", ResultText::Translate("LOSE")));
  // The font is chosen from the one the header has now, so that the translated word can be drawn
  // in the current language.
  header.SetFont(TextTranslator::Instance()->GetFontByCurrentLanguage(header.Font()));
}

std::string VantorGameResult::ScoreText(int score) {
  const std::string digits = std::to_string(score);
  // Pads to ten places: 12345 gets five coloured zeros in front, 0 gets nine before its own digit.
  // The comparison comes before the subtraction because size_t is unsigned and would wrap for a
  // longer number.
  const size_t zeros = digits.size() >= kScorePlaces ? 0 : kScorePlaces - digits.size();
  return "<color=#0A09AB>" + std::string(zeros, '0') + "</color>" + digits;
}

void VantorGameResult::FillCoinReward(int coinMultiplier) {
  CoinRewardInfo* reward = coinRewardInfo.Get();
  if (!reward) return;
  const DataTransaction* record = DataTransaction::Instance();
  // Without coins the whole reward object is hidden, including the item rewards that would be
  // filled in below.
  if (record->coinBonus < 1) {
    reward->GetGameObject()->SetActive(false);
    return;
  }
  reward->GetGameObject()->SetActive(true);
  reward->SetInfo(record->coinBonus, coinMultiplier);
  reward->SetItemRewardInfo(record->listGachaItemRewards);
  if (!coinAnimationController) return;
  const engine::Ref<VantorGameResult> self(this);
  if (auto* trigger = reward->GetComponent<LogicTrigger>()) {
    // The reveal may run more than once, and each run comes through here. Clearing first keeps a
    // single listener, so one event plays one animation; it also drops any listener added
    // elsewhere in code.
    trigger->OnEnableEvent.RemoveAllListeners();
    trigger->OnEnableEvent.AddListener([self] {
      if (VantorGameResult* panel = self.Get()) panel->PlayCoinBonusAnimation();
    });
  }
  reward->OnBoostCoinCallback.RemoveAllListeners();
  reward->OnBoostCoinCallback.AddListener([self] {
    if (VantorGameResult* panel = self.Get()) panel->PlayBoostedCoinAnimation();
  });
}

void VantorGameResult::PlayCoinBonusAnimation() {
  if (CoinAnimationController* coins = coinAnimationController.Get())
    coins->PlayAnimation(DataTransaction::Instance()->coinBonus);
}

void VantorGameResult::PlayBoostedCoinAnimation() {
  CoinAnimationController* coins = coinAnimationController.Get();
  const CoinRewardInfo* reward = coinRewardInfo.Get();
  // The boosted amount is read from the reward view when the event fires, since it is not known
  // when the listener is added.
  if (coins && reward) coins->PlayAnimation(reward->numCoinBoosted);
}

engine::Routine VantorGameResult::ShowResultCor() {
  // The first-start handler runs in a start pass, and a fixed step may come before it in the frame the
  // panel is activated.
  do {
    // Waiting before the test means at least one fixed step passes even if Start has already run.
    co_yield engine::Wait::FixedStep();
  } while (!hasStarted);

  const LevelController* level = LevelController::ins.Get();
  const DataTransaction* record = DataTransaction::Instance();
  const SongPtr song = level ? level->GetCurrentSong() : nullptr;
  const int score = level ? level->currentScore : 0;
  // Without a level or a song the score counts as its own best, so the later comparison with the
  // best score holds and only the other two conditions decide about the mark.
  const int best = level && song ? level->GetHighScore(score, song->id) : score;
  const int topPercent = record->topPercent;
  // The three texts are built before the first timed wait, so a change to the record during the
  // reveal does not alter lines that are still to come.
  const std::string judgement = JudgementText();
  const std::string topLine = ResultText::Format(kTopFormat, topPercent);
  const std::string ppLine = "\n<color=#4bff99>PP: " + std::to_string(record->playerPP) + "</color>";
  if (engine::UiText* header = gameResultText.Get()) ShowHeader(*header, record->IsWin());
  if (engine::UiText* text = txtScore.Get()) text->SetText(ScoreText(score));
  if (engine::UiText* text = txtSongName.Get(); text && song) {
    text->SetText(song->singer + " - " + song->songName);
    if (auto* scroller = text->GetComponent<TextScroller>()) scroller->OnTextChange();
  }
  // Equal to the best shows the mark (the play's own score may be stored already), but a score of 0 is
  // no record.
  SetShown(gNewHighScore, score > 0 && score >= best && !record->hasCustomSong);
  // The multiplier of the record is only handed on to the reward view; the coin animation started
  // from there uses the plain bonus.
  FillCoinReward(record->xCoinTimes);
  engine::UiText* result = txtResult.Get();
  const auto appendTo = [](const engine::Ref<engine::UiText>& label, const std::string& piece) {
    if (engine::UiText* text = label.Get()) text->SetText(text->Text() + piece);
  };
  // A line of the text; with a value column, its value goes there and a line break keeps the two in step.
  auto append = [this, &appendTo](const std::string& piece) {
    if (!txtResultValues) return appendTo(txtResult, piece);
    std::string names, values;
    const std::vector<std::string> lines = engine::Strings::Split(piece, "\n");
    for (size_t i = 0; i < lines.size(); ++i) {
      // Puts back the breaks removed by the split, between the parts and not after the last one. A
      // part without a value still adds its break to the value column; otherwise later values
      // would slide up beside the wrong names.
      const std::string separator = i + 1 < lines.size() ? "\n" : "";
      const auto [name, value] = SplitJudgementLine(lines[i]);
      names += name + separator;
      values += value + separator;
    }
    appendTo(txtResult, names);
    appendTo(txtResultValues, values);
  };
  // Both columns are emptied because append only adds to the text already there: the text from the
  // scene, or from an earlier unfinished reveal, would stay in front.
  if (result) result->SetText("");
  if (engine::UiText* values = txtResultValues.Get()) values->SetText("");

  const bool practice = level && level->IsPracticeMode();
  const bool bot = level && level->isBotPlay;
  if (practice || bot) {
    co_yield engine::Wait::Seconds(kLineSeconds);
    // Practice wins when both flags are set, so a single heading is shown.
    append(ResultText::Translate(practice ? "PRACTICE MODE" : "BOT PLAY") + "\n");
  }
  const std::vector<std::string> lines = engine::Strings::Split(judgement, "\n");
  for (size_t i = 0; i < lines.size(); ++i) {
    co_yield engine::Wait::Seconds(kLineSeconds);
    // Each line but the last carries its break with it. The last has none, as the optional lines
    // that follow bring their own.
    append(lines[i] + (i + 1 < lines.size() ? "\n" : ""));
  }
  if (PlayerPPSystem::IsRankingEnabled()) {
    co_yield engine::Wait::Seconds(kLineSeconds);
    append(ppLine);
  }
  // Practice and bot plays get no ranking line, even with a percentage within the limit.
  if (topPercent <= kTopLineMaxPercent && !practice && !bot) {
    co_yield engine::Wait::Seconds(kLineSeconds);
    append(topLine);
  }
  // The song is tested last but must be set, as it is dereferenced after the wait; the local
  // shared pointer keeps it alive until then.
  if (GameConfig::ENABLE_RECOMMEND_SONG_IN_RESULT > 0 && level && level->CanShowListSongRecommend() && song) {
    co_yield engine::Wait::Seconds(kLineSeconds);
    FillRecommendedSongs(*song);
  }
  co_yield engine::Wait::Seconds(kLineSeconds);
  // Set after the final wait. From here on OnEnable no longer starts the reveal.
  isResultShown = true;
}

void VantorGameResult::FillRecommendedSongs(const Song& song) {
  const LevelController* level = LevelController::ins.Get();
  // The reveal can reach this point again, and the flag keeps it from adding the same cells a
  // second time.
  if (isRecommendListFilled || !level) return;
  const GameMode mode = level->gameMode;
  engine::Transform* parent = container.Get();
  const auto noTemplate = [] {
    engine::Log::Error("The result panel has no song template or container for the recommended songs");
  };
  // The cell factory and the container are both needed; if either is missing the list stays empty,
  // the error is logged and the flag stays unset, so a later reveal tries again.
  if (!makeRecommendedSongCell || !parent) return noTemplate();
  const engine::Ref<VantorGameResult> self(this);
  for (const SongPtr& recommended : level->GetListSongRecommend(song)) {
    const Song& s = *recommended;
    // An online song that costs no ads counts as unlocked without a look at the stored unlocks;
    // any other song needs its stored entry for this mode.
    const bool unlocked =
        (s.IsOnline() && s.costAds() == 0) || PlayerDataStore::IsSongUnlocked(mode, s.id, s.unlockType);
    const RecommendedSong cell{recommended,
                               GameStatic::getHighScoreStar(s.id),
                               AdsRemaining(s, mode),
                               PlayerDataStore::IsFavoriteSong(mode, s.id),
                               unlocked,
                               AdsNeeded(s),
                               [self](const Song& shown) {
                                 if (VantorGameResult* panel = self.Get()) panel->ShowSongLeaderboard(shown);
                               }};
    // A false result from the factory ends the loop with the same error, before the list is marked
    // as filled.
    if (!makeRecommendedSongCell(*parent, mode, cell)) return noTemplate();
  }
  isRecommendListFilled = true;
}

}  // namespace tapline
