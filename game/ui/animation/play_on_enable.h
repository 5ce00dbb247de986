#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// Each time it is enabled: plays the object's particle effect, if any, and the sound effect `soundFx`.
class PlayOnEnable : public engine::Component {
 public:
  std::string soundFx;  // empty for none

  void OnEnable() override;

  static void Describe(engine::TypeBuilder<PlayOnEnable>& type);
};

}  // namespace tapline
