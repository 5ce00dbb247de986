/*
 * Fills and opens the panel for a broken challenge step, and keeps the challenge and step for the
 * buttons pressed later. Replay and the ad offer are handed to static methods of
 * ChallengeGameResult, so both challenge panels follow the same rules.
 */
#include "game/results/challenge_broken_game_result.h"

#include <string>

#include "game/achievements/achievement_context.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/results/challenge_game_result.h"

namespace tapline {

void ChallengeBrokenGameResult::Describe(engine::TypeBuilder<ChallengeBrokenGameResult>& type) {
  type.Field("txtResult", &ChallengeBrokenGameResult::txtResult)
      .Field("btnUnlockWithAds", &ChallengeBrokenGameResult::btnUnlockWithAds)
      .Operation("OnClickBtnReplay", &ChallengeBrokenGameResult::OnClickBtnReplay)
      .Operation("OnUnlockByAdsButtonClicked", &ChallengeBrokenGameResult::OnUnlockByAdsButtonClicked);
}

void ChallengeBrokenGameResult::Show(BaseChallenge* challenge, ChallengeAchievement* step,
                                     const std::shared_ptr<ChallengeActivityPayload>& context) {
  shownChallenge = challenge;
  shownStep = step;
  if (engine::UiText* lines = txtResult.Get()) {
    std::string text;
    if (step && context) {
      // Lives only inside this block, so the text has to be built here and not later from a kept
      // pointer.
      const AchievementContext play(context->MatchRecorder());
      text = step->GetContextProgressText(&play);
    }
    // Also runs with an empty text, which clears lines left from an earlier opening when there is
    // no step or context.
    lines->SetText(text);
  }
  if (engine::GameObject* unlock = btnUnlockWithAds.Get())
    unlock->SetActive(ChallengeGameResult::OffersGetOverByAd(challenge, step));
  // Done before Replay can be pressed: that path ends in NextLevelCorFinish, which reads these
  // boost states to choose what to offer.
  BoostItemState::ResetAll();
  GetGameObject()->SetActive(true);
}

void ChallengeBrokenGameResult::OnClickBtnReplay() {
  ChallengeGameResult::ReplayOnce(*this);
}

void ChallengeBrokenGameResult::OnUnlockByAdsButtonClicked() {
  ChallengeGameResult::GetOverByAd(shownChallenge.Get(), shownStep.Get());
}

}  // namespace tapline
