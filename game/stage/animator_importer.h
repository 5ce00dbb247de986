/*
 * Holds the settings of an animation import as one data asset: prefabs, name-matching rules,
 * switches and limits, each with a default where its type needs one. Describe exposes them to the
 * record system, FindMappingKey answers from the ordered rules, and the table at the end gives the
 * animation types their names.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "game/stage/mapping_key.h"

namespace tapline {

// The numbers are written out because 2 is skipped; counted automatically, Note would be 2 and
// SplashSkin 3.
enum class ImportAnimationType : int32_t { Default = 0, Character = 1, Note = 3, SplashSkin = 4 };

// Authored settings for turning sprite-sheet animations into animator controllers; nothing reads it while
// the game runs.
class AnimatorImporter : public engine::DataAsset {
 public:
  engine::Ref<engine::GameObject> gameOverPrefab;
  engine::Ref<engine::GameObject> notePrefab;
  engine::Ref<engine::GameObject> noteLongPrefab;
  engine::Ref<engine::GameObject> tapAreaPrefab;
  engine::Ref<engine::GameObject> splashSkinPrefab;
  std::vector<std::string> characterKeywords = {"left", "right", "up", "down"};
  // Order matters: among rules that match equally well, FindMappingKey returns the earliest.
  std::vector<MappingKey> mappingKeys;
  // A separate list that FindMappingKey does not search.
  std::vector<MappingKey> animatorToCharacterJsonMapping;
  std::string idleStateName = "Idle";
  MappingKey idleXmlFilter;
  bool isKeepOtherAnim = true;
  bool isStripAnim = false;
  int stripAnimStartOffset = 0;
  int stripAnimEndOffset = 0;
  bool isForceImport = true;
  bool isForceGameOver = false;
  bool isUseJsonCutAnim = true;
  ImportAnimationType animationType = ImportAnimationType::Default;
  bool isForceNoteLong = false;
  bool isForceTapArea = false;
  bool isUseImage = false;
  int maxIdensityImage = 120;
  int maxIdensityImageOff = 90;
  bool createAtlas = true;
  int sortLayerForAnimation = 20;

  static void Describe(engine::RecordBuilder<AnimatorImporter>& record);
  // The first of mappingKeys matching all its words, else the first matching its first word, else none.
  const MappingKey* FindMappingKey(const std::string& name) const;
};

}  // namespace tapline

// Stands outside tapline because a specialisation of an engine template cannot be declared inside
// another namespace. A new ImportAnimationType value needs a row here to have a name.
template <>
struct engine::EnumNames<tapline::ImportAnimationType> {
  static constexpr engine::EnumName<tapline::ImportAnimationType> kNames[] = {
      {tapline::ImportAnimationType::Default, "Default"},
      {tapline::ImportAnimationType::Character, "Character"},
      {tapline::ImportAnimationType::Note, "Note"},
      {tapline::ImportAnimationType::SplashSkin, "SplashSkin"}};
};
