#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"

namespace tapline {

// The instrument base keys (MIDI, one per lane) a character test character plays one song with.
struct CharacterSongData {
  std::string songId;
  std::vector<int> instOffsets;

  static void Describe(engine::RecordBuilder<CharacterSongData>& record) {
    record.Field("songId", &CharacterSongData::songId).Field("instOffsets", &CharacterSongData::instOffsets);
  }
};

// One character of the character test: its voice clips per lane (an empty one is the piano's own), their
// base keys (per song, else the common ones) and its songs in display order.
struct CharacterData {
  std::string characterID;
  engine::Ref<engine::Sprite> characterIcon;
  std::vector<engine::Ref<engine::AudioClip>> voices;
  std::vector<int> commonInstOffsets;
  std::vector<CharacterSongData> instOffsets;
  std::vector<std::string> songIds;

  // The keys of the first per-song entry naming `songId` exactly, else the common keys. Whoever plays them
  // falls back to its own keys unless there are four.
  const std::vector<int>& GetInstOffsets(const std::string& songId) const;

  static void Describe(engine::RecordBuilder<CharacterData>& record) {
    record.Field("characterID", &CharacterData::characterID)
        .Field("characterIcon", &CharacterData::characterIcon)
        .Field("voices", &CharacterData::voices)
        .Field("commonInstOffsets", &CharacterData::commonInstOffsets)
        .Field("instOffsets", &CharacterData::instOffsets)
        .Field("songIds", &CharacterData::songIds);
  }
};

}  // namespace tapline
