#include "game/modes/note_up/dtu_game_controller.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/wait.h"
#include "engine/render/camera.h"
#include "engine/render/rect.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_config.h"
#include "game/core/scene_names.h"
#include "game/gameplay/drawn_area.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/tap_area_controller.h"

namespace tapline {
namespace {

// The main tap area draws over the rising notes' tails.
constexpr int kTapAreaOrderLayer1 = 106;
constexpr int kTapAreaOrderLayer2 = 105;

}  // namespace

void DTUGameController::ApplyMapLayerAndAnchors() {
  GameController::ApplyMapLayerAndAnchors();
  showProps_.clear();
  for (engine::GameObject* prop : ShowProps()) showProps_.emplace_back(prop);
}

void DTUGameController::LateUpdate() {
  GameController::LateUpdate();
  KeepShowPropsOffTheLine();
}

void DTUGameController::KeepShowPropsOffTheLine() {
  const engine::Camera* lanes = mainCamera.Get();
  const engine::Camera* stage = mapCamera.Get();
  const engine::Transform* line = tTapArea2.Get();
  if (!lanes || !stage || !line || showProps_.empty()) return;
  // The row slides to its fitted height: its place once there.
  engine::Vector3 fitted = line->LocalPosition();
  fitted.y = tapArea2PositionY * sizeChangeRatio;
  const engine::Transform* parent = line->Parent();
  const float rise = (parent ? parent->TransformPoint(fitted).y : fitted.y) - line->Position().y;
  const std::optional<engine::Rect> row = DrawnArea(*line->GetGameObject(), *lanes, rise);
  if (!row) return;
  // The stage camera settles its view over the first frames and may zoom with the song: each frame, for
  // the props not yet switched off here; one switched off (or gone) is done with.
  std::erase_if(showProps_, [&](const engine::Ref<engine::GameObject>& kept) {
    engine::GameObject* prop = kept.Get();
    if (!prop) return true;
    if (!prop->ActiveSelf()) return false;
    const std::optional<engine::Rect> area = DrawnArea(*prop, *stage);
    if (!area || !area->Overlaps(*row)) return false;
    prop->SetActive(false);
    return true;
  });
}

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
