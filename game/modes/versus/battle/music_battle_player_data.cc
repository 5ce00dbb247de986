/*
 * Ties a battle side to the controller's roster list and makes sure each character in it has
 * fighter values before the battle uses them.
 */
#include "game/modes/versus/battle/music_battle_player_data.h"

#include "engine/core/game_object.h"
#include "game/modes/loop/loop_character.h"

namespace tapline {

// Only the list's address is kept, so the list must outlive this object.
MusicBattlePlayerData::MusicBattlePlayerData(const std::vector<engine::Ref<LoopCharacter>>& characters,
                                             int available)
    : listCharacters(&characters), numCharacterAvailable(available) {
  for (const engine::Ref<LoopCharacter>& character : characters) {
    LoopCharacter* held = character.Get();
    if (!held || held->musicBattleCharacter.Get()) continue;
    held->musicBattleCharacter = held->GetGameObject()->AddComponent<MusicBattleCharacter>();
    held->musicBattleCharacter->RandomParam();
  }
}

const std::vector<engine::Ref<LoopCharacter>>& MusicBattlePlayerData::Characters() const {
  // A default-built side has no list; the shared empty one lets callers loop without a null check.
  static const std::vector<engine::Ref<LoopCharacter>> kNone;
  return listCharacters ? *listCharacters : kNone;
}

}  // namespace tapline
