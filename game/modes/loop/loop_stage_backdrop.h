#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace tapline {

// The loop stage's background: one picture per stage state and screen shape, the one that fits shown. The
// stage template is built once and serves both layouts, so the choice is made where it plays.
class LoopStageBackdrop : public engine::Component {
 public:
  engine::Ref<engine::GameObject> normalTall;
  engine::Ref<engine::GameObject> horrorTall;
  engine::Ref<engine::GameObject> normalWide;
  engine::Ref<engine::GameObject> horrorWide;

  static void Describe(engine::TypeBuilder<LoopStageBackdrop>& type);

  void Update() override;
};

}  // namespace tapline
