#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/game_mode.h"
#include "game/core/mode_sub_screen.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

class AchievementCenterController;
class FreePlayController;
class SelectCharacterViewUI;
class SwapCharacterSelect;
class SelectMode;

// The mode-select hub: one handler per mode button. Most set the game mode and open a sub-screen of the
// scene (week select, free play, ...); the sub-screen opened last is remembered, so coming back reopens it
// with its mode. A handler that leaves the screen sets `isEnteringGame`, after which the guarded handlers
// do nothing.
class ModeSelectController : public SceneController {
 public:
  // The screen created last.
  inline static engine::Ref<ModeSelectController> ins;
  // The sub-screen the next mode-select screen opens when it starts (after the remembered one).
  inline static std::optional<std::string> preSubscene;

  engine::Ref<SelectMode> selectMode;
  engine::Ref<engine::GameObject> weekSelect;
  // The achievement centre, hidden whenever a sub-screen opens.
  engine::Ref<AchievementCenterController> achievement;
  engine::Ref<FreePlayController> freePlayController;
  engine::Ref<engine::GameObject> freePlayLandscapeController;
  bool isEnteringGame = false;
  // Practice free play: its own screen, shown in place of the free-play screen when set.
  engine::Ref<FreePlayController> practiceFreePlayController;
  // Opened by the sub-screen "character".
  engine::Ref<SelectCharacterViewUI> selectCharacterViewUI;
  // Beside Quick Start: the side played in the song it starts.
  engine::Ref<SwapCharacterSelect> swapCharacterSelect;

  static void Describe(engine::TypeBuilder<ModeSelectController>& type);

  void Awake() override;
  void Start() override;
  void OpenSubScreen(const std::string& subSceneName) override;

  void OnClickStoryMode();
  void OnClickStoryModeNoteUp();
  void OnClickFreePlay();
  void OnClickFreePlayLandscape();
  void OnClickFreePlayShottingGame();
  void OnClickFreePlayTwoMarlix();
  void OnClickCharacterTestMode();
  void OnClickCharacterTestV2Mode();
  void OnChallengeMenuClicked();
  void OnClickPracticeFreePlay();
  void OnClickRiduzIvuFreePlay();
  void OnClickFreePlayRiduzIvu();
  void OnClickFreePlayHtml5();
  // Enters the last free-play level (made ready first when it is a download).
  void OnClickStart();
  void OnClickFoodMode();
  void OnClickStartStoryMode();
  void OnClickTryWeekWithAds();
  void OnClickRegularEvent();
  void OnClickEvent(const std::string& sceneName);
  void OnClickHome();
  // Back from a sub-screen: the scene again, on its main view.
  void OnClickBack();

  // Ranking screens: made from their templates under `screenContainer` on first use, then reused.
  engine::Ref<engine::Transform> screenContainer;
  engine::Ref<engine::GameObject> leaderboardScreenPrefab;
  engine::Ref<engine::GameObject> playerPPRankingPPScreenPrefab;
  engine::Ref<engine::GameObject> leaderboardScreen;
  engine::Ref<engine::GameObject> playerPPRankingScreen;
  // Shown only while their boards can be reached: the game-mode board with server calls on, the PP
  // ranking with its switch on as well.
  engine::Ref<engine::GameObject> leaderboardButton;
  engine::Ref<engine::GameObject> ppRankingButton;
  void OnClickLeaderBoard();
  void OnClickPlayerPPRankingButton();

 private:
  // The common form of the sub-screen handlers: the busy check, the mode, the sub-screen, the label.
  void OpenModeScreen(bool busyCheck, std::optional<GameMode> mode, ModeSubScreen screen,
                      const std::string& label);
  void ActivateFreePlay();
  void EnterCurrentWeek(bool isTryWeek, bool changeSceneAfterLoaded, std::function<void()> onLoaded,
                        std::function<void(float)> onProgress);
  engine::Routine TryWeekWithAdsRoutine();
  static void TrackClick(const std::string& label);
  void ShowRankingButtons();
  void ShowRankingScreen(const engine::Ref<engine::GameObject>& prefab,
                         engine::Ref<engine::GameObject>& screen);
};

}  // namespace tapline
