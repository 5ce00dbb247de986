#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"

namespace tapline {

// On a screen shared by several modes: shows its objects while the shooting mode is the level's mode and
// hides them otherwise, each time the screen opens.
class ShootingModeOnly : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> shown;

  static void Describe(engine::TypeBuilder<ShootingModeOnly>& type);
  void OnEnable() override;
};

}  // namespace tapline
