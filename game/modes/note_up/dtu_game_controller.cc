#include "game/modes/note_up/dtu_game_controller.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/wait.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_config.h"
#include "game/core/scene_names.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/tap_area_controller.h"

namespace tapline {
namespace {

// The main tap area draws over the rising notes' tails.
constexpr int kTapAreaOrderLayer1 = 106;
constexpr int kTapAreaOrderLayer2 = 105;

}  // namespace

void DTUGameController::Describe(engine::TypeBuilder<DTUGameController>& type) {
  type.Inherit<GameController>();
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

bool DTUGameController::isTriggerExitBottom1(const BoxBase* note) {
  const engine::Transform* exit = bottom1Transform.Get();
  return exit && exit->LocalPosition().y <= note->boxPosition.y - note->sizeY;
}

bool DTUGameController::isTriggerEnterBottom1(const BoxBase* note) {
  const engine::Transform* exit = bottom1Transform.Get();
  return exit && exit->LocalPosition().y <= note->boxPosition.y;
}

bool DTUGameController::IsNoteNearTouch(engine::Vector3 point, const BoxBase* note, bool isLongPool,
                                        bool releasing) {
  const engine::Vector3 p = note->boxPosition;
  const float margin = kLaneHalfWidth + kLenientMargin;
  if (point.x < p.x - margin || point.x > p.x + margin) return false;
  const float m = TouchMargin();
  if (point.y > p.y + m) return false;
  // A long note's tail counts only within the strict test.
  if (point.y < p.y - (isLongPool ? 0 : m) + NoteReach(note)) return false;
  return !note->isOpponent && ((isLongPool && releasing) || !note->isTouched);
}

bool DTUGameController::IsTouchEffectFlipped(const BoxBase* note) {
  return note->isNoteDownToUp;
}

// Keeps rising while a scroll-speed change runs; the container's stored position stays the relayout's.
void DTUGameController::MoveBoxsContainer() {
  StepContainerHeight(static_cast<double>(boxSpeed) * engine::Time::State().deltaTime);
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

void DTUGameController::SetTapAreaTransparent() {
  GameController::SetTapAreaTransparent();
  if (engine::Transform* tap = tTapArea.Get())
    for (engine::SpriteRenderer* drawn :
         tap->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
      drawn->SetEnabled(false);
}

// The note-up songs always come back to the mode select, also from the event mode.
engine::Routine DTUGameController::ReturnToMenuCor() {
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  LeaveThroughInterstitial(SceneNames::SCENE_MODE_SELECT());
}

}  // namespace tapline
