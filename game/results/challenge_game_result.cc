/*
 * Judges a played challenge step, writes the verdict back to the play record and fills the panel
 * from it. It also holds the replay and rewarded-ad paths that the broken-challenge panel shares.
 * The ad path runs from GetOverByAd through AdsManager to one of the two callbacks below; the
 * replay path runs from ReplayOnce through a coroutine to the scene controller. The verdict has to
 * be stored before a replay, since the scene controller reads the record again on the way out.
 */
#include "game/results/challenge_game_result.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "game/achievements/achievement_context.h"
#include "game/ads/ads_manager.h"
#include "game/core/analytics_hub.h"
#include "game/core/debug_logger.h"
#include "game/core/game_activity_center.h"
#include "game/core/game_config.h"
#include "game/core/game_object_extensions.h"
#include "game/gameplay/data_transaction.h"
#include "game/progression/ad_claims.h"
#include "game/progression/challenges/challenge_map_changed_activity.h"
#include "game/results/game_result_scene_controller.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {
namespace {

// Runs when the ad has paid, which may be after the challenge or step was destroyed; both are
// checked before any use, and without them nothing is marked, pushed or reported.
void OnGetOverAdRewarded(const BaseChallenge* challenge, const ChallengeAchievement* step) {
  if (!challenge || !step) {
    engine::Log::Error("The challenge of a watched unlock ad is gone; nothing is unlocked");
    return;
  }
  step->MarkPassedByAds(challenge->id);
  // Pushed after the step is marked, so a listener that reads the challenge again finds the step
  // already passed.
  GameActivityCenter::Instance()->PushActivity(std::make_shared<ChallengeMapChangedActivity>());
  AnalyticsHub::Instance().ChallengeEvents().LogWatchAdsToGetOver(challenge->id, step->id);
}

void OnGetOverAdFailed() {
  DebugLogger::Log("No ads avaiable now");
  (void)ToastManager::Instance()->showToast(TextTranslator::Instance()->GetCurrentLanguageText(
      "text_3001", "No ads or network is not available, please try again later"));
}

}  // namespace

void ChallengeGameResult::Describe(engine::TypeBuilder<ChallengeGameResult>& type) {
  type.Inherit<VantorGameResult>().Field("txtGameResult", &ChallengeGameResult::txtGameResult);
}

// Waits one frame and ends, so a caller that starts the inherited reveal gets a coroutine without
// effect.
engine::Routine ChallengeGameResult::ShowResultCor() {
  co_yield engine::Wait::NextFrame();
}

void ChallengeGameResult::Show(BaseChallenge* challenge, ChallengeAchievement* step,
                               std::shared_ptr<IGameActivity> activity) {
  shownChallenge = challenge;
  shownStep = step;
  DataTransaction* record = DataTransaction::Instance();
  if (!challenge || !step)
    engine::Log::Error(
        "The challenge result opened without a played challenge step; the play counts as lost");
  // IsWin reads the outcome left by the play, and the next line overwrites it. A won song whose
  // step does not match becomes LOSE; a lost one stays LOSE without the step being asked. Calling
  // Show again for the same play therefore cannot turn a stored loss into a win.
  const bool victory = record->IsWin() && step && step->IsMatch(activity.get());
  record->gameResult = victory ? GameResultType::WIN : GameResultType::LOSE;

  if (engine::UiText* header = txtGameResult.Get()) ShowHeader(*header, victory);
  if (engine::UiText* lines = txtResult.Get()) {
    // The payload is held here for the length of the text call. A missing activity, or a payload
    // of another type, reaches the step as a null context.
    const std::shared_ptr<IActivityPayload> payload = activity ? activity->CreatePayload() : nullptr;
    lines->SetText(step ? step->GetContextProgressText(dynamic_cast<const AchievementContext*>(payload.get()))
                        : std::string());
  }

  SetShown(btnHome, true);
  SetShown(btnNext, victory);
  SetShown(btnReplay, !victory);
  SetShown(btnUnlockAndNext, OffersGetOverByAd(challenge, step));
  // The challenge pays its bonus as it is, whatever the character's multiplier.
  FillCoinReward(1);
  GetGameObject()->SetActive(true);
}

void ChallengeGameResult::OnClickBtnReplay() {
  ReplayOnce(*this);
}

void ChallengeGameResult::ReplayOnce(engine::Component& panel) {
  GameResultSceneController* scene = GameResultSceneController::ins.Get();
  // The flag sits on the scene controller and not on the panel, so later presses are dropped
  // whichever panel they come from. NextLevelCorFinish reads it too, to tell a replay from going
  // on.
  if (!scene || scene->isReplayPress) return;
  panel.StartCoroutine(ReplayCor());
  scene->isReplayPress = true;
}

engine::Routine ChallengeGameResult::ReplayCor() {
  // The load starts before the wait so that the two overlap. The controller is looked up again
  // afterwards because it may be gone by then.
  if (GameResultSceneController* scene = GameResultSceneController::ins.Get()) scene->StartLoadNextLevel();
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  if (GameResultSceneController* scene = GameResultSceneController::ins.Get()) scene->ReplayLevel();
}

void ChallengeGameResult::OnClickBtnUnlockAndNext() {
  GetOverByAd(shownChallenge.Get(), shownStep.Get());
}

bool ChallengeGameResult::OffersGetOverByAd(const BaseChallenge* challenge,
                                            const ChallengeAchievement* step) {
  return challenge && step && !challenge->AnyStepPassed() && challenge->HasNextChallenge();
}

void ChallengeGameResult::GetOverByAd(BaseChallenge* challenge, ChallengeAchievement* step) {
  std::optional<RewardClaim> claim;
  // The claim names the step by its ids, not by pointers; without both objects it stays empty.
  if (challenge && step) claim = AdClaims::ChallengeStep(challenge->id, step->id);
  AdsManager::Instance()->ShowRewardedAd(
      [challenge = engine::Ref<BaseChallenge>(challenge), step = engine::Ref<ChallengeAchievement>(step)] {
        OnGetOverAdRewarded(challenge.Get(), step.Get());
      },
      OnGetOverAdFailed, nullptr, true, std::move(claim));
}

}  // namespace tapline
