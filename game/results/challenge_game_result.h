#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_text.h"
#include "game/achievements/challenge_achievement.h"
#include "game/core/game_activity.h"
#include "game/progression/challenges/base_challenge.h"
#include "game/results/vantor_game_result.h"

namespace tapline {

// The result panel of a challenge step: victory only when the song was won and the step's filters all
// hold (the outcome is written back to the record of the last play), the step's progress lines, the coin
// reward, and Home, Replay after a loss, Next after a victory and, while no step of the challenge is
// passed and it leads on, opening the next challenges by a rewarded ad (the open challenge screen hears of
// it on the bus and shows the map). None of the song panel's start-up
// or reveal runs here.
class ChallengeGameResult : public VantorGameResult {
 public:
  engine::Ref<engine::UiText> txtGameResult;

  static void Describe(engine::TypeBuilder<ChallengeGameResult>& type);

  void Start() override {}
  void OnClickBtnNext() override {}
  void OnClickBtnUnlockAndNext() override;
  void OnClickBtnReplay() override;
  engine::Routine ShowResultCor() override;
  void SetupButtons() override {}

  // Judges and shows the play of `step` in `challenge`, then activates the panel. Either may be null when
  // no step was played: the play then counts as lost.
  void Show(BaseChallenge* challenge, ChallengeAchievement* step, std::shared_ptr<IGameActivity> activity);

  // The played step may be got over by a rewarded ad while no step of its challenge is passed and the
  // challenge leads on.
  static bool OffersGetOverByAd(const BaseChallenge* challenge, const ChallengeAchievement* step);
  // Asks for the rewarded ad that gets `step` of `challenge` over. When it pays, the step is passed by ad,
  // the open challenge screen hears of it on the bus and the watch is reported; with no ad, a toast says
  // so and nothing changes.
  static void GetOverByAd(BaseChallenge* challenge, ChallengeAchievement* step);

  // The replay of a challenge panel, once per scene: the held load of the challenge game scene, a short
  // wait, then the scene controller's replay. Started on `panel`.
  static void ReplayOnce(engine::Component& panel);

 private:
  static engine::Routine ReplayCor();

  engine::Ref<BaseChallenge> shownChallenge;
  engine::Ref<ChallengeAchievement> shownStep;
};

}  // namespace tapline
