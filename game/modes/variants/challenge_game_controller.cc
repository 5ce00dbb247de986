#include "game/modes/variants/challenge_game_controller.h"

#include "engine/core/world.h"
#include "game/achievements/game_activities.h"
#include "game/core/game_activity_center.h"
#include "game/gameplay/data_transaction.h"
#include "game/progression/challenges/base_challenge.h"

namespace tapline {

void ChallengeGameController::Describe(engine::TypeBuilder<ChallengeGameController>& type) {
  type.Inherit<GameController>();
}

const HandledActivitiesAttribute& ChallengeGameController::HandledActivities() const {
  static const auto declared =
      HandledActivitiesAttribute::Of<ChallengeGameController, ChallengeActivity, FinishedSongActivity>();
  return declared;
}

void ChallengeGameController::Start() {
  GameController::Start();
  GameActivityCenter::Instance()->Register(*this);
}

void ChallengeGameController::OnDestroy() {
  Dispose();
  GameController::OnDestroy();
}

void ChallengeGameController::Dispose() {
  if (auto* bus = engine::FindObjectOfType<GameActivityCenter>(true)) bus->Unregister(*this);
}

void ChallengeGameController::ReportPlay() {
  if (ended_) return;
  FillFinishedGameStats();
  GameActivityCenter::Instance()->PushActivity(
      std::make_shared<ChallengePlayActivity>(CurrentMatchRecorder()));
}

void ChallengeGameController::updateScore(int value) {
  GameController::updateScore(value);
  ReportPlay();
}

void ChallengeGameController::MissNote(int lane, int damage, const std::string& tag) {
  GameController::MissNote(lane, damage, tag);
  ReportPlay();
}

JudgementState ChallengeGameController::PlayBoxTouchedEffectText(BoxBase* note) {
  const JudgementState judgement = GameController::PlayBoxTouchedEffectText(note);
  ReportPlay();
  return judgement;
}

void ChallengeGameController::MissPressButton(int lane, bool isDownToUp) {
  GameController::MissPressButton(lane, isDownToUp);
  ReportPlay();
}

void ChallengeGameController::GoToWinResultScreen() {
  // The challenge handlers judge the finished song; its activity comes back here to open the result.
  if (!ended_) ReportFinishedGame();
}

void ChallengeGameController::GoToResultScreen(GameResultType result) {
  if (result == GameResultType::WIN) {
    GoToWinResultScreen();
    return;
  }
  // A game over: the handlers never see it, but the result reads the play as a finished song.
  if (ended_) return;
  ReportLostGame();
  DataTransaction::Instance()->onFinishedSongActivity =
      std::make_shared<FinishedSongActivity>(CurrentMatchRecorder());
  End(result);
}

bool ChallengeGameController::End(GameResultType result) {
  if (ended_) return false;
  ended_ = true;
  RecordOutcome(result);
  LoadScene(SCENE_CHALLENGE_GAME_RESULT);
  return true;
}

engine::Status ChallengeGameController::Handle(const std::shared_ptr<IGameActivity>& activity) {
  if (!activity || ended_) return engine::OkStatus();
  DataTransaction* record = DataTransaction::Instance();
  if (const auto* broken = dynamic_cast<const ChallengeActivity*>(activity.get())) {
    PauseGame();
    record->onBrokeChallengeContext =
        std::static_pointer_cast<ChallengeActivityPayload>(broken->CreatePayload());
    End(GameResultType::CHALLENGE_BROKEN);
  } else if (auto finished = std::dynamic_pointer_cast<FinishedSongActivity>(activity)) {
    record->onFinishedSongActivity = finished;
    End(GameResultType::WIN);
  }
  return engine::OkStatus();
}

int ChallengeGameController::ComputeCoinBonus(GameResultType result) {
  ChallengeAchievement* step = BaseChallenge::PlayingChallengeAchievement.Get();
  const std::shared_ptr<FinishedSongActivity>& finished = DataTransaction::Instance()->onFinishedSongActivity;
  if (!step || !step->IsMatch(finished.get())) {
    DataTransaction::Instance()->xCoinTimes = 1;
    return 0;
  }
  return GameController::ComputeCoinBonus(result);
}

}  // namespace tapline
