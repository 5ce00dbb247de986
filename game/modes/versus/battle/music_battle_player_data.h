#pragma once

#include <vector>

#include "engine/core/object.h"

namespace tapline {

class LoopCharacter;

// One side's roster in a battle: the controller's own roster list (not a copy) and the count it started
// with. Creating it gives every roster character without fighter values a rolled fighter; one that has
// some keeps them, so building a second roster over the same characters rolls nothing again.
struct MusicBattlePlayerData {
  const std::vector<engine::Ref<LoopCharacter>>* listCharacters = nullptr;
  // Only recorded: the controller keeps and lowers its own count.
  int numCharacterAvailable = 0;

  MusicBattlePlayerData() = default;
  MusicBattlePlayerData(const std::vector<engine::Ref<LoopCharacter>>& characters, int available);

  const std::vector<engine::Ref<LoopCharacter>>& Characters() const;
};

}  // namespace tapline
