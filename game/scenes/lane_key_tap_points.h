#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace tapline {

class GameController;

// Keeps the keyboard's lane touches on the composed lanes: each frame the lane keys' tap points become the
// screen points, through the lane camera, of each lane's column on the controller's tap area, so a lane key
// presses where a finger on that lane would, whatever the window size and wherever the tap line stands.
// In a two-board scene the keys take the two-board layout while it lives, board 1 pressing on the second
// tap area.
class LaneKeyTapPoints : public engine::Component {
 public:
  engine::Ref<engine::Camera> laneCamera;
  engine::Ref<GameController> controller;
  // Lanes 0 to 3; their x is the lane's column.
  std::vector<engine::Ref<engine::Transform>> lanes;
  // When set, a lane's column as the mode lays it out (none: the lane's own x); the sideways play's
  // lanes and buttons change with its control mode.
  std::function<std::optional<float>(int lane)> columnX;
  bool twoBoards = false;

  static void Describe(engine::TypeBuilder<LaneKeyTapPoints>& type);
  void Start() override;
  void LateUpdate() override { Apply(); }
  // Other scenes keep the one-board keys.
  void OnDestroy() override;

  void Apply();
};

}  // namespace tapline
