#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace tapline {

// Paints objects with a colour picked at random from `colors`: the text, image and sprite renderer on the
// object itself all get the same pick, alpha included.
class RandomColor : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objects;
  std::vector<engine::Color> colors;

  // Each entry of `objects` with a pick of its own.
  void RandomColorObject();
  void RandomColorObject(engine::GameObject* target);

  static void Describe(engine::TypeBuilder<RandomColor>& type);
};

}  // namespace tapline
