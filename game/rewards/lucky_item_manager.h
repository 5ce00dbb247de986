#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tapline {

// The lucky items active in the running play. Optional: the game scene runs without one, and every caller
// looks up `ins` first.
class LuckyItemManager : public engine::Component {
 public:
  inline static engine::Ref<LuckyItemManager> ins;

  // The summed score-boost rates of the active items.
  float scoreBoostRate = 0;
  bool notLoseHpWhenMissNote = false;
  bool notLoseHpWhenTouchWrong = false;

  void Awake() override { ins = this; }

  float GetScoreBoost() const { return 1 + scoreBoostRate; }
  bool IsNotLoseHpWhenMissNote() const { return notLoseHpWhenMissNote; }
  bool IsNotLoseHpWhenTouchWrong() const { return notLoseHpWhenTouchWrong; }
};

}  // namespace tapline
