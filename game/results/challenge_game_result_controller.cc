/*
 * Chooses the panel of the challenge result scene from the outcome in the play record and preloads
 * the challenge game scene for a replay. The base controller's Start calls ShowGameResult; the
 * opened panel later comes back through ReplayOnce, first to StartLoadNextLevel here and then to
 * the base's ReplayLevel. The challenge and step being played are passed on even when null, which
 * both panels accept.
 */
#include "game/results/challenge_game_result_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/data_transaction.h"
#include "game/progression/challenges/base_challenge.h"

namespace tapline {

void ChallengeGameResultController::Describe(engine::TypeBuilder<ChallengeGameResultController>& type) {
  type.Inherit<GameResultSceneController>()
      .Field("challengeBrokenGameResult", &ChallengeGameResultController::challengeBrokenGameResult)
      .Field("challengeGameResult", &ChallengeGameResultController::challengeGameResult);
}

void ChallengeGameResultController::ShowGameResult() {
  const DataTransaction* record = DataTransaction::Instance();
  BaseChallenge* challenge = BaseChallenge::PlayingChallenge.Get();
  ChallengeAchievement* step = BaseChallenge::PlayingChallengeAchievement.Get();
  // Has to be tested before the other panel is shown, because ChallengeGameResult::Show replaces
  // the stored outcome with WIN or LOSE.
  if (record->gameResult == GameResultType::CHALLENGE_BROKEN) {
    if (ChallengeBrokenGameResult* panel = challengeBrokenGameResult.Get())
      panel->Show(challenge, step, record->onBrokeChallengeContext);
    else
      engine::Log::Error("The challenge result scene has no broken-challenge panel");
    return;
  }
  if (ChallengeGameResult* panel = challengeGameResult.Get())
    panel->Show(challenge, step, record->onFinishedSongActivity);
  else
    engine::Log::Error("The challenge result scene has no challenge result panel");
}

void ChallengeGameResultController::StartLoadNextLevel() {
  // Keeps the load already held; a second call would otherwise start another one and lose the
  // first.
  if (nextLevelLoad) return;
  nextLevelLoad = engine::SceneManager::LoadSceneAsync(LevelController::GetSceneGameChallengeName());
  // The scene loads but stays inactive until ActivateNextLevel releases it, after the ad and any
  // boost offer.
  nextLevelLoad->SetAllowSceneActivation(false);
}

}  // namespace tapline
