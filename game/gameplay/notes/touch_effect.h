#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// The effect shown where a note is hit. Templates with the same id share one pool.
class TouchEffect : public engine::Component {
 public:
  std::string id;
  // Seconds the effect shows.
  float time = 0.5f;

  static void Describe(engine::TypeBuilder<TouchEffect>& type) {
    type.Field("id", &TouchEffect::id).Field("time", &TouchEffect::time);
  }
};

}  // namespace tapline
