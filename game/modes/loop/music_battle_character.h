#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// The fighter values a loop character carries into a battle.
class MusicBattleCharacter : public engine::Component {
 public:
  int maxHp = 0;
  int hp = 0;
  int attack = 0;
  int defense = 0;
  // Higher attacks earlier within an attack phase.
  int speed = 0;

  // Rolls full hit points 5-9, attack 5-9, defence 1-4 and speed 1-2, in that order.
  void RandomParam();
  bool IsDead() const { return hp < 1; }

  static void Describe(engine::TypeBuilder<MusicBattleCharacter>& type);
};

}  // namespace tapline
