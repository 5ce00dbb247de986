#pragma once

namespace tapline {

// What a healing skill refills when it fires: `percent` of the target's maximum health.
class IHealingSkillObject {
 public:
  virtual ~IHealingSkillObject() = default;
  virtual void RefillHealth(int percent) = 0;
};

}  // namespace tapline
