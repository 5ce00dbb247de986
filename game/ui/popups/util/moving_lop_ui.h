#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/ui/rect_transform.h"

namespace tapline {

// Swings its widget's anchored x (or y) back and forth with SwingValue. Each enable draws a new phase and,
// on an even chance, reverses the stored speed, so the swing may run the other way each time.
class MovingLopUI : public engine::Component {
 public:
  float range = 3;
  float speed = 2;  // radians per second of game time; must not be 0
  bool isHorizontal = true;
  float phase = 0;

  void OnEnable() override;
  void Update() override;

  static void Describe(engine::TypeBuilder<MovingLopUI>& type);

 private:
  engine::Ref<engine::RectTransform> rect_;
};

}  // namespace tapline
