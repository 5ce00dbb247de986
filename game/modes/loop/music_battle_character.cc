/*
 * Gives a fighter its random starting values and registers its fields with the engine by name.
 */
#include "game/modes/loop/music_battle_character.h"

#include "engine/core/random.h"

namespace tapline {

void MusicBattleCharacter::Describe(engine::TypeBuilder<MusicBattleCharacter>& type) {
  type.Field("maxHp", &MusicBattleCharacter::maxHp)
      .Field("hp", &MusicBattleCharacter::hp)
      .Field("attack", &MusicBattleCharacter::attack)
      .Field("defense", &MusicBattleCharacter::defense)
      .Field("speed", &MusicBattleCharacter::speed);
}

void MusicBattleCharacter::RandomParam() {
  // One roll fills both fields: a roll of 7 starts the fighter at 7 of 7.
  maxHp = hp = engine::Random::Range(5, 10);
  attack = engine::Random::Range(5, 10);
  defense = engine::Random::Range(1, 5);
  speed = engine::Random::Range(1, 3);
}

}  // namespace tapline
