#include "game/scenes/lane_key_tap_points.h"

#include "engine/input/input.h"

namespace tapline {

void LaneKeyTapPoints::Describe(engine::TypeBuilder<LaneKeyTapPoints>& type) {
  type.Field("laneCamera", &LaneKeyTapPoints::laneCamera).Field("lanes", &LaneKeyTapPoints::lanes);
}

void LaneKeyTapPoints::Apply() {
  const engine::Camera* camera = laneCamera.Get();
  if (!camera) return;
  const float lineY = GetTransform()->Position().y;
  engine::LaneKeyBinding& keys = engine::Input::LaneKeys();
  for (int lane = 0; lane < engine::LaneKeyBinding::kLaneCount && lane < static_cast<int>(lanes.size());
       ++lane) {
    const engine::Transform* column = lanes[static_cast<size_t>(lane)].Get();
    if (!column) continue;
    const engine::Vector3 screen = camera->WorldToScreenPoint({column->Position().x, lineY, 0});
    (void)keys.SetLaneTapPoint(lane, {screen.x, screen.y});
  }
}

}  // namespace tapline
