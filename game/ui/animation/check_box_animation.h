#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/ui/animation/image_animate.h"

namespace tapline {

// An on/off box drawn by two frame animations. It keeps only its state: the owner of the setting sets it.
class CheckBoxAnimation : public engine::Component {
 public:
  engine::Ref<ImageAnimate> enable;
  engine::Ref<ImageAnimate> disable;
  bool isEnable = true;

  // Shows the state at once, on its last frame.
  void Init(bool value);
  // Flips the state, animated unless the game is paused (time scale 0).
  void Toggle();

  static void Describe(engine::TypeBuilder<CheckBoxAnimation>& type);

 private:
  void ShowState(bool animate);
};

}  // namespace tapline
