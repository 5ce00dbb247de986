/*
 * Implements the skill kinds as authored assets that act on objects of the running game. SetTarget
 * stores a handle to a fitting target, and Trigger and EndEffect resolve that handle again at each
 * call, so they do nothing when no target was set or it no longer exists. The coin skill has no
 * target and here supplies just its fields and text. RegisterSkillTypes makes the kinds known to
 * the asset loader.
 */
#include "game/cosmetics/skills/skill_kinds.h"

#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/value_type.h"
#include "engine/data/data_assets.h"

namespace tapline {

namespace {

// The target as a handle: it lives in the running game, which the skill asset outlives.
engine::Ref<engine::Object> HandleOf(ISkillTarget* target) {
  // ISkillTarget does not derive from engine::Object, so this casts across to the other base of
  // the concrete class. A target that is not an engine object gives an empty handle.
  return engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(target));
}

std::string ClassName(const ISkillTarget& target) {
  // Because ISkillTarget has virtual functions, typeid on the reference gives the concrete class
  // and not the interface.
  return engine::ShortTypeName(typeid(target));
}

}  // namespace

// A new skill kind must be added here as well, or documents naming it cannot be resolved to its
// class.
void RegisterSkillTypes() {
  engine::DataAssets::RegisterType<AutoPlaySkill>();
  engine::DataAssets::RegisterType<HealingSkill>();
  engine::DataAssets::RegisterType<IncreaseCoinSkill>();
}

void AutoPlaySkill::Describe(engine::RecordBuilder<AutoPlaySkill>& r) {
  // Inherit brings in the icon field of BaseSkill, so just this kind's own fields are listed.
  r.Inherit<BaseSkill>()
      .Field("skillName", &AutoPlaySkill::skillName)
      .Field("refillTimeInSeconds", &AutoPlaySkill::refillTimeInSeconds)
      .Field("autoPlayInSeconds", &AutoPlaySkill::autoPlayInSeconds);
}

std::string AutoPlaySkill::Information() const {
  return "Auto play game in " + std::to_string(autoPlayInSeconds) + " seconds. Refill in " +
         std::to_string(refillTimeInSeconds) + " seconds.";
}

void AutoPlaySkill::SetTarget(ISkillTarget* target) {
  // A null target fails the cast too, so passing null does not clear the target set before.
  const bool fits = dynamic_cast<IAutoPlaySkillObject*>(target) != nullptr;
  engine::Log::Info(std::string("targetObject is IAutoPlaySkillObject: ") + (fits ? "True" : "False"));
  if (fits) targetObject_ = HandleOf(target);
}

void AutoPlaySkill::EndEffect() {
  // Does not check whether Trigger ran, so StopAutoPlay may reach a target that is not
  // auto-playing.
  if (auto* target = dynamic_cast<IAutoPlaySkillObject*>(targetObject_.Get())) target->StopAutoPlay();
}

void AutoPlaySkill::Trigger() {
  auto* target = dynamic_cast<IAutoPlaySkillObject*>(targetObject_.Get());
  if (!target) return;
  engine::Log::Info("TARGET OBJECT: " + ClassName(*target));
  target->AutoPlay();
}

void HealingSkill::Describe(engine::RecordBuilder<HealingSkill>& r) {
  r.Inherit<BaseSkill>()
      .Field("skillName", &HealingSkill::skillName)
      .Field("refillTimeInSeconds", &HealingSkill::refillTimeInSeconds)
      .Field("refillRate", &HealingSkill::refillRate);
}

std::string HealingSkill::Information() const {
  return "Restore " + std::to_string(refillRate) + "% HP. Refill in " + std::to_string(refillTimeInSeconds) +
         " seconds.";
}

void HealingSkill::SetTarget(ISkillTarget* target) {
  // Returns before the log line, so unlike AutoPlaySkill an unfitting target leaves no trace.
  if (!dynamic_cast<IHealingSkillObject*>(target)) return;
  engine::Log::Info("targetObject is IHealingSkillObject healingSkillObject: True");
  targetObject_ = HandleOf(target);
}

void HealingSkill::Trigger() {
  auto* target = dynamic_cast<IHealingSkillObject*>(targetObject_.Get());
  if (!target) return;
  engine::Log::Info("TARGET OBJECT: " + ClassName(*target));
  // The rate is passed on as a percentage of maximum health: 25 asks for a quarter of the full
  // bar, whatever the current health is.
  target->RefillHealth(refillRate);
}

void IncreaseCoinSkill::Describe(engine::RecordBuilder<IncreaseCoinSkill>& r) {
  r.Inherit<BaseSkill>()
      .Field("skillName", &IncreaseCoinSkill::skillName)
      .Field("xTimes", &IncreaseCoinSkill::xTimes);
}

std::string IncreaseCoinSkill::Information() const {
  return "Earn x" + std::to_string(xTimes) + " more coins at the end of the game.";
}

}  // namespace tapline
