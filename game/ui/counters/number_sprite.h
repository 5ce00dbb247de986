#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"

namespace tapline {

// A whole number drawn with one digit sprite per image, most significant first; the images past the last
// digit are hidden. Numbers too wide for the images show as all nines.
class NumberSprite : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Sprite>> numberSprites;  // digit d at index d
  std::vector<engine::Ref<engine::UiImage>> numberImages;

  void SetNumber(int number);

  static void Describe(engine::TypeBuilder<NumberSprite>& type);
};

}  // namespace tapline
