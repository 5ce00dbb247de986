#include "game/scenes/lane_key_tap_points.h"

#include "engine/input/input.h"
#include "game/gameplay/game_controller.h"

namespace tapline {

void LaneKeyTapPoints::Describe(engine::TypeBuilder<LaneKeyTapPoints>& type) {
  type.Field("laneCamera", &LaneKeyTapPoints::laneCamera)
      .Field("controller", &LaneKeyTapPoints::controller)
      .Field("lanes", &LaneKeyTapPoints::lanes);
}

void LaneKeyTapPoints::Apply() {
  const engine::Camera* camera = laneCamera.Get();
  const GameController* game = controller.Get();
  const engine::Transform* tapArea = game ? game->tTapArea.Get() : nullptr;
  if (!camera || !tapArea) return;
  const float lineY = tapArea->Position().y;
  engine::LaneKeyBinding& keys = engine::Input::LaneKeys();
  for (int lane = 0; lane < engine::LaneKeyBinding::kLaneCount && lane < static_cast<int>(lanes.size());
       ++lane) {
    std::optional<float> x = columnX ? columnX(lane) : std::nullopt;
    if (!x) {
      const engine::Transform* column = lanes[static_cast<size_t>(lane)].Get();
      if (!column) continue;
      x = column->Position().x;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint({*x, lineY, 0});
    (void)keys.SetLaneTapPoint(lane, {screen.x, screen.y});
  }
}

}  // namespace tapline
