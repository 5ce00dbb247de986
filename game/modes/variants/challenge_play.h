#pragma once

#include <memory>
#include <string>

#include "engine/core/guid.h"
#include "engine/core/routine.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "game/achievements/game_activities.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song.h"
#include "game/core/game_activity_center.h"
#include "game/core/game_activity_handler.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/progression/challenges/base_challenge.h"
#include "game/ui/popups/loading/scene_loading.h"

namespace tapline {

// The challenge rules over a play controller `Base` (the standard or the note-up one), for the concrete
// class `Self`, which declares the activities it takes. It reports the running play to the bus after every
// score, miss, judged hit and empty press; a song played to its end is reported as finished rather than
// shown; a broken challenge (ChallengeActivity) pauses the game and opens the challenge result for a broken
// challenge, a finished song the challenge result. The first ending wins: later verdicts and reports are
// ignored, so a play paid as a win is never rewritten as broken. Coins come only when the playing step holds
// for the finished song. `Self` names its scene (kSceneName), which a replay loads ahead.
template <class Self, class Base>
class ChallengePlay : public Base, public IGameActivityHandler {
 public:
  void Start() override {
    Base::Start();
    AfterBaseStart();
    GameActivityCenter::Instance()->Register(*this);
  }
  void OnDestroy() override {
    Dispose();
    Base::OnDestroy();
  }

  const std::string& Id() const override { return id_; }
  void Dispose() override {
    if (auto* bus = engine::FindObjectOfType<GameActivityCenter>(true)) bus->Unregister(*this);
  }
  const HandledActivitiesAttribute& HandledActivities() const override {
    static const auto declared =
        HandledActivitiesAttribute::Of<Self, ChallengeActivity, FinishedSongActivity>();
    return declared;
  }

  engine::Status Handle(const std::shared_ptr<IGameActivity>& activity) override {
    if (!activity || ended_) return engine::OkStatus();
    DataTransaction* record = DataTransaction::Instance();
    if (const auto* broken = dynamic_cast<const ChallengeActivity*>(activity.get())) {
      OnBroken();
      this->PauseGame();
      record->onBrokeChallengeContext =
          std::dynamic_pointer_cast<ChallengeActivityPayload>(broken->CreatePayload());
      End(GameResultType::CHALLENGE_BROKEN);
    } else if (auto finished = std::dynamic_pointer_cast<FinishedSongActivity>(activity)) {
      record->onFinishedSongActivity = finished;
      const auto& played = finished->MatchRecorder();
      End(!played || played->isWin ? GameResultType::WIN : GameResultType::LOSE);
    }
    return engine::OkStatus();
  }

  void updateScore(int value) override {
    Base::updateScore(value);
    ReportPlay();
  }
  void MissNote(int lane, int damage, const std::string& tag) override {
    Base::MissNote(lane, damage, tag);
    ReportPlay();
  }
  JudgementState PlayBoxTouchedEffectText(BoxBase* note) override {
    const JudgementState judgement = Base::PlayBoxTouchedEffectText(note);
    ReportPlay();
    return judgement;
  }
  void MissPressButton(int lane, bool isDownToUp) override {
    Base::MissPressButton(lane, isDownToUp);
    if (ReportsEmptyPresses()) ReportPlay();
  }

  // A replay loads this challenge scene ahead, once.
  void StartLoadNextLevel() override { this->PrepareSceneLoad(Self::kSceneName); }

  // The scene's way out: mode select, or the event screen while an event is entered, behind the loading
  // overlay and an interstitial. It hides the scene controller's direct load of mode select.
  void GoToModeSelect() {
    AudioManager2::Instance()->StopBGM();
    if (SceneLoading* overlay = SceneLoading::Instance()) overlay->StartLoading();
    AdsManager::Instance()->showBannerView(false);
    this->StartCoroutine(GoToModeSelectCor());
  }
  engine::Routine GoToModeSelectCor() {
    co_yield engine::Wait::Seconds(ModeSelectWait());
    // An event id names no scene of its own: an entered event goes back to the event screen.
    const LevelController* level = LevelController::ins.Get();
    this->LeaveThroughInterstitial(level && !level->eventId.empty()
                                       ? std::string(SceneController::SCENE_EVENT_REGULAR)
                                       : SceneController::SCENE_MODE_SELECT());
  }

  // The finished song reaches the achievements on the bus in the pass whose commit records its outcome:
  // judged there, before or after the record, it is left to no later start.
  bool KeepsWonPlayToJudge() const override { return false; }

  void GoToWinResultScreen() override {
    // The challenge handlers judge the finished song; its activity comes back here to open the result.
    if (!ended_) this->ReportFinishedGame();
  }
  void GoToResultScreen(GameResultType result) override {
    if (result == GameResultType::WIN) {
      GoToWinResultScreen();
      return;
    }
    // A game over: the handlers never see it, but the result reads the play as a finished song.
    if (ended_) return;
    this->ReportLostGame();
    DataTransaction::Instance()->onFinishedSongActivity =
        std::make_shared<FinishedSongActivity>(this->CurrentMatchRecorder());
    End(result);
  }
  // The challenge rate: a won song that meets every goal of the step pays the song's own bonus (the
  // challenge default for -1), without the character's multiplier; anything else pays nothing.
  int ComputeCoinBonus(GameResultType result) override {
    DataTransaction* record = DataTransaction::Instance();
    record->xCoinTimes = 1;
    ChallengeAchievement* step = BaseChallenge::PlayingChallengeAchievement.Get();
    if (result != GameResultType::WIN || !step || !step->IsMatch(record->onFinishedSongActivity.get()))
      return 0;
    const LevelController* level = LevelController::ins.Get();
    const DifficultMode difficulty = level ? level->gameDifficultMode : DifficultMode::normal;
    const SongPtr song = level ? level->GetCurrentSong() : nullptr;
    const int bonus = song ? song->GetCoinBonus(difficulty) : -1;
    return bonus == -1 ? GetDefaultCoinBonus(difficulty) : bonus;
  }
  int GetDefaultCoinBonus(DifficultMode difficulty) override {
    switch (difficulty) {
      case DifficultMode::easy:
        return GameConfig::NUM_COIN_BONUS_EACH_SONG_CHALLENGE_EASY;
      case DifficultMode::hard:
        return GameConfig::NUM_COIN_BONUS_EACH_SONG_CHALLENGE_HARD;
      case DifficultMode::hell:
        return GameConfig::NUM_COIN_BONUS_EACH_SONG_CHALLENGE_HELL;
      default:
        return GameConfig::NUM_COIN_BONUS_EACH_SONG_CHALLENGE;
    }
  }

  bool Ended() const { return ended_; }

 protected:
  // Runs as a break is handled, before the play pauses.
  virtual void OnBroken() {}
  // Runs once the play controller has started, before the challenge joins the bus.
  virtual void AfterBaseStart() {}
  // Whether a press on an empty lane is reported as progress.
  virtual bool ReportsEmptyPresses() const { return true; }
  // The pause before GoToModeSelect leaves.
  virtual float ModeSelectWait() const { return 1; }

 private:
  // The running record, refreshed, as a ChallengePlayActivity; nothing once the play has ended.
  void ReportPlay() {
    if (ended_) return;
    this->FillFinishedGameStats();
    GameActivityCenter::Instance()->PushActivity(
        std::make_shared<ChallengePlayActivity>(this->CurrentMatchRecorder()));
  }
  // Records the outcome once and opens the challenge result; false when the play had ended already.
  bool End(GameResultType result) {
    if (ended_) return false;
    ended_ = true;
    this->RecordOutcome(result);
    this->LoadScene(SceneController::SCENE_CHALLENGE_GAME_RESULT);
    return true;
  }

  std::string id_ = engine::Guid::NewText();
  bool ended_ = false;
};

}  // namespace tapline
