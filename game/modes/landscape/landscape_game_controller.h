#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/gameplay/game_controller.h"

namespace tapline {

// The controller of the sideways game scene: an ordinary chart on a 16:9 screen. Both tap areas sit on one
// tap line, the player's lanes on tap area 1 and the opponent's on tap area 2, laid out by one of four
// control modes (LevelController::tapAreaControlMode): 1 and 2 press the lane under the finger, 3 cuts the
// view into four full-height strips, 4 presses the on-screen buttons of a panel above the line. The cameras
// zoom out for the wide view, the tap line follows the banner by its own rule, and leaving turns the screen
// back to portrait. Loading, spawning, judging, score and health stay the base's.
class LandscapeGameController : public GameController {
 public:
  using LaneSet = std::vector<engine::Ref<engine::Transform>>;

  static constexpr int kControlModes = 4;
  // Half the press band of a lane (modes 1 and 2) before the zoom, and of a mode-4 button.
  static constexpr float kLanePressHalfWidth = 0.79f;
  static constexpr float kButtonHalfWidth = 0.74f;
  // The mode-4 panel stands this many screen pixels above the tap line.
  static constexpr float kPanelAboveLinePixels = 180;
  // A mode-4 touch outside every button: a point that matches no note.
  static constexpr float kNoLanePoint = -999;

  // The opponent's lanes in use, and each control mode's player and opponent lanes (mode n at n - 1).
  LaneSet defaultBoxPos2;
  std::vector<LaneSet> playerLaneSets = std::vector<LaneSet>(kControlModes);
  std::vector<LaneSet> opponentLaneSets = std::vector<LaneSet>(kControlModes);
  // Mode 3's strips overlay and mode 4's button panel (a screen-space widget) with its four buttons.
  engine::Ref<engine::GameObject> tapAreaControl3;
  engine::Ref<engine::GameObject> tapAreaControl4;
  engine::Ref<engine::Transform> buttonLeftControl4;
  engine::Ref<engine::Transform> buttonDownControl4;
  engine::Ref<engine::Transform> buttonUpControl4;
  engine::Ref<engine::Transform> buttonRightControl4;
  float buttonHalfWidth = kButtonHalfWidth;
  // World x of each button's centre, read from its screen place.
  float buttonLeftX = 0;
  float buttonDownX = 0;
  float buttonUpX = 0;
  float buttonRightX = 0;
  // Half the visible width in world units.
  float halfScreenWidth = 0;
  float laneHalfWidth = kLanePressHalfWidth;

  static void Describe(engine::TypeBuilder<LandscapeGameController>& type);

  static int ControlMode();
  // The lanes, overlay and panel of the current control mode; another value changes nothing.
  void ApplyControlModeLayout();
  // Modes 2 and 3 allow a banner when so configured and the tap area is not at its lowest setting.
  bool IsBannerAllowed() const;
  void ApplyBannerVisibility();
  // Each button's world x from its screen place.
  void RecordButtonPositions();
  // The mode-4 panel kPanelAboveLinePixels above the tap line, reaching down to it.
  void PlaceButtonPanel();
  // Where a lane is pressed, world x: its button in mode 4, else its lane; none without either.
  std::optional<float> LaneColumnX(int lane) const;

  // --- Replaced steps of the base ------------------------------------------------------------------------
  float CalculateTapAreaPositionY() override;
  float FitDesignAspect() const override;
  float FitZoomOut() const override;
  void FocusCharacter(Character* character) override;
  void OnCameraSizeChanged(float oldSize, float newSize) override;
  void UpdateTapAreaPosition(float duration) override;
  engine::Routine LoadNoteThemeCor() override;
  void ChangeTapArea(engine::GameObject* prefab) override;
  void SetTapAreaTransparent() override;
  int GetLanePress(float x, int unused) override;
  bool IsPressLine(float x, float y) override;
  engine::Vector3 GetPerfectLinePoint(engine::Vector3 point) override;
  const LaneSet& GetDefaultBoxPos(bool isDownToUp, bool isPlayer) override;
  bool IsNoteMovingUp() override { return true; }
  bool CanSlideToLane() override { return false; }
  void PlayTouchAnim(int lane, bool isDownToUp) override;
  void PlayTouchAnimMiss(int lane, bool isDownToUp) override;
  void StartLoopTouchAnim(int lane, bool isDownToUp) override;
  void StopLoopTouchAnime(int lane, bool isDownToUp) override;
  void StartLoopTouchEffect(int lane, bool isDownToUp) override;
  void StopLoopTouchEffect(int lane, bool isDownToUp) override;
  TextScoreBonusEffect* GetTextScoreBonusEffect(TextScoreBonusEffect* prefab) override;
  // The stage's dialogue boxes, videos, tappable sprites and lyric lines fitted to the wide view.
  void ApplyMapLayerAndAnchors() override;
  void FillViewWithStage(const engine::GameObject& stage);
  // Where the focus may put the stage's carrier along x so a narrow stage still fills the view; none
  // while the stage is wider than the view.
  std::optional<std::pair<float, float>> stageFocusRange;
  engine::Routine IntroZoomCor() override;
  void ShowGameOver() override;
  void Revival(bool halfHealth) override;
  void ResumeGame() override;
  void ReadyToStart() override;
  void GoToHome() override;
  engine::Routine ReturnToMenuCor() override;
  void GoToResultScreen(GameResultType result) override;
  void OnDestroy() override;

 private:
  // The lane sprites of both tap areas over their lanes.
  void AlignLaneSprites();
  // The button of a lane, or null.
  engine::Transform* LaneButton(int lane) const;
  engine::Routine GoToResultCor(GameResultType result);
  engine::Routine ApplyBannerVisibilityLater(float seconds);
};

}  // namespace tapline
