#pragma once

#include "engine/core/object.h"

namespace tapline {

class BattleCharacterSlot;

// One resolved attack: who hit whom, for how much, and the target's hit points right after.
struct BattleAction {
  engine::Ref<BattleCharacterSlot> attacker;
  engine::Ref<BattleCharacterSlot> target;
  int damage = 0;
  int targetHp = 0;
};

}  // namespace tapline
