#pragma once

#include <string_view>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/value_type.h"
#include "game/stage/character_data.h"

namespace tapline {

// The characters the character test offers, in display order; built in as "CharacterConfig".
class CharacterConfig : public engine::DataAsset {
 public:
  static constexpr std::string_view kResourcePath = "CharacterConfig";

  std::vector<CharacterData> characterData;

  static void Describe(engine::RecordBuilder<CharacterConfig>& record) {
    record.Field("characterData", &CharacterConfig::characterData);
  }
};

}  // namespace tapline
