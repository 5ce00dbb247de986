#include "game/cosmetics/character_resource_handle.h"

#include "engine/core/wait.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/downloads/load_results.h"

namespace tapline {

namespace {

// The record is the routine's own: a routine's body runs only from its first step, when the handle that
// started it may be gone.
engine::Routine LoadDroppingFailures(std::shared_ptr<const CharacterResource> record) {
  engine::Routine load = record->Load();
  while (load.MoveNext()) {
    const engine::RoutineItem& item = load.Current();
    if (item.Value().Is<LoadFailedResult>()) co_return;
    co_yield engine::Wait::Same(item);
  }
}

}  // namespace

engine::Routine CharacterResourceHandle::Load() const {
  return LoadDroppingFailures(resource_);
}

int CharacterResourceHandle::CoinMultiplier() const {
  for (const engine::Ref<BaseSkill>& skill : Skills())
    if (const auto* coins = dynamic_cast<const IncreaseCoinSkill*>(skill.Get())) return coins->XTimes();
  return 1;
}

}  // namespace tapline
