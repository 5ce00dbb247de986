#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "game/storage/boost_item_type.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

// The controller of a result scene: lowers the overlay, shows the panel for the outcome and reports the
// ended play, then carries out what the panels ask: the next song (through the week-clear panel after a
// story week's last song), a replay (behind a boost offer after a loss) or home. Panels reach it through
// `ins`.
//
// A replay loads the game scene once per scene with its activation held (`nextLevelLoad`); every way the
// chain ends lets it in, and a boost popup holds it until one of its close paths calls AllowActiveScene.
class GameResultSceneController : public SceneController {
 public:
  // The controller of the open result scene; the last one created.
  inline static engine::Ref<GameResultSceneController> ins;

  engine::Ref<engine::GameObject> gGameResult;
  engine::Ref<engine::GameObject> gGameOver;
  engine::Ref<engine::GameObject> gWeekClear;
  // The week-clear panel of the Christmas event; may be unset.
  engine::Ref<engine::GameObject> gWeekClearXmas;
  // The boost offers of a lost play's replay: health, ghost tapping, the shield.
  engine::Ref<engine::GameObject> itemBoostUseAutoPopup;
  engine::Ref<engine::GameObject> itemGhostTappingBoostUseAutoPopup;
  engine::Ref<engine::GameObject> itemDerodEdedBoostUseAutoPopup;
  // The game scene of a replay, held until AllowActiveScene; one per scene.
  engine::SceneLoadOperationPtr nextLevelLoad;
  // A panel has started a replay: blocks a second one and decides the boost offer.
  bool isReplayPress = false;
  std::string nextLevelSceneName;

  static void Describe(engine::TypeBuilder<GameResultSceneController>& type);

  void Awake() override;
  void Start() override;

  virtual void StartLoadNextLevel();
  virtual void NextLevel();
  virtual void ShowGameResult();

  void ShowResultScreen();
  void ShowGameOverScreen(engine::Animator* animator);
  // The Christmas panel while the event is on past the first week and a player character is still an ad
  // prize; else the plain one.
  void ShowWeekClearScreen();
  void ShowBoostItemAutoUse(BoostItemType type);
  void OnBtnHomeClick();
  void OnBtnNextClick();
  void OnBtnClearWeekClick();
  void OnBtnReplayClick();
  void ReplayLevel();
  void NextLevelCorFinish();
  // Lets the held game scene in (after 1 s behind the overlay in the landscape free-play modes); without a
  // held replay, the base's activation of its own scene change.
  void AllowActiveScene() override;
  // The boost candidates of a lost play's replay, in offer order.
  static std::vector<BoostItemType> BoostCandidates();

 private:
  engine::Routine GoToHomeCor();
  engine::Routine NextLevelCor();
  engine::Routine ReplayCor();
  void ActivateNextLevel();

  // The scene the home routine returns to, read by its ad callbacks.
  std::string sceneName;
};

}  // namespace tapline
