#include "game/modes/note_up/dtu_game_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/wait.h"
#include "game/core/game_config.h"
#include "game/core/scene_names.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/tap_area_controller.h"

namespace tapline {
namespace {

float Half() {
  return GameConfig::DEFAULT_BOX_SIZE * 0.5f;
}
// The main tap area draws over the rising notes' tails.
constexpr int kTapAreaOrderLayer1 = 106;
constexpr int kTapAreaOrderLayer2 = 105;

}  // namespace

void DTUGameController::Describe(engine::TypeBuilder<DTUGameController>& type) {
  type.Inherit<GameController>();
}

float DTUGameController::Reach(const BoxBase* note) {
  return std::max(Half(), note->sizeY - Half());
}

float DTUGameController::TouchMargin() const {
  return GameConfig::OFFSET_BOX_TOUCHED * GetJudgeWindow();
}

engine::Vector3 DTUGameController::GetPerfectAreaPosition(bool /*isDownToUp*/) {
  return tTapArea2Position;
}

engine::Transform* DTUGameController::GetPerfectArea(bool /*isDownToUp*/) {
  return tTapArea2.Get();
}

void DTUGameController::UseTapAreaAsPerfectArea() {
  perfectArea = tTapArea2;
}

bool DTUGameController::isTriggerPerfect(BoxBase* note) {
  const bool reached = tTapArea2Position.y <= note->boxPosition.y;
  if (reached) OnNoteReachPerfectLine(note);
  return reached;
}

bool DTUGameController::IsBoxPassTouchArea(const BoxBase* note) {
  return tTapArea2Position.y < note->boxPosition.y - Reach(note) - TouchMargin();
}

bool DTUGameController::IsBoxOverLine(const BoxBase* note, float margin) {
  return note->boxPosition.y >= tTapArea2Position.y + margin;
}

bool DTUGameController::isTriggerExitBottom1(const BoxBase* note) {
  const engine::Transform* exit = bottom1Transform.Get();
  return exit && exit->LocalPosition().y <= note->boxPosition.y - note->sizeY;
}

bool DTUGameController::isTriggerEnterBottom1(const BoxBase* note) {
  const engine::Transform* exit = bottom1Transform.Get();
  return exit && exit->LocalPosition().y <= note->boxPosition.y;
}

bool DTUGameController::isTriggerEnterTop(const BoxBase* note) {
  return topLinePosition.y <= note->boxPosition.y;
}

bool DTUGameController::IsNoteUnderTouch(engine::Vector3 point, const BoxBase* note, bool isLongPool,
                                         bool releasing) {
  if (isLongPool && releasing && note->isTouched) return false;
  const engine::Vector3 p = note->boxPosition;
  if (point.x < p.x - kLaneHalfWidth || point.x > p.x + kLaneHalfWidth) return false;
  if (point.y > p.y + Half() || point.y < p.y - Reach(note)) return false;
  return !note->isOpponent && (isLongPool || !note->isTouched);
}

bool DTUGameController::IsNoteNearTouch(engine::Vector3 point, const BoxBase* note, bool isLongPool,
                                        bool releasing) {
  const engine::Vector3 p = note->boxPosition;
  const float margin = kLaneHalfWidth + kLenientMargin;
  if (point.x < p.x - margin || point.x > p.x + margin) return false;
  const float m = TouchMargin();
  if (point.y > p.y + m) return false;
  // A long note's tail counts only within the strict test.
  if (point.y < p.y - (isLongPool ? 0 : m) + Reach(note)) return false;
  return !note->isOpponent && ((isLongPool && releasing) || !note->isTouched);
}

std::vector<BoxBase*> DTUGameController::FindTouchableNotes(engine::Vector3 touch, bool longOnly,
                                                            bool releasing) {
  const engine::Vector3 point(touch.x, tTapArea2Position.y, touch.z);
  std::vector<BoxBase*> found;
  // Special notes are tested as short ones, whatever their pool's key.
  const auto walk = [&](const GameObjectPool* pool, auto&& test) {
    if (!pool) return;
    for (const engine::Ref<engine::GameObject>& object : pool->InUseList())
      if (BoxBase* note = object.Get() ? object->GetComponent<BoxBase>() : nullptr; note && test(note))
        found.push_back(note);
  };
  const auto shortAndSpecial = [&](auto&& test) {
    walk(boxSquarePool.get(), test);
    for (const auto& [key, pool] : specialBoxPoolHash) walk(pool.get(), test);
  };
  if (!longOnly)
    shortAndSpecial([&](const BoxBase* note) { return IsNoteUnderTouch(point, note, false, releasing); });
  walk(boxSquareLongPool.get(),
       [&](const BoxBase* note) { return IsNoteUnderTouch(point, note, true, releasing); });
  if (!releasing && found.empty()) {
    if (!longOnly)
      shortAndSpecial([&](const BoxBase* note) {
        return !note->isMustTouchExactly && IsNoteNearTouch(point, note, false, false);
      });
    walk(boxSquareLongPool.get(), [&](const BoxBase* note) {
      return !note->isMustTouchExactly && IsNoteNearTouch(point, note, true, false);
    });
  }
  // Nearer the line first: for a rising note, the higher one.
  std::stable_sort(found.begin(), found.end(), [](const BoxBase* a, const BoxBase* b) {
    if (a->priorityCheckTouch != b->priorityCheckTouch) return a->priorityCheckTouch < b->priorityCheckTouch;
    return a->GetTransform()->LocalPosition().y > b->GetTransform()->LocalPosition().y;
  });
  return found;
}

bool DTUGameController::IsTouchEffectFlipped(const BoxBase* note) {
  return note->isNoteDownToUp;
}

// Keeps rising while a scroll-speed change runs; the container's stored position stays the relayout's.
void DTUGameController::MoveBoxsContainer() {
  StepContainerHeight(static_cast<double>(boxSpeed) * engine::Time::State().deltaTime);
}

void DTUGameController::RelayoutNotesForSpeed() {
  GameController::RelayoutNotesForSpeed();
  engine::GameObject* container = boxsContainer.Get();
  if (!container) return;
  engine::Transform* t = container->GetTransform();
  t->SetLocalPosition(engine::Vector3(0, static_cast<float>(boxSpeed * elapsedPlayTime), 0));
  boxsContainerPosition = t->Position();
}

void DTUGameController::ResetTapAreaLayer() {
  GameController::ResetTapAreaLayer();
  engine::Transform* tap = tTapArea.Get();
  TapAreaController* controller = tap ? tap->GetGameObject()->GetComponent<TapAreaController>() : nullptr;
  if (!controller) return;
  controller->PrepareSortingOrderLayer();
  controller->ChangeSortingOrderLayer1ByOffset(kTapAreaOrderLayer1 - controller->SortingOrderLayer1());
  controller->ChangeSortingOrderLayer2ByOffset(kTapAreaOrderLayer2 - controller->SortingOrderLayer2());
}

// The note-up songs always come back to the mode select, also from the event mode.
engine::Routine DTUGameController::ReturnToMenuCor() {
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  LeaveThroughInterstitial(SceneNames::SCENE_MODE_SELECT());
}

}  // namespace tapline
