#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/math/vector.h"

namespace tapline {

// A rotation shake that repeats after one random wait between `minTime` and `maxTime`, picked at start;
// the loop ends when the component is destroyed.
class ShakeRandom : public engine::Component {
 public:
  float minTime = 3;
  float maxTime = 6;
  float timeShake = 1;
  engine::Vector3 strengthRotate{0, 0, 70};

  void Start() override;
  void OnDestroy() override;

  float TimeWait() const { return timeWait; }

  static void Describe(engine::TypeBuilder<ShakeRandom>& type);

 private:
  float timeWait = 4;
};

}  // namespace tapline
