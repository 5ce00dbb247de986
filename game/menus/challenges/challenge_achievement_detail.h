#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/achievements/challenge_achievement.h"
#include "game/core/game_mode.h"
#include "game/progression/challenges/base_challenge.h"
#include "game/ui/controls/tab_controller.h"

namespace tapline {

// The challenge screen's panel of one step: title, conditions, the opponent icon of its song, the
// difficulty mark, a tab per base mode and the ad badge of a step passed by an ad. Play starts the step
// in the Challenge mode (through a rewarded ad when it was passed by one): the level is set up, the step
// recorded as played, the stage downloaded when it is not in the build, an interstitial may show, and the
// challenge scene of the selected base mode loads. A failed download undoes the set-up, so a later play
// in another mode cannot pass the step.
class ChallengeAchievementDetail : public engine::Component {
 public:
  engine::Ref<engine::UiText> txtDescription;
  engine::Ref<engine::UiText> txtTitle;
  engine::Ref<engine::GameObject> adsIcon;
  engine::Ref<engine::UiImage> imgIcon;
  engine::Ref<TabHeader> noteDownButton;
  engine::Ref<TabHeader> noteUpButton;
  engine::Ref<TabHeader> riduzIvuButton;
  engine::Ref<TabHeader> shootingGameButton;
  engine::Ref<engine::GameObject> gameDificultModeEasy;
  engine::Ref<engine::GameObject> gameDificultModeNormal;
  engine::Ref<engine::GameObject> gameDificultModeHard;
  engine::Ref<engine::GameObject> gameDificultModeHell;

  static void Describe(engine::TypeBuilder<ChallengeAchievementDetail>& type);

  // Fills the panel for the step of `challenge`, selects its first base mode and shows the panel.
  void Show(BaseChallenge* challenge, ChallengeAchievement* step);
  void OnPlayButtonClicked();
  void SelectNoteDownMode() { SelectMode(GameMode::FreePlay); }
  void SelectNoteUpMode() { SelectMode(GameMode::FreePlayNoteUp); }
  void SelectRiduzIvuMode() { SelectMode(GameMode::RiduzIvuFreePlay); }
  void SelectShootingGameMode() { SelectMode(GameMode::FreePlayShottingGame); }

  void OnInterstitialResult(bool shown);
  void OnInterstitialClosed() { LoadGameScene(); }
  void OnRewardedAdSuccess() { PlayStep(); }
  static void OnRewardedAdFailed();

  BaseChallenge* ShownChallenge() const { return challenge.Get(); }
  ChallengeAchievement* ShownStep() const { return challengeAchievement.Get(); }

 private:
  void SelectMode(GameMode mode);
  void PlayStep();
  void StartSong(ChallengeAchievement& step);
  engine::Routine EnterGameAfterAds(std::string songId, GameMode modeBefore);
  void LoadGameScene();

  engine::Ref<ChallengeAchievement> challengeAchievement;
  engine::Ref<BaseChallenge> challenge;
};

}  // namespace tapline
