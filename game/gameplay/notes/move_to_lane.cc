/*
 * Starts a position tween on its own object, towards a given transform or towards a lane anchor.
 * The lane form looks the anchor up in the running game's controller and hands it on, so both
 * forms share mask, duration and ease.
 */
#include "game/gameplay/notes/move_to_lane.h"

#include "engine/tween/tweens.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"

namespace tapline {

void MoveToLane::MoveToTarget(engine::Transform* target) {
  if (!target) return;
  // Both positions are read once, so a target that moves later is not followed.
  const engine::Vector3 own = GetTransform()->Position();
  const engine::Vector3 to = target->Position();
  // A masked-out axis ends where it is now.
  const engine::Vector3 end(isMoved.x > 0 ? to.x : own.x, isMoved.y > 0 ? to.y : own.y,
                            isMoved.z > 0 ? to.z : own.z);
  engine::Tweens::Move(GetTransform(), end, timeMove).SetEase(ease);
}

void MoveToLane::MoveToLaneX(int lane) {
  const GameStatic* statics = GameStatic::ins.Get();
  const GameController* controller = statics ? statics->gameController.Get() : nullptr;
  if (!controller || lane < 0 || static_cast<size_t>(lane) >= controller->defaulBoxPos.size()) return;
  MoveToTarget(controller->defaulBoxPos[static_cast<size_t>(lane)].Get());
}

void MoveToLane::Describe(engine::TypeBuilder<MoveToLane>& type) {
  type.Field("timeMove", &MoveToLane::timeMove)
      .Field("ease", &MoveToLane::ease)
      .Field("isMoved", &MoveToLane::isMoved)
      .Operation<engine::Transform*>("MoveToTarget", &MoveToLane::MoveToTarget)
      .Operation<int>("MoveToLaneX", &MoveToLane::MoveToLaneX);
}

}  // namespace tapline
