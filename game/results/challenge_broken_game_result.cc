#include "game/results/challenge_broken_game_result.h"

#include <string>

#include "game/achievements/achievement_context.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/results/challenge_game_result.h"

namespace tapline {

void ChallengeBrokenGameResult::Describe(engine::TypeBuilder<ChallengeBrokenGameResult>& type) {
  type.Field("txtResult", &ChallengeBrokenGameResult::txtResult)
      .Operation("OnClickBtnReplay", &ChallengeBrokenGameResult::OnClickBtnReplay);
}

void ChallengeBrokenGameResult::Show(BaseChallenge* /*challenge*/, ChallengeAchievement* step,
                                     const std::shared_ptr<ChallengeActivityPayload>& context) {
  if (engine::UiText* lines = txtResult.Get()) {
    std::string text;
    if (step && context) {
      const AchievementContext play(context->MatchRecorder());
      text = step->GetContextProgressText(&play);
    }
    lines->SetText(text);
  }
  BoostItemState::ResetAll();
  GetGameObject()->SetActive(true);
}

void ChallengeBrokenGameResult::OnClickBtnReplay() {
  ChallengeGameResult::ReplayOnce(*this);
}

}  // namespace tapline
