#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"
#include "game/achievements/challenge_achievement.h"
#include "game/achievements/game_activities.h"
#include "game/progression/challenges/base_challenge.h"

namespace tapline {

// The panel of a challenge step broken during play: the step's progress lines for the broken play, a
// replay of the step and, as on the challenge result panel, getting the step over by a rewarded ad.
class ChallengeBrokenGameResult : public engine::Component {
 public:
  engine::Ref<engine::UiText> txtResult;
  engine::Ref<engine::GameObject> btnUnlockWithAds;

  static void Describe(engine::TypeBuilder<ChallengeBrokenGameResult>& type);

  // Fills the panel and activates it; `step` and `context` may be null.
  void Show(BaseChallenge* challenge, ChallengeAchievement* step,
            const std::shared_ptr<ChallengeActivityPayload>& context);
  void OnClickBtnReplay();
  void OnUnlockByAdsButtonClicked();

 private:
  engine::Ref<BaseChallenge> shownChallenge;
  engine::Ref<ChallengeAchievement> shownStep;
};

}  // namespace tapline
