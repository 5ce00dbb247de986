#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// On an object of a stage's start, end or lose sequence: whether the skip may pass over it, and whether
// it has been played (or skipped) already; each object plays at most once per stage.
class InGameAnimationControl : public engine::Component {
 public:
  bool canIgnore = true;
  bool isPlayed = false;

  static void Describe(engine::TypeBuilder<InGameAnimationControl>& type) {
    type.Field("canIgnore", &InGameAnimationControl::canIgnore)
        .Field("isPlayed", &InGameAnimationControl::isPlayed);
  }
};

}  // namespace tapline
