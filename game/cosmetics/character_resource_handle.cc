#include "game/cosmetics/character_resource_handle.h"

#include "engine/core/wait.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/downloads/load_results.h"

namespace tapline {

engine::Routine CharacterResourceHandle::Load() const {
  // The record stays with the routine however long the caller keeps stepping it.
  const std::shared_ptr<const CharacterResource> record = resource_;
  engine::Routine load = record->Load();
  while (load.MoveNext()) {
    const engine::RoutineItem& item = load.Current();
    if (item.Value().Is<LoadFailedResult>()) co_return;
    co_yield engine::Wait::Same(item);
  }
}

int CharacterResourceHandle::CoinMultiplier() const {
  for (const engine::Ref<BaseSkill>& skill : Skills())
    if (const auto* coins = dynamic_cast<const IncreaseCoinSkill*>(skill.Get())) return coins->XTimes();
  return 1;
}

}  // namespace tapline
