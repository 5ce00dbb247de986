/*
 * Runs a lane note from setup through hit, hold, miss and exit, and dresses it for its lane and
 * side. initBox clears the previous run's state and must come before setScaleBox, which picks
 * short or hold scaling from the stored length. While playing, Update tests the miss and exit
 * lines first, then lets opponent and automatic play use the same touchedBox and longTouchedBox as
 * player touches. Both lead to touchEnd, which scores once per touch, and endMoving hands the copy
 * back to its pool. isTouched, isTouchEnded and heldLength are the state these steps share.
 */
#include "game/gameplay/notes/box_base.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/core/wait.h"
#include "engine/services/services.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/core/game_object_extensions.h"
#include "game/core/settings_store.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/events/event_handler.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/pre_game_over_controller.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/gameplay/notes/note_sprite_list.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "game/ui/animation/image_animate.h"

namespace tapline {

// SetSprite builds its lookup keys from these words and stores the results in this order, so a
// word's place is its lane and its spelling must match the sprite names.
const std::array<std::string, 4> BoxBase::colorList = {"purple", "blue", "green", "red"};

namespace {

engine::Transform* TransformOf(const engine::Component* component) {
  return component ? component->GetTransform() : nullptr;
}

void SetShown(const engine::Component* component, bool active) {
  if (component) component->GetGameObject()->SetActive(active);
}

// Keeps x but overwrites z as well as y, so a caller that wants the old z must pass it in.
void SetLocalScaleY(engine::Transform* transform, float y, float z) {
  engine::Vector3 scale = transform->LocalScale();
  transform->SetLocalScale({scale.x, y, z});
}

// The drawing and the end cap as children of the body object, which the note's length stretches: the
// drawing grows from the head the way the note came from, its pivot being its bottom (0.5, 0) for a note
// that moves down and its top (0.5, 1) for one that moves up; the end cap sits at its other end.
void PlaceBodyAndEndCap(const engine::Transform* body, engine::SpriteRenderer* line,
                        engine::SpriteRenderer* lineEnd, bool isNoteDownToUp) {
  engine::Transform* drawn = TransformOf(line);
  const engine::Sprite* sprite = line ? line->GetSprite() : nullptr;
  if (!drawn || !sprite || drawn->Parent() != body) return;
  const engine::Bounds bounds = sprite->LocalBounds();
  const float scaleY = drawn->LocalScale().y;
  const float height = bounds.Size().y * scaleY;
  engine::Vector3 bodyAt = drawn->LocalPosition();
  // Shifts the drawing so that its starting edge lies on the body's origin. With sprite bounds
  // from -0.5 to 0.5 and scale 2, a falling note gets y 1 and covers 0 to 2, its cap at 2; a
  // rising one gets y -1 and its cap at -2.
  bodyAt.y = -(isNoteDownToUp ? bounds.Max().y : bounds.Min().y) * scaleY;
  drawn->SetLocalPosition(bodyAt);
  if (engine::Transform* end = TransformOf(lineEnd); end && end->Parent() == body) {
    engine::Vector3 endAt = end->LocalPosition();
    endAt.y = isNoteDownToUp ? -height : height;
    end->SetLocalPosition(endAt);
  }
}

// A lane's sprite from a per-lane list; null beyond its end.
engine::Sprite* LaneSprite(const std::vector<engine::Ref<engine::Sprite>>& list, int index) {
  // Only the upper end is checked, so the index must not be negative; ApplyLaneSprites wraps it
  // first.
  return index < static_cast<int>(list.size()) ? list[index].Get() : nullptr;
}

// A started unit counts as a whole one: 2.5 box sizes give 3, and a length of 0 gives 0.
int HoldUnits(float length) {
  return static_cast<int>(std::ceil(length / GameConfig::DEFAULT_BOX_SIZE));
}

}  // namespace

void BoxBase::Describe(engine::TypeBuilder<BoxBase>& type) {
  type.Field("iconSpriteList", &BoxBase::iconSpriteList)
      .Field("iconSpriteListOpponent", &BoxBase::iconSpriteListOpponent)
      .Field("lineSpriteList", &BoxBase::lineSpriteList)
      .Field("lineSpriteListOpponent", &BoxBase::lineSpriteListOpponent)
      .Field("lineEndSpriteList", &BoxBase::lineEndSpriteList)
      .Field("lineEndSpriteListOpponent", &BoxBase::lineEndSpriteListOpponent)
      .Field("isBoxTouchFail", &BoxBase::isBoxTouchFail)
      .Field("lineObj", &BoxBase::lineObj)
      .Field("icon", &BoxBase::icon)
      .Field("line", &BoxBase::line)
      .Field("lineEnd", &BoxBase::lineEnd)
      .Field("isMustTouch", &BoxBase::isMustTouch)
      .Field("isMustTouchExactly", &BoxBase::isMustTouchExactly)
      .Field("touchEffPrefab", &BoxBase::touchEffPrefab)
      .Field("priorityCheckTouch", &BoxBase::priorityCheckTouch)
      .Field("customColors", &BoxBase::customColors)
      .Field("onInit", &BoxBase::onInit)
      .Field("onPerfectLine", &BoxBase::onPerfectLine)
      .Field("onMiss", &BoxBase::onMiss)
      .Field("onTap", &BoxBase::onTap)
      .Field("linePressSortingOrder", &BoxBase::linePressSortingOrder)
      .Field("lineEndPressSortingOrder", &BoxBase::lineEndPressSortingOrder)
      .Field("textScoreBonusEffectPrefab", &BoxBase::textScoreBonusEffectPrefab);
}

void BoxBase::SetInfo(GameController* controller) {
  gameController = controller;
  if (engine::GameObject* container = controller ? controller->boxsContainer.Get() : nullptr)
    GetTransform()->SetParent(container->GetTransform());
}

// --- Init and scale
// -----------------------------------------------------------------------------------------

void BoxBase::initBox(int id, float length, engine::Vector3 position, int laneIndex, int animationIndex,
                      bool opponent, bool showNote, const std::string& tag, float startTime, int chartNoteId,
                      int pitch) {
  // Must run before the assignments below, because reset also zeroes noteStartTime.
  reset();
  ignoreTouch = false;
  boxID = id;
  lane = laneIndex;
  isOpponent = opponent;
  isShowNote = showNote;
  animIndex = animationIndex;
  noteTag = tag;
  noteStartTime = startTime;
  noteId = chartNoteId;
  midi = pitch;
  midiLengthNote = length;
  // From here on IsLongNote answers for this run: a length above 0 makes a hold. Scaling, scoring
  // and the touch path all branch on it.
  lengthNote = length;
  touchIndex = -1;

  GetTransform()->SetLocalPosition(position);
  boxPosition = GetTransform()->Position();
  // The touch flags are cleared once more after the next fixed step, so a touch registered before
  // then does not last.
  StartCoroutine(ResetTouchAfterFixedStep());

  // Reads isOpponent and isShowNote, so both have to be assigned by now.
  ApplyLaneSprites(lane);
  GameController* controller = gameController.Get();
  if (controller && controller->isTwoMarlixMode) {
    // Rising notes are drawn only inside the mask and falling ones only outside it. initBox does
    // not set isNoteDownToUp, so the spawner has to set it beforehand.
    const auto inside = isNoteDownToUp ? engine::SpriteMaskInteraction::VisibleInsideMask
                                       : engine::SpriteMaskInteraction::VisibleOutsideMask;
    for (engine::SpriteRenderer* renderer : {icon.Get(), line.Get(), lineEnd.Get()})
      if (renderer) renderer->SetMaskInteraction(inside);
  }
  ApplyLaneColor();
  ApplySortingOrders();
  onInit.Invoke();
  // The chart record has to be attached before initBox: this line marks it for a hidden note, and
  // ApplySortingOrders has already read its offset.
  if (!isShowNote && boxBaseData) boxBaseData->isMainNote = true;
}

engine::Routine BoxBase::ResetTouchAfterFixedStep() {
  co_yield engine::Wait::FixedStep();
  isTouched = false;
  isTouchEnded = false;
  canTouchLong = false;
  SetShown(icon.Get(), isShowNote);
}

void BoxBase::setScaleBox(float size) {
  if (IsLongNote()) {
    SetScaleBoxForLongNote(size);
    return;
  }
  // sizeY is kept for short notes too, since the top anchors and the hold-end test add it to the
  // note's position.
  sizeY = size;
  const float scale = GameConfig::DEFAULT_BOX_SIZE * GameConfig::NOTE_SCALE_RATIO;
  GetTransform()->SetLocalScale({scale, scale, 0});
}

// Stretches the body object rather than the note itself, so the head keeps its proportions. The
// size must not be zero, because the end cap is scaled by its inverse: at size 4 the cap gets 1/4
// or -1/4, which the body's 4 brings back to 1 or -1.
void BoxBase::SetScaleBoxForLongNote(float size) {
  sizeY = size;
  GetTransform()->SetLocalScale({GameConfig::NOTE_SCALE_RATIO, GameConfig::NOTE_SCALE_RATIO, 1});
  // The end cap lives inside the stretched body: the inverse scale keeps its own size, and the sign
  // turns it to face the way the note travels.
  if (engine::Transform* end = TransformOf(lineEnd.Get()))
    SetLocalScaleY(end, (isNoteDownToUp ? 1 : -1) / size, 1);
  engine::GameObject* body = lineObj.Get();
  if (!body) return;
  // A reused copy arrives with its body hidden by touchEnd or endMoving, and perhaps shifted and
  // shortened by longTouchedBox; these steps undo all of that.
  body->SetActive(true);
  body->GetTransform()->SetLocalPosition({});
  SetLocalScaleY(body->GetTransform(), size, 0);
  PlaceBodyAndEndCap(body->GetTransform(), line.Get(), lineEnd.Get(), isNoteDownToUp);
}

// --- The per-frame step
// -------------------------------------------------------------------------------------

void BoxBase::Update() {
  GameController* controller = gameController.Get();
  if (!controller || !controller->isPlaying() || isBoxTouchFail) return;
  boxPosition = GetTransform()->Position();
  if (controller->isTwoMarlixMode) {
    HandleUpdateForTwoMarlixMode();
    return;
  }

  // Once the note has left play it is already deactivated and released, so nothing more may be
  // done with it in this frame.
  if (PassLines(&BoxBase::OnMissed)) return;

  const float containerY = controller->GetBoxesContainerPosition(isNoteDownToUp).y;
  const bool atPerfectLine = isMustTouch && controller->isTriggerPerfect(this);
  // The opponent's note hits itself at distance 0, through the same method as a player's touch.
  if (atPerfectLine && isOpponent) touchedBox(0, containerY);

  const LevelController* level = LevelController::ins.Get();
  // One pass for each source of automatic play. With both on, the second pass finds isTouched set
  // and does not hit again, and repeating the hold with the same distance changes nothing.
  for (bool automatic : {AutoPlaySkill::TRIGGERED_AUTO_PLAY, level && level->isBotPlay}) {
    if (!automatic || !isMustTouch) continue;
    if (atPerfectLine && !isOpponent && !isTouched) touchedBox(0, containerY);
    if (isMustTouch && !isOpponent && IsLongNote() && isTouched)
      longTouchedBox(std::abs(startTouchPositionY - GetTransform()->Position().y));
  }
  if (isMustTouch && isOpponent && IsLongNote() && isTouched)
    longTouchedBox(std::abs(startTouchPositionY - GetTransform()->Position().y));
  // Ends a player's hold once its tail reaches the perfect line, even if no touch reported
  // progress in this frame. Opponent holds end inside longTouchedBox.
  if (!isOpponent && IsLongNote() && isTouched && IsHoldFinished()) touchEnd();
}

// In this mode neither side is hit automatically here, and a miss goes straight to the
// controller's HandleMissNote, bypassing the event, damage and onMiss steps of OnMissed.
void BoxBase::HandleUpdateForTwoMarlixMode() {
  GameController* controller = gameController.Get();
  if (PassLines(&BoxBase::HandleMissNote)) return;
  // The answer is dropped on purpose of this mode: reaching the perfect line does not hit the note
  // here.
  if (isMustTouch) controller->isTriggerPerfect(this);
  if (IsLongNote() && isTouched && IsHoldFinished()) touchEnd();
}

bool BoxBase::PassLines(void (BoxBase::*onMissLine)()) {
  GameController* controller = gameController.Get();
  if (!isTriggerMissed && controller->IsBoxPassTouchArea(this)) {
    // Set before the handler runs and even for a note that was hit, so the line is handled once
    // per run; the handlers themselves sort out touched notes.
    isTriggerMissed = true;
    (this->*onMissLine)();
  }
  if (isExited || !controller->isTriggerExitBottom1(this)) return false;
  isExited = true;
  if (GameConfig::AUTO_PLAY) {
    // Automatic play credits the full length of a hold that is still open at the exit line.
    // touchEnd ignores the note if it was never touched or has already ended.
    heldLength = sizeY;
    touchEnd();
  }
  endMoving();
  return true;
}

// Unlike OnMissed, this does not exempt opponent notes and does not look at ignoreTouch.
void BoxBase::HandleMissNote() {
  GameController* controller = gameController.Get();
  if (!isTouched && controller && controller->isPlaying() && isMustTouch) controller->HandleMissNote(this);
}

// Tests whether the tail has reached the perfect line. With the line at 0 and sizeY 4, a falling
// note at -3 still has its tail at 1 and goes on, and at -4 it is finished; a rising note finishes
// at 4.
bool BoxBase::IsHoldFinished() const {
  const float perfect = PerfectLineY();
  const float y = GetTransform()->Position().y;
  return isNoteDownToUp ? perfect <= y - sizeY : perfect >= y + sizeY;
}

float BoxBase::PerfectLineY() const {
  GameController* controller = gameController.Get();
  return controller ? controller->GetPerfectAreaPosition(isNoteDownToUp).y : 0.0f;
}

// --- Miss
// ---------------------------------------------------------------------------------------------------

void BoxBase::OnMissed() {
  GameController* controller = gameController.Get();
  if (isOpponent || isTouched || !IsMustTouch() || !controller || !controller->isPlaying()) return;
  // A handler that answers true takes over the miss: no damage, no record and no onMiss follow.
  if (EventHandler* events = EventHandler::ins.Get())
    if (events->HandleEvent(this, NoteEventType::MISS_NOTE, NoteJson())) return;

  // A short note costs 1 and a hold costs its clamped units, but a positive
  // damageReceivedWhenMissNote replaces both.
  int damage = 1;
  if (controller->damageReceivedWhenMissNote > 0)
    damage = static_cast<int>(controller->damageReceivedWhenMissNote);
  else if (IsLongNote())
    damage = calculateLength(sizeY);
  controller->MissNote(lane, damage, boxBaseData ? boxBaseData->note_tag : noteTag);
  if (PreGameOverController* preGameOver = PreGameOverController::Instance.Get())
    preGameOver->RecordMissNote(this);
  onMiss.Invoke();
}

// --- Hit, hold and release
// ----------------------------------------------------------------------------------

bool BoxBase::touchedBox(float distance, float containerY) {
  GameController* controller = gameController.Get();
  // A second hit in the same run is refused here, before the controller or the events hear of it.
  if (isTouched || !controller) return false;
  controller->TruePressButton(isOpponent);
  EventHandler* events = EventHandler::ins.Get();
  // An event that consumes the hit only replaces the controller's success handling. The note still
  // counts as touched, is judged, sings and scores below.
  if (events && events->HandleEvent(this, NoteEventType::TOUCHED_NOTE, NoteJson())) {
    if (PreGameOverController* preGameOver = PreGameOverController::Instance.Get())
      preGameOver->RecordHurtNote(this);
  } else {
    controller->HandleTouchSuccessNote(this);
  }

  SetShown(icon.Get(), false);
  touchDistance = distance;
  touchContainerY = containerY;
  isTouched = true;
  // longTouchedBox callers measure from this height, so it is stored before a hold can progress.
  startTouchPositionY = GetTransform()->Position().y;
  const bool playsTouchAnim = !isOpponent || controller->isTwoMarlixMode;
  // Judging has to precede touchEnd, whose score reads boxState. In two-marlix mode and for
  // opponent notes boxState stays as it was.
  if (!controller->isTwoMarlixMode && !isOpponent && !isJudged) {
    PlayJudgement();
    isJudged = true;
  }

  if (IsLongNote()) {
    canTouchLong = true;
    // These are absolute orders that lift the held parts. The next initBox brings back the normal
    // ones through ApplySortingOrders.
    if (line.Get()) line->SetSortingOrder(linePressSortingOrder);
    if (lineEnd.Get()) lineEnd->SetSortingOrder(lineEndPressSortingOrder);
    SetShown(lineObj, isShowNote);
    ForEachSinger([&](Character& singer) { singer.SingLongStart(animIndex); });
    if (playsTouchAnim) controller->StartLoopTouchAnim(lane, isNoteDownToUp);
    // A hold hit so late that its tail is already over the line ends at once. The loop animation
    // is started before this, so that touchEnd can stop it.
    if (IsHoldFinished()) touchEnd();
  } else {
    ForEachSinger([&](Character& singer) { singer.Sing(animIndex); });
    if (playsTouchAnim) controller->PlayTouchAnim(lane, isNoteDownToUp);
    // A short note has no hold phase, so its score is added within the hit itself, before
    // OnTouchedBox and onTap are called.
    touchEnd();
  }

  if (GameConfig::AUTO_PLAY && isLastBox)
    controller->safePositionY = GetTransform()->Position().y + sizeY + 99999;
  controller->OnTouchedBox(this);
  onTap.Invoke();
  return true;
}

// Stores the judgement that later scoring reads, and only then asks for the accuracy update. The
// effect of a perfect hit is placed at the line's height, not at the note's, which may be slightly
// off.
void BoxBase::PlayJudgement() {
  GameController* controller = gameController.Get();
  boxState = controller->PlayBoxTouchedEffectText(this);
  if (boxState == JudgementState::PERFECT) {
    const engine::Vector3 at = GetTransform()->Position();
    controller->addTouchEffect(this, {at.x, PerfectLineY(), at.z}, animIndex, touchEffPrefab.Get(), true);
  }
  controller->OnUpdateAccuracy();
}

void BoxBase::longTouchedBox(float heldDistance) {
  GameController* controller = gameController.Get();
  if (isTouchEnded || !IsLongNote() || !controller) return;
  // Keeps the longest distance reported, so a smaller later report takes no points away.
  heldLength = std::max(heldLength, heldDistance);

  // Fires each time the hold has grown by more than 3 since the last effect. Reports of 2, 3.5, 6
  // and 6.6 fire at 3.5 and 6.6. The setting turns off only the visual effect; the haptic impact
  // stays.
  if ((!isOpponent || controller->isTwoMarlixMode) &&
      heldDistance > lastRepeatEffectLength + kRepeatEffectDistance && boxState == JudgementState::PERFECT) {
    lastRepeatEffectLength = heldDistance;
    if (SettingsStore::IsTouchEffectRepeatingEnable()) {
      const engine::Vector3 at = GetTransform()->Position();
      controller->addTouchEffect(this, {at.x, PerfectLineY(), at.z}, animIndex, touchEffPrefab.Get(), false);
    }
    engine::Services::Haptics().MediumImpact();
  }

  if (engine::GameObject* body = lineObj.Get()) {
    engine::Transform* bodyTransform = body->GetTransform();
    const engine::Vector3 at = bodyTransform->Position();
    // The note keeps moving while held, so the body is pinned to the perfect line again on each
    // call and only its remaining part is drawn: sizeY 10 held for 4 leaves a body of 6 and a cap
    // scaled by 1/6.
    bodyTransform->SetPosition({at.x, PerfectLineY(), at.z});
    const float remaining = std::max(0.0f, sizeY - heldDistance);
    SetLocalScaleY(bodyTransform, remaining, 1);
    // At a remaining length of 0 the cap keeps its last scale, which avoids a division by zero.
    if (engine::Transform* end = TransformOf(lineEnd.Get()); end && remaining != 0)
      SetLocalScaleY(end, (isNoteDownToUp ? 1.0f : -1.0f) / remaining, end->LocalScale().z);
  }
  if (IsHoldFinished()) touchEnd();
}

void BoxBase::touchEnd() {
  GameController* controller = gameController.Get();
  // Several paths may call this for one hold; the two flags let only the first call after a hit
  // add score and health.
  if (!isTouched || isTouchEnded || !controller) return;
  if (!isOpponent) controller->AddScore(calculateScore());

  if (IsLongNote()) {
    if (!isOpponent || controller->isTwoMarlixMode) controller->StopLoopTouchAnime(lane, isNoteDownToUp);
    ForEachSinger([&](Character& singer) { singer.SingLongEnd(animIndex); });
    // The first unit earns nothing. A hold of 5 box sizes has ceil(2.5) = 3 units and so 2 steps,
    // if the maximum allows 3; at a ratio of 1.5 that is 3 health, handed to Decrease as -3.
    // Fractions are cut, so a ratio of 0.4 gives 0.
    const int bonusSteps = calculateLength(heldLength) - 1;
    if (!isOpponent && bonusSteps >= 1 && controller->GivesLongNoteHealth()) {
      const int bonus = static_cast<int>(static_cast<float>(bonusSteps) * controller->hpBonusByLongNoteRatio);
      const MapData* map = controller->mapData.Get();
      if (HealthBar* health = controller->healthBar.Get())
        health->Decrease(static_cast<float>(-bonus), map ? map->minHPRemainWhenEnemyDamage : 0);
    }
  }
  isTouchEnded = true;
  SetShown(lineObj, false);
}

void BoxBase::endMoving() {
  GetGameObject()->SetActive(false);
  // A note without a pool is merely deactivated. The controller is told about the exit only after
  // the release.
  if (GameObjectPool* owner = pool.Get()) owner->Release(engine::Ref<engine::GameObject>(GetGameObject()));
  GameController* controller = gameController.Get();
  if (controller) controller->countBoxPass(!isOpponent);
  SetShown(lineObj, false);
  if (controller) controller->CheckAndShowComboInTurn(this);
}

void BoxBase::OnTriggerPerfect() {
  // Set before the listeners run, so they already see the flag.
  isTriggerPerfect = true;
  onPerfectLine.Invoke();
}

// --- Scores
// -------------------------------------------------------------------------------------------------

int BoxBase::BonusOfJudgement() const {
  GameController* controller = gameController.Get();
  return controller ? controller->GetScoreTouchedBonus(boxState) : 0;
}

// The numeric value of the difficulty mode is itself the number of points added; without a level
// controller the normal mode counts.
int BoxBase::Difficulty() const {
  const LevelController* level = LevelController::ins.Get();
  return static_cast<int>(level ? level->gameDifficultMode : DifficultMode::normal);
}

int BoxBase::calculateScore() const {
  return ScoreOf(IsLongNote(), heldLength, BonusOfJudgement(), Difficulty(),
                 BoostItemState::GetSpeedMultiplier());
}

int BoxBase::ScoreOf(bool isLong, float heldLength, int judgementBonus, int difficulty,
                     float speedMultiplier) {
  // With bonus 5 and difficulty 1, a hold of 2.5 box sizes scores 3 + 5 + 1 = 9 at any speed,
  // while a short note at speed 1.5 scores 7 × 1.5 = 10.5, cut to 10.
  if (isLong) return HoldUnits(heldLength) + judgementBonus + difficulty;
  return static_cast<int>(static_cast<float>(judgementBonus + difficulty + 1) * speedMultiplier);
}

int BoxBase::calculateLength(float length) const {
  const int units = static_cast<int>(std::ceil(length / GameConfig::DEFAULT_BOX_SIZE * 0.5f));
  // A length of 0 still counts as 1 unit. The inner max keeps the upper bound from falling below
  // the lower one, which std::clamp does not allow.
  return std::clamp(units, 1, std::max(1, GameConfig::MAX_HEALTH_LONG_NOTE_CHANGE));
}

int BoxBase::TotalTouchedNotes() const {
  // A hold that has not been held yet counts 0, whereas a short note counts 1 whether it was
  // touched or not.
  return IsLongNote() ? HoldUnits(heldLength) : 1;
}

// Equals calculateScore for a hold; for a short note it leaves out the speed multiplier.
int BoxBase::CalculateScorePP() const {
  return TotalTouchedNotes() + BonusOfJudgement() + Difficulty();
}

float BoxBase::getTopAnchorLocal() const {
  // Works in the container's local space and adds a 0.1 margin, unlike getTopAnchor, which uses
  // the cached world position without one.
  return GetTransform()->LocalPosition().y + sizeY + 0.1f;
}

// Clears only the state of one run. boxState and the links to neighbouring notes are left alone,
// and startTouchPositionY is rewritten by the next hit.
void BoxBase::reset() {
  isTouched = false;
  canTouchLong = false;
  isJudged = false;
  touchDistance = 0;
  touchContainerY = 0;
  heldLength = 0;
  isTouchEnded = false;
  isExited = false;
  isTriggerPerfect = false;
  isTriggerMissed = false;
  isLastBox = false;
  lastRepeatEffectLength = 0;
  noteStartTime = 0;
}

// --- Look
// ---------------------------------------------------------------------------------------------------

bool BoxBase::UsesPlayerSprites() const {
  GameController* controller = gameController.Get();
  return !isOpponent || (controller && controller->IsOpNoteSameWithPlayer());
}

void BoxBase::ApplyLaneSprites(int index) {
  // Wraps any index into 0 to 3, negative ones included: 5 becomes 1 and -1 becomes 3.
  const int i = (index % 4 + 4) % 4;
  const bool player = UsesPlayerSprites();
  const auto& heads = player ? iconSpriteList : iconSpriteListOpponent;
  const auto& bodies = player ? lineSpriteList : lineSpriteListOpponent;
  const auto& ends = player ? lineEndSpriteList : lineEndSpriteListOpponent;
  const NoteSpriteList* animated = GetGameObject()->GetComponent<NoteSpriteList>();
  if (!animated) {
    if (engine::Sprite* sprite = LaneSprite(heads, i); sprite && icon.Get()) icon->SetSprite(sprite);
    for (auto [renderer, list] : {std::pair{line.Get(), &bodies}, std::pair{lineEnd.Get(), &ends}}) {
      engine::Sprite* sprite = LaneSprite(*list, i);
      // A lane without a sprite leaves the renderer's previous sprite and visibility as they are.
      if (!renderer || !sprite) continue;
      renderer->SetSprite(sprite);
      SetShown(renderer, isShowNote);
    }
  } else {
    ApplySideSprite(icon.Get(), i, heads,
                    player ? animated->iconSpriteList : animated->iconSpriteListOpponent);
    const auto& bodyFrames = player ? animated->lineSpriteList : animated->lineSpriteListOpponent;
    const auto& endFrames = player ? animated->lineEndSpriteList : animated->lineEndSpriteListOpponent;
    for (auto [renderer, list, frames] :
         {std::tuple{line.Get(), &bodies, &bodyFrames}, std::tuple{lineEnd.Get(), &ends, &endFrames}}) {
      // Skipped only when neither the single sprites nor the frames reach this lane; either one is
      // enough to go on.
      if (!renderer || (i >= static_cast<int>(list->size()) && i >= static_cast<int>(frames->size())))
        continue;
      ApplySideSprite(renderer, i, *list, *frames);
      SetShown(renderer, isShowNote);
    }
  }
  SetShown(icon.Get(), isShowNote);
}

void BoxBase::ApplySideSprite(engine::SpriteRenderer* renderer, int index,
                              const std::vector<engine::Ref<engine::Sprite>>& sprites,
                              const std::vector<SpriteListData>& frames) {
  if (!renderer) return;
  ImageAnimate* animate = renderer->GetGameObject()->GetComponent<ImageAnimate>();
  if (animate && index < static_cast<int>(frames.size())) {
    animate->spriteList = frames[static_cast<size_t>(index)].sprites;
    animate->Play();
    return;
  }
  if (engine::Sprite* sprite = LaneSprite(sprites, index)) renderer->SetSprite(sprite);
}

void BoxBase::ApplyLaneColor() {
  if (customColors.empty()) return;
  // The second modulo lets a shorter list repeat: with two colours, lane 3 takes colour 1. Alpha
  // is not copied below, so each renderer keeps its own transparency.
  const engine::Color tint = customColors[static_cast<size_t>((lane % 4 + 4) % 4) % customColors.size()];
  for (engine::SpriteRenderer* renderer : {icon.Get(), line.Get(), lineEnd.Get()}) {
    if (!renderer) continue;
    engine::Color color = renderer->GetColor();
    color.r = tint.r;
    color.g = tint.g;
    color.b = tint.b;
    renderer->SetColor(color);
  }
}

void BoxBase::ApplySortingOrders() {
  // The template's orders are read once per copy, because the renderers later hold orders with the
  // offset added. Reading them again on reuse would pile it up: a player note based at 10 would go
  // to 15, then 20.
  if (!hasBaseSortingOrders) {
    if (icon.Get()) baseIconSortingOrder = icon->SortingOrder();
    if (line.Get()) baseLineSortingOrder = line->SortingOrder();
    if (lineEnd.Get()) baseLineEndSortingOrder = lineEnd->SortingOrder();
    hasBaseSortingOrders = true;
  }
  const int offset =
      (boxBaseData ? boxBaseData->offsetSortingOrder : 0) + (isOpponent ? 0 : kPlayerSortingBoost);
  if (icon.Get()) icon->SetSortingOrder(baseIconSortingOrder + offset);
  if (line.Get()) line->SetSortingOrder(baseLineSortingOrder + offset);
  if (lineEnd.Get()) lineEnd->SetSortingOrder(baseLineEndSortingOrder + offset);
}

// ApplyLaneSprites chooses the side from isOpponent, so the flag is switched for the call and then
// put back. Only the flag returns; the sprites of the requested side stay on the note.
void BoxBase::UpdateNoteSprite(bool playerSide) {
  const bool side = isOpponent;
  isOpponent = !playerSide;
  ApplyLaneSprites(lane);
  isOpponent = side;
}

// --- Helpers
// ------------------------------------------------------------------------------------------------

void BoxBase::SetSprite(const std::map<std::string, engine::Ref<engine::Sprite>>* sprites, bool isLong) {
  if (!sprites || !sprites->contains(colorList[0] + "0000")) return;
  const auto named = [sprites](const std::string& suffix) {
    std::vector<engine::Ref<engine::Sprite>> lanes;
    for (const std::string& colour : colorList) {
      const auto found = sprites->find(colour + suffix);
      // A missing name still takes a slot, as a null, so that the later colours keep their lane
      // index.
      lanes.push_back(found == sprites->end() ? engine::Ref<engine::Sprite>() : found->second);
    }
    return lanes;
  };
  const auto show = [](engine::SpriteRenderer* renderer,
                       const std::vector<engine::Ref<engine::Sprite>>& lanes) {
    // Lane 0 is just a first look; ApplyLaneSprites picks the real lane when initBox runs.
    if (renderer) renderer->SetSprite(lanes.front().Get());
  };
  iconSpriteList = iconSpriteListOpponent = named("0000");
  show(icon.Get(), iconSpriteList);
  // A short note keeps whatever body and end lists it already had.
  if (!isLong) return;
  lineSpriteList = lineSpriteListOpponent = named(" hold piece0000");
  lineEndSpriteList = lineEndSpriteListOpponent = named(" hold end0000");
  show(line.Get(), lineSpriteList);
  show(lineEnd.Get(), lineEndSpriteList);
}

// Does nothing without a stage map or a chart record, since the record decides which characters
// sing; null entries in the answer are skipped.
template <class F>
void BoxBase::ForEachSinger(F&& sing) const {
  GameController* controller = gameController.Get();
  MapData* map = controller ? controller->mapData.Get() : nullptr;
  if (!map || !boxBaseData) return;
  for (Character* singer : map->GetPlayers(*boxBaseData))
    if (singer) sing(*singer);
}

engine::JsonNode BoxBase::NoteJson() const {
  return EventHandler::NotePayload(animIndex, noteTag, !isOpponent);
}

}  // namespace tapline
