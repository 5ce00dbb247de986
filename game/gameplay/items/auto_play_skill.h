#pragma once

namespace tapline {

// The switch of the auto-play skill: while set, the player's notes hit and hold themselves.
struct AutoPlaySkill {
  inline static bool TRIGGERED_AUTO_PLAY = false;
};

// What the auto-play skill drives when it starts and ends.
class IAutoPlaySkillObject {
 public:
  virtual ~IAutoPlaySkillObject() = default;
  virtual void AutoPlay() = 0;
  virtual void StopAutoPlay() = 0;
};

}  // namespace tapline
