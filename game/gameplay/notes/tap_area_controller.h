#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace tapline {

// The animated row of lane receptors. Group 1's renderers 0 to 3 are the receptors of lanes 0 to 3, which a
// note theme tints; group 2 holds the tap area's further sprites.
class TapAreaController : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  std::vector<engine::Ref<engine::SpriteRenderer>> sNotesLayer1;
  std::vector<engine::Ref<engine::SpriteRenderer>> sNotesLayer2;

  // Every renderer of both groups takes this alpha (0 to 1) and keeps its colour.
  void UpdateTransparent(float alpha);

  static void Describe(engine::TypeBuilder<TapAreaController>& type);
};

}  // namespace tapline
