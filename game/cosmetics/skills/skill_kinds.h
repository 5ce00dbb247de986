#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "game/cosmetics/skills/base_skill.h"

namespace tapline {

// Pressed in play, the game plays the player's notes by itself for `autoPlayInSeconds`.
class AutoPlaySkill : public BaseSkill, public IActiveSkill {
 public:
  // One switch for the whole game, read by the notes and the score line: auto play a skill started runs.
  inline static bool TRIGGERED_AUTO_PLAY = false;

  std::string skillName = "Auto Play";
  int refillTimeInSeconds = 30;
  int autoPlayInSeconds = 5;

  static void Describe(engine::RecordBuilder<AutoPlaySkill>& r);

  std::string Name() const override { return skillName; }
  std::string Information() const override;
  int RefillTimeInSeconds() const override { return refillTimeInSeconds; }
  void SetTarget(ISkillTarget* target) override;
  void EndEffect() override;
  void Trigger() override;
  int EffectionDuration() const override { return autoPlayInSeconds; }

 private:
  engine::Ref<engine::Object> targetObject_;
};

// Pressed in play, restores `refillRate` percent of the maximum health at once.
class HealingSkill : public BaseSkill, public IActiveSkill {
 public:
  std::string skillName = "Healing";
  int refillTimeInSeconds = 30;
  int refillRate = 50;

  static void Describe(engine::RecordBuilder<HealingSkill>& r);

  std::string Name() const override { return skillName; }
  std::string Information() const override;
  int RefillTimeInSeconds() const override { return refillTimeInSeconds; }
  int RefillRate() const { return refillRate; }
  void SetTarget(ISkillTarget* target) override;
  void EndEffect() override {}
  void Trigger() override;
  // Instant.
  int EffectionDuration() const override { return -1; }

 private:
  engine::Ref<engine::Object> targetObject_;
};

// Passive: a won song's coins are multiplied by `xTimes` (only a character's first coin skill counts).
class IncreaseCoinSkill : public BaseSkill, public IPassiveSkill, public IExtraInfoSkill {
 public:
  std::string skillName = "Coin bonus";
  int xTimes = 2;

  static void Describe(engine::RecordBuilder<IncreaseCoinSkill>& r);

  std::string Name() const override { return skillName; }
  std::string Information() const override;
  std::string ExtraInfo() const override { return "x" + std::to_string(xTimes); }
  int XTimes() const { return xTimes; }
};

}  // namespace tapline
