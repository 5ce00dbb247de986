#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// The field grows by `landscapeScale` in a landscape mode, whose fitted camera shows more of the world, so
// that the fighters stand as tall on a wide screen as on a tall one.
class BattleFieldLayout : public engine::Component {
 public:
  float landscapeScale = 1;

  static void Describe(engine::TypeBuilder<BattleFieldLayout>& type);

  void Awake() override;
};

}  // namespace tapline
