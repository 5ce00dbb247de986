#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace tapline {

// A stage decoration the scene data calls: shows a random one of `sprites` on `spriteRenderer`, at once or
// after the picked sprite's entry of `timeDelays`.
class RandomEnableSprite : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Sprite>> sprites;
  std::vector<float> timeDelays;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  static void Describe(engine::TypeBuilder<RandomEnableSprite>& type);

  void RandomEnableSpriteInstant();
  // Blanks the renderer at once and shows the pick after its delay of scaled time.
  void RandomEnableSpriteWithDelay();

 private:
  // The index of a random sprite, or -1 (warned) when there is nothing to pick from.
  int Pick() const;
  engine::Routine SetSpriteAfterDelay(engine::Ref<engine::Sprite> sprite, float delay);
};

}  // namespace tapline
