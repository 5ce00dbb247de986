#pragma once

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_image.h"

namespace tapline {

// Image and placement helpers of the widget layer.
class ImageUtil {
 public:
  // Gives an icon image its sprite's proportions at its current width: only the height of the size delta
  // changes. Nothing happens without a sprite or for a sprite of zero width.
  static void FitHeightToSpriteAspect(engine::UiImage* image);

  // A copy of `source` at the world origin, placed under `parent` by AttachToParent.
  static engine::GameObject* AddChild(const engine::GameObject* source, engine::Vector3 position,
                                      engine::Vector3 scale, engine::Transform* parent,
                                      bool keepWorldPosition);
  // Parents `object`, sets its local scale and its (anchored) position; a rectangle stretched over its
  // whole parent gets a zero size delta, so it fills the parent exactly.
  static engine::GameObject* AttachToParent(engine::GameObject* object, engine::Vector3 position,
                                            engine::Vector3 scale, engine::Transform* parent,
                                            bool keepWorldPosition);
};

}  // namespace tapline
