#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"
#include "game/modes/loop/music_loop_data.h"
#include "game/stage/animation_data.h"

namespace tapline {

// The kind of a maker part; equal to the maker screen's tab numbers.
enum class CharacterPartType { Head = 0, Eyes = 1, Mouth = 2, Body = 3, Accessory = 4, Music = 5 };

// One catalogue entry: a visual part (an object template, or the built-in template "CharacterParts/" + id
// when it has none) or a music part (clips and its dances).
struct CharacterPartData {
  std::string id;
  engine::Ref<engine::Sprite> icon;
  CharacterPartType type = CharacterPartType::Head;
  engine::Ref<engine::GameObject> partTemplate;
  MusicLoopData musicLoopData;
  // Odd loops, and every loop without a second list.
  std::vector<AnimationData> animationDatas;
  // Even loops; an empty list counts as present.
  std::optional<std::vector<AnimationData>> animationDatas2;
  // Attached under the figure's static anchor, which does not dance.
  bool isStaticPosition = false;

  static constexpr const char* kResourceFolder = "CharacterParts/";

  static void Describe(engine::RecordBuilder<CharacterPartData>& r) {
    r.Field("id", &CharacterPartData::id)
        .Field("icon", &CharacterPartData::icon)
        .Field("type", &CharacterPartData::type)
        .Field("partTemplate", &CharacterPartData::partTemplate)
        .Field("musicLoopData", &CharacterPartData::musicLoopData)
        .Field("animationDatas", &CharacterPartData::animationDatas)
        .Field("animationDatas2", &CharacterPartData::animationDatas2)
        .Field("isStaticPosition", &CharacterPartData::isStaticPosition);
  }
};

// One catalogue: the entries of one kind in display order; ids are unique within it.
class ListCharacterPartData : public engine::DataAsset {
 public:
  std::vector<CharacterPartData> listCharacterPartData;

  // The first entry with exactly that id, or null.
  CharacterPartData* Find(const std::string& id);

  static void Describe(engine::RecordBuilder<ListCharacterPartData>& r) {
    r.Field("listCharacterPartData", &ListCharacterPartData::listCharacterPartData);
  }
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::CharacterPartType> {
  static constexpr engine::EnumName<tapline::CharacterPartType> kNames[] = {
      {tapline::CharacterPartType::Head, "Head"},           {tapline::CharacterPartType::Eyes, "Eyes"},
      {tapline::CharacterPartType::Mouth, "Mouth"},         {tapline::CharacterPartType::Body, "Body"},
      {tapline::CharacterPartType::Accessory, "Accessory"}, {tapline::CharacterPartType::Music, "Music"},
  };
};
