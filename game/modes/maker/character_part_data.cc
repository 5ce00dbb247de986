/*
 * Finds a catalogue entry by linear scan and returns a pointer into the vector itself, so growing
 * the list can invalidate it.
 */
#include "game/modes/maker/character_part_data.h"

namespace tapline {

CharacterPartData* ListCharacterPartData::Find(const std::string& id) {
  for (CharacterPartData& part : listCharacterPartData)
    if (part.id == id) return &part;
  return nullptr;
}

}  // namespace tapline
