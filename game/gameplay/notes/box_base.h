#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/formats/json_tree.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/chart/box_base_data.h"
#include "game/core/pool_item.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/judgement_state.h"
#include "game/stage/sprite_list_data.h"

namespace tapline {

class GameController;

// The component of every note object. Copies come from a pool; the spawner gives a copy its chart record
// and calls initBox and setScaleBox. From then on the note checks itself against the controller's lines
// once per frame: it announces the perfect line, plays itself for the opponent and for automatic play,
// turns into a miss past the miss line and leaves play at the exit line, back into its pool.
//
// The player's touches hit it through touchedBox and hold it through longTouchedBox. The note adds its
// own score when its touch ends, grants the hold health bonus and keeps the judgement of its last hit:
// a reused note reports its previous judgement until its next hit is judged.
//
// Heights and lengths are world units of the note container; GameConfig::DEFAULT_BOX_SIZE is the unit
// in which holds are scored.
class BoxBase : public PoolItem {
 public:
  // Colour names of the lanes 0 to 3.
  static const std::array<std::string, 4> colorList;
  static constexpr int linePressSortingOrderDefault = 99;
  static constexpr int lineEndPressSortingOrderDefault = 100;
  // A player note is drawn this many orders above an opponent note of the same template.
  static constexpr int kPlayerSortingBoost = 5;
  // Hold distance between two repeated hold effects.
  static constexpr float kRepeatEffectDistance = 3;

  // Head, hold-body and hold-end sprites per lane, for the player's and the opponent's notes.
  std::vector<engine::Ref<engine::Sprite>> iconSpriteList;
  std::vector<engine::Ref<engine::Sprite>> iconSpriteListOpponent;
  std::vector<engine::Ref<engine::Sprite>> lineSpriteList;
  std::vector<engine::Ref<engine::Sprite>> lineSpriteListOpponent;
  std::vector<engine::Ref<engine::Sprite>> lineEndSpriteList;
  std::vector<engine::Ref<engine::Sprite>> lineEndSpriteListOpponent;
  int boxID = 0;
  bool isTouched = false;
  float lengthNote = 0;
  bool canTouchLong = false;
  float sizeY = 0;
  // A template setting: the per-frame step does nothing.
  bool isBoxTouchFail = false;
  float startTouchPositionY = 0;
  std::string noteTag;
  float noteStartTime = 0;
  int noteId = -1;
  int midi = 0;
  float midiLengthNote = 0;
  engine::Ref<engine::GameObject> lineObj;
  engine::Ref<engine::SpriteRenderer> icon;
  engine::Ref<engine::SpriteRenderer> line;
  engine::Ref<engine::SpriteRenderer> lineEnd;
  bool isLastBox = false;
  engine::Ref<GameController> gameController;
  float touchDistance = 0;
  float touchContainerY = 0;
  float heldLength = 0;
  bool isTouchEnded = false;
  bool isExited = false;
  bool isTriggerPerfect = false;
  bool isTriggerMissed = false;
  bool isJudged = false;
  JudgementState boxState = JudgementState::BAD;
  int lane = 0;
  bool isOpponent = false;
  engine::Ref<BoxBase> nextBox;
  engine::Ref<BoxBase> previousBox;
  bool isShowNote = true;
  int animIndex = 0;
  // A template setting: false makes a note that is never missed nor played by itself.
  bool isMustTouch = true;
  float lastRepeatEffectLength = 0;
  bool isMustTouchExactly = false;
  engine::Ref<engine::GameObject> touchEffPrefab;
  int priorityCheckTouch = 10;
  bool isNoteDownToUp = false;
  bool ignoreTouch = false;
  int touchIndex = -1;
  std::vector<engine::Color> customColors{4, engine::Color::White()};
  // The chart record; owned by the chart, never by the note.
  BoxBaseData* boxBaseData = nullptr;
  engine::EventList<> onInit;
  engine::EventList<> onPerfectLine;
  engine::EventList<> onMiss;
  engine::EventList<> onTap;
  int baseIconSortingOrder = 0;
  int baseLineSortingOrder = 0;
  int baseLineEndSortingOrder = 0;
  bool hasBaseSortingOrders = false;
  int linePressSortingOrder = linePressSortingOrderDefault;
  int lineEndPressSortingOrder = lineEndPressSortingOrderDefault;
  engine::Vector3 boxPosition;
  engine::Ref<TextScoreBonusEffect> textScoreBonusEffectPrefab;

  static void Describe(engine::TypeBuilder<BoxBase>& type);

  // Stores the controller and moves the note under its note container.
  void SetInfo(GameController* controller);
  void initBox(int id, float length, engine::Vector3 position, int laneIndex, int animationIndex,
               bool opponent, bool showNote, const std::string& tag, float startTime, int chartNoteId,
               int pitch);
  void setScaleBox(float size);
  void SetScaleBoxForLongNote(float size);
  // The per-frame step.
  void Update() override;
  // distance: perfect-line height minus note height; containerY: local height of the note container.
  // False when the note was already hit.
  bool touchedBox(float distance, float containerY);
  void longTouchedBox(float heldDistance);
  void touchEnd();
  void endMoving();
  virtual void OnTriggerPerfect();
  void HandleMissNote();
  void HandleUpdateForTwoMarlixMode();

  int calculateScore() const;
  // A note's points: a short note (bonus + difficulty + 1) × the speed boost, truncated; a hold its hold
  // units over `heldLength` (world units) + bonus + difficulty, unscaled.
  static int ScoreOf(bool isLong, float heldLength, int judgementBonus, int difficulty,
                     float speedMultiplier);
  // Hold units of a length: ceil(length / DEFAULT_BOX_SIZE / 2), within 1..MAX_HEALTH_LONG_NOTE_CHANGE.
  int calculateLength(float length) const;
  int TotalTouchedNotes() const;
  int CalculateScorePP() const;

  bool IsLongNote() const { return lengthNote > 0; }
  static bool IsLongNote(float length) { return length > 0; }
  bool IsTouchEnd() const { return isTouched && isTouchEnded; }
  bool IsMustTouch() const { return isMustTouch && !ignoreTouch; }
  JudgementState GetBoxState() const { return boxState; }
  bool isBonus() const { return false; }
  float getTopAnchor() const { return boxPosition.y + sizeY; }
  float getTopAnchorLocal() const;
  void reset();

  // The look of the note by lane and side.
  void ApplyLaneSprites(int index);
  void ApplyLaneColor();
  void ApplySortingOrders();
  // The sprites of the given side (true: the player's), then the note's own side's again.
  void UpdateNoteSprite(bool playerSide);
  // Per-lane sprites of both sides from sprites named by lane colour: "<colour>0000" heads and, for a long
  // note, "<colour> hold piece0000" bodies and "<colour> hold end0000" ends; lane 0's are shown. Nothing
  // changes without a "purple0000".
  void SetSprite(const std::map<std::string, engine::Ref<engine::Sprite>>* sprites, bool isLong);

 private:
  engine::Routine ResetTouchAfterFixedStep();
  void OnMissed();
  // The miss line (handled by `onMissLine`, once) and the exit line; true when the note left play.
  bool PassLines(void (BoxBase::*onMissLine)());
  void PlayJudgement();
  // Characters of the note's side that sing it; empty without a stage.
  template <class F>
  void ForEachSinger(F&& sing) const;
  bool IsHoldFinished() const;
  float PerfectLineY() const;
  bool UsesPlayerSprites() const;
  // A renderer with an ImageAnimate plays its lane's frames when the side has them; otherwise it shows the
  // lane's single sprite, when there is one.
  void ApplySideSprite(engine::SpriteRenderer* renderer, int index,
                       const std::vector<engine::Ref<engine::Sprite>>& sprites,
                       const std::vector<SpriteListData>& frames);
  int BonusOfJudgement() const;
  int Difficulty() const;
  engine::JsonNode NoteJson() const;
};

}  // namespace tapline
