#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"

namespace tapline {

// The instrument root keys, one per lane, a character test character plays one song with.
struct SongInstOffsets {
  std::string songId;
  std::vector<int> offsets;

  static void Describe(engine::RecordBuilder<SongInstOffsets>& record) {
    record.Field("songId", &SongInstOffsets::songId).Field("offsets", &SongInstOffsets::offsets);
  }
};

// One character of the character test: its voice clips per lane, their root keys (per song, else the common
// ones) and its songs in display order.
struct CharacterData {
  std::string characterID;
  engine::Ref<engine::Sprite> characterIcon;
  std::vector<engine::Ref<engine::AudioClip>> voices;
  std::vector<int> commonInstOffsets;
  std::vector<SongInstOffsets> instOffsets;
  std::vector<std::string> songIds;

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
