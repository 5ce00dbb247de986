#include "game/chart/note_mapping_data.h"

#include <algorithm>

#include "engine/data/data_assets.h"

namespace tapline {

void NoteMappingPrefab::Describe(engine::RecordBuilder<NoteMappingPrefab>& r) {
  r.Field("id", &NoteMappingPrefab::id)
      .Field("tag", &NoteMappingPrefab::tag)
      .Field("noteType", &NoteMappingPrefab::noteType)
      .Field("isShortNoteOnly", &NoteMappingPrefab::isShortNoteOnly)
      .Field("shortNotePrefab", &NoteMappingPrefab::shortNotePrefab)
      .Field("longNotePrefab", &NoteMappingPrefab::longNotePrefab);
}

engine::GameObject* NoteMappingPrefab::GetPrefab(bool isLong) const {
  return isLong && !isShortNoteOnly ? longNotePrefab.Get() : shortNotePrefab.Get();
}

void NoteMappingData::Describe(engine::RecordBuilder<NoteMappingData>& r) {
  r.Field("list", &NoteMappingData::list)
      .Field("isConvertDvToOpId4_7", &NoteMappingData::isConvertDvToOpId4_7)
      .Field("isConvertOpToDvId4_7", &NoteMappingData::isConvertOpToDvId4_7)
      .Field("dataOffsetTime", &NoteMappingData::dataOffsetTime)
      .Field("listNotePrefab", &NoteMappingData::listNotePrefab);
}

void NoteMappingData::RegisterType() {
  engine::DataAssets::RegisterType<NoteMappingData>();
}

const NoteMappingItem* NoteMappingData::FindMappingItem(int id, const std::string& tag, bool side) const {
  for (const std::vector<NoteMappingItem>* rules : {&listRuntime, &list})
    for (const NoteMappingItem& rule : *rules)
      if (rule.Selects(id, tag, side)) return &rule;
  return nullptr;
}

const NoteMappingPrefab* NoteMappingData::FindNotePrefabEntry(int id, const std::string& tag,
                                                              bool side) const {
  for (const NoteMappingPrefab& entry : listNotePrefab)
    if ((entry.id == ID_FOR_ALL_NOTE || entry.id == id) && entry.tag == tag &&
        NoteTypeCovers(entry.noteType, side))
      return &entry;
  return nullptr;
}

engine::GameObject* NoteMappingData::GetNotePrefab(int id, const std::string& tag, bool side,
                                                   bool isLong) const {
  const NoteMappingPrefab* entry = FindNotePrefabEntry(id, tag, side);
  return entry ? entry->GetPrefab(isLong) : nullptr;
}

void NoteMappingData::AddRuntimeRules(const NoteMappingData& source) {
  // Copied first: the source may be this asset.
  const std::vector<NoteMappingItem> added = source.list;
  std::erase_if(listRuntime, [&](const NoteMappingItem& rule) {
    return std::any_of(added.begin(), added.end(), [&](const NoteMappingItem& replacement) {
      return rule.id == replacement.id && rule.tag == replacement.tag &&
             rule.noteType == replacement.noteType;
    });
  });
  listRuntime.insert(listRuntime.end(), added.begin(), added.end());
}

}  // namespace tapline
