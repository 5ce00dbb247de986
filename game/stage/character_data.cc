/*
 * Looks up a song's base keys; the result is a reference into the CharacterData itself, valid only
 * while that object and its lists stay unchanged.
 */
#include "game/stage/character_data.h"

#include <algorithm>

namespace tapline {

const std::vector<int>& CharacterData::GetInstOffsets(const std::string& songId) const {
  const auto own = std::find_if(instOffsets.begin(), instOffsets.end(),
                                [&](const CharacterSongData& song) { return song.songId == songId; });
  return own == instOffsets.end() ? commonInstOffsets : own->instOffsets;
}

}  // namespace tapline
