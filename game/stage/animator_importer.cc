/*
 * Registers the import settings by field name and picks the mapping rule for a name. The lookup
 * reads mappingKeys alone and changes nothing.
 */
#include "game/stage/animator_importer.h"

namespace tapline {

// The strings are the names the record's fields go by, so renaming a member does not require a new
// string, while a new member needs its own entry here.
void AnimatorImporter::Describe(engine::RecordBuilder<AnimatorImporter>& record) {
  record.Field("gameOverPrefab", &AnimatorImporter::gameOverPrefab)
      .Field("notePrefab", &AnimatorImporter::notePrefab)
      .Field("noteLongPrefab", &AnimatorImporter::noteLongPrefab)
      .Field("tapAreaPrefab", &AnimatorImporter::tapAreaPrefab)
      .Field("splashSkinPrefab", &AnimatorImporter::splashSkinPrefab)
      .Field("characterKeywords", &AnimatorImporter::characterKeywords)
      .Field("mappingKeys", &AnimatorImporter::mappingKeys)
      .Field("animatorToCharacterJsonMapping", &AnimatorImporter::animatorToCharacterJsonMapping)
      .Field("idleStateName", &AnimatorImporter::idleStateName)
      .Field("idleXmlFilter", &AnimatorImporter::idleXmlFilter)
      .Field("isKeepOtherAnim", &AnimatorImporter::isKeepOtherAnim)
      .Field("isStripAnim", &AnimatorImporter::isStripAnim)
      .Field("stripAnimStartOffset", &AnimatorImporter::stripAnimStartOffset)
      .Field("stripAnimEndOffset", &AnimatorImporter::stripAnimEndOffset)
      .Field("isForceImport", &AnimatorImporter::isForceImport)
      .Field("isForceGameOver", &AnimatorImporter::isForceGameOver)
      .Field("isUseJsonCutAnim", &AnimatorImporter::isUseJsonCutAnim)
      .Field("animationType", &AnimatorImporter::animationType)
      .Field("isForceNoteLong", &AnimatorImporter::isForceNoteLong)
      .Field("isForceTapArea", &AnimatorImporter::isForceTapArea)
      .Field("isUseImage", &AnimatorImporter::isUseImage)
      .Field("maxIdensityImage", &AnimatorImporter::maxIdensityImage)
      .Field("maxIdensityImageOff", &AnimatorImporter::maxIdensityImageOff)
      .Field("createAtlas", &AnimatorImporter::createAtlas)
      .Field("sortLayerForAnimation", &AnimatorImporter::sortLayerForAnimation);
}

const MappingKey* AnimatorImporter::FindMappingKey(const std::string& name) const {
  // A full match anywhere in the list beats a first-word match, hence two passes. If rule 0
  // matches by its first word alone and rule 3 by all its words, rule 3 is returned; a single pass
  // testing both would stop at rule 0. Within a pass the earlier rule wins.
  for (const MappingKey& rule : mappingKeys)
    if (rule.MatchesAllKeys(name)) return &rule;
  for (const MappingKey& rule : mappingKeys)
    if (rule.MatchesFirstKey(name)) return &rule;
  // Callers must expect null. A rule that is found points into mappingKeys, so the pointer holds
  // only until that vector changes.
  return nullptr;
}

}  // namespace tapline
