#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
}  // namespace engine

namespace tapline {

// Scrubs an animator state by the health: every frame of play it shows the frame at the health bar
// slider's fraction (reversed on request), following rises and falls as asked.
class HealthBarAnimation : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  std::string animationName;
  bool runWhenIncrease = true;
  bool runWhenDescrease = true;
  bool isReverse = false;
  // The fraction shown; below 0 before the first frame.
  float shownValue = -1;

  static void Describe(engine::TypeBuilder<HealthBarAnimation>& type);
  void Update() override;
};

}  // namespace tapline
