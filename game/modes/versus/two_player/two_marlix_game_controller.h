#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_mask.h"
#include "game/gameplay/game_controller.h"
#include "game/modes/versus/two_player/two_marlix_chart_balance.h"
#include "game/modes/versus/two_player/two_marlix_game_play.h"
#include "game/stage/effects/text_score_bonus_effect.h"

namespace tapline {

class TwoMarlixHealthBar;

// One song for two players on one screen. Board 0's notes fall to the tap line at -h in the lower half,
// board 1's rise to +h in the upper half (a note's board is its isNoteDownToUp); each player plays one
// board. "P1" always plays board 0. The chart's player-character notes count for the match's first side,
// the opponent's for its second; LevelController::isSelectPlayer1 decides which side falls on which
// board. Loading, spawning, the song clock and the end of the song are the base's; what assumes one
// board, one player or a health bar is replaced here.
class TwoMarlixGameController : public GameController {
 public:
  // Board 1's lane anchors, note container and far line; the sprite mask that splits the screen.
  std::vector<engine::Ref<engine::Transform>> defaulBoxPos2;
  engine::Ref<engine::GameObject> boxsContainer2;
  engine::Ref<engine::Transform> bottom2Transform;
  engine::Vector3 bottom2Position;
  engine::Ref<engine::SpriteMask> spriteMask;
  engine::Vector3 boxsContainer2Position;
  // The match of this game; empty until loading has finished.
  std::shared_ptr<TwoMarlixGamePlay> gamePlay;

  static void Describe(engine::TypeBuilder<TwoMarlixGameController>& type);

  // --- Set-up, boards and the end of the song ---------------------------------------------------------
  engine::Routine LoadGameCor(Song song) override;
  std::shared_ptr<MatchRecorder> CreateMatchRecorder(const std::string& songId, int week,
                                                     const std::string& weekId,
                                                     DifficultMode difficulty) override;
  engine::Routine LoadHealthBarCor(engine::Ref<MapData> stage) override;
  void SetupTimeBar() override {}
  void OnGameLoaded() override;
  void ApplyMapLayerAndAnchors() override;
  void ResetTapAreaLayer() override;
  void LoadTapAreaPositionConfig() override;
  float CalculateTapAreaPositionY() override;
  void MoveBoxsContainer() override;
  void RelayoutNotesForSpeed() override;
  void ClearNotePools(bool destroy) override;
  void OnCameraSizeChanged(float oldSize, float newSize) override;
  void ReadyToStart() override;
  void ResumeGame() override;
  void GoToWinResultScreen() override;
  void GoToResultScreen(GameResultType result) override;
  void RecordOutcome(GameResultType /*result*/) override {}
  // The sides keep their own scores in the match; the one-player score stays 0, so nothing is stored.
  void updateScore(int /*value*/) override {}
  bool IsOpNoteSameWithPlayer() override { return true; }

  const std::vector<engine::Ref<engine::Transform>>& GetDefaultBoxPos(bool isDownToUp,
                                                                      bool isPlayer) override;
  engine::GameObject* GetBoxsContainer(bool isDownToUp) override;
  engine::Vector3 GetBoxesContainerPosition(bool isDownToUp) override;
  engine::Transform* GetPerfectArea(bool isDownToUp) override;
  engine::Vector3 GetPerfectAreaPosition(bool isDownToUp) override;

  // The scene's replay button: the game scene again; the match is dropped undecided.
  void OnReplayButtonClicked();
  // The match to the bar.
  void UpdateHealthBar();
  std::string GetFirstPlayerNumber() const;
  std::string GetSecondPlayerNumber() const;

  // --- Touch routing and judging ------------------------------------------------------------------------
  void HandleTouch() override;
  // The touched board is the point's half (height 0 belongs to board 1); best note first.
  std::vector<BoxBase*> FindTouchableNotes(engine::Vector3 point, bool longOnly, bool holding) override;
  bool IsNoteUnderTouch(engine::Vector3 point, const BoxBase* note, bool isLong, bool holding) override;
  bool IsNoteNearTouch(engine::Vector3 point, const BoxBase* note, bool isLong, bool holding) override;
  bool IsPressLine(float /*x*/, float /*y*/) override { return true; }
  void TouchBoxAtLine(BoxBase* note, int touchIndex, engine::Vector3 lanePoint,
                      engine::Vector2 touchPoint) override;
  // A press that touched nothing this frame counts as a miss of its board's side, unless an untouched
  // note of that board has already passed.
  void HandleEmptyPress(engine::Vector2 point, const std::vector<engine::Ref<engine::GameObject>>& touchedNow,
                        bool isSlide) override;
  bool HasPassedUntouchedNote(bool isDownToUp) override;
  void MissPressButton(int lane, bool isDownToUp) override;
  void HandleMissNote(BoxBase* note) override;
  void TruePressButton(bool isOpponent) override;
  void HandleTouchSuccessNote(BoxBase* note) override;
  // The judgement text in the hitter's half, turned to read upright from that end of the screen. It
  // replaces the half's previous one, whose word would stand in the new combo's way as it rises.
  void PlayBoxTouchedEffectTextByState(BoxBase* note, JudgementState judgement, bool board, int combo);
  bool IsBoxPassTouchArea(const BoxBase* note) override;
  bool isTriggerExitBottom1(const BoxBase* note) override;
  bool isTriggerPerfect(BoxBase* note) override;
  bool IsBoxOverLine(const BoxBase* note, float offset) override;
  bool IsTouchEffectFlipped(const BoxBase* note) override;
  void OnNoteReachPerfectLine(BoxBase* note) override;
  void PlayTouchAnim(int lane, bool isDownToUp) override;
  void StartLoopTouchAnim(int lane, bool isDownToUp) override;
  void StopLoopTouchAnime(int lane, bool isDownToUp) override;

  // Which side of the match a board plays: true for the second side (the opponent character's).
  bool IsSecondSide(bool board) const;

 private:
  TwoMarlixHealthBar* Bar() const;
  // The line height h of both boards: the tap lines stand at -h and +h.
  static float LineHeight();
  // The line height, lowered where the banner's strip would reach the lower board's receptors (a wide
  // screen): those stand a margin above the strip, and the upper board mirrors them.
  float LineHeightClearOfBanner() const;
  void FocusSide(const BoxBase* note, bool onOpponent);

  // The judgement text each board showed last.
  engine::Ref<TextScoreBonusEffect> shownJudgements_[2];
};

}  // namespace tapline
