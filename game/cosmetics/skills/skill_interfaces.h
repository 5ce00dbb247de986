#pragma once

#include <string>

#include "engine/render/sprite.h"

namespace tapline {

// What a skill is to the screens: its texts and icon.
class ISkill {
 public:
  virtual ~ISkill() = default;
  virtual std::string Information() const = 0;
  virtual engine::Sprite* Icon() const = 0;
  virtual std::string Name() const = 0;
};

// An object of the running game that a skill can act on.
class ISkillTarget {
 public:
  virtual ~ISkillTarget() = default;
};

// A skill with a button in play: it acts on its target for a while, then refills.
class IActiveSkill : public virtual ISkill {
 public:
  virtual int RefillTimeInSeconds() const = 0;
  // Keeps the target when it is of the skill's kind; any other leaves the previous one.
  virtual void SetTarget(ISkillTarget* target) = 0;
  virtual void EndEffect() = 0;
  virtual void Trigger() = 0;
  // Seconds the effect lasts; 0 or less for an instant one.
  virtual int EffectionDuration() const = 0;
};

// A skill that acts without a button.
class IPassiveSkill : public virtual ISkill {};

// A skill whose button carries a short text.
class IExtraInfoSkill : public virtual ISkill {
 public:
  virtual std::string ExtraInfo() const = 0;
};

// What the auto-play skill drives.
class IAutoPlaySkillObject : public ISkillTarget {
 public:
  virtual void AutoPlay() = 0;
  virtual void StopAutoPlay() = 0;
};

// What a healing skill refills: `percent` of the target's maximum health.
class IHealingSkillObject : public ISkillTarget {
 public:
  virtual void RefillHealth(int percent) = 0;
};

}  // namespace tapline
