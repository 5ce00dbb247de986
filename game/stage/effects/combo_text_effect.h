#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace tapline {

// The count of a clean turn, popped in digit sprites: `container` grows from 0 in 0.2 s, holds 0.5 s and
// collapses. Digits are right-aligned on the slots.
class ComboTextEffect : public engine::Component {
 public:
  static constexpr float kPopSeconds = 0.2f;
  static constexpr float kHoldSeconds = 0.5f;

  engine::Ref<engine::Transform> container;
  std::vector<engine::Ref<engine::SpriteRenderer>> numSprites;
  // Indexed by digit value.
  std::vector<engine::Ref<engine::Sprite>> numSpritesSource;

  static void Describe(engine::TypeBuilder<ComboTextEffect>& type);
  // A pop during a running one restarts it from the current scale; the killed one does not collapse.
  void ShowComboText(int count);
  // Grows the container once and leaves it shown.
  void Preview(int count);
  void Collapse();

 private:
  void ShowDigits(int count);
  // Kills the running pop; the container, or null without one.
  engine::Transform* StopPop();
};

}  // namespace tapline
