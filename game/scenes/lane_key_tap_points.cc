/*
 * Projects each lane's column on the tap line to a screen point and stores it in the shared key
 * binding of engine::Input. Start sets the two-board layout if asked and makes a first pass,
 * LateUpdate repeats the pass, and OnDestroy puts the one-board layout back, since the binding
 * outlives this component.
 */
#include "game/scenes/lane_key_tap_points.h"

#include "engine/input/input.h"
#include "game/gameplay/game_controller.h"

namespace tapline {

void LaneKeyTapPoints::Describe(engine::TypeBuilder<LaneKeyTapPoints>& type) {
  type.Field("laneCamera", &LaneKeyTapPoints::laneCamera)
      .Field("controller", &LaneKeyTapPoints::controller)
      .Field("lanes", &LaneKeyTapPoints::lanes)
      .Field("twoBoards", &LaneKeyTapPoints::twoBoards);
}

void LaneKeyTapPoints::Start() {
  if (twoBoards) engine::Input::LaneKeys().SetLayout(engine::LaneKeyLayout::kTwoBoards);
  Apply();
}

void LaneKeyTapPoints::OnDestroy() {
  if (twoBoards) engine::Input::LaneKeys().SetLayout(engine::LaneKeyLayout::kOneBoard);
}

void LaneKeyTapPoints::Apply() {
  const engine::Camera* camera = laneCamera.Get();
  const GameController* game = controller.Get();
  if (!camera || !game) return;
  engine::LaneKeyBinding& keys = engine::Input::LaneKeys();
  // Board 1 has no tap area in a one-board scene and is skipped below.
  const engine::Transform* tapAreas[] = {game->tTapArea.Get(), twoBoards ? game->tTapArea2.Get() : nullptr};
  for (int board = 0; board < engine::LaneKeyBinding::kBoardCount; ++board) {
    const engine::Transform* tapArea = tapAreas[board];
    if (!tapArea) continue;
    const float lineY = tapArea->Position().y;
    for (int lane = 0; lane < engine::LaneKeyBinding::kLaneCount && lane < static_cast<int>(lanes.size());
         ++lane) {
      // The mode's column wins; without one the lane's transform gives x. Both boards share that
      // x.
      std::optional<float> x = columnX ? columnX(lane) : std::nullopt;
      if (!x) {
        const engine::Transform* column = lanes[static_cast<size_t>(lane)].Get();
        if (!column) continue;
        x = column->Position().x;
      }
      const engine::Vector3 screen = camera->WorldToScreenPoint({*x, lineY, 0});
      (void)keys.SetLaneTapPoint(lane, {screen.x, screen.y}, board);
    }
  }
}

}  // namespace tapline
