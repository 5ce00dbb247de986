/*
 * Finds the rewrite rule and the note template that apply to a note's id, tag and side. Rules are
 * sought first in the run-time list and then in the asset's own list, while templates have a list
 * of their own. AddRuntimeRules fills the run-time list from another asset, so the added rules win
 * over the built-in ones.
 */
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

// listRuntime is not described, so run-time rules do not come from the asset's data.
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

NoteMappingItemRef NoteMappingData::FindMappingItem(int id, const std::string& tag, bool side) const {
  // A reference whose rule is gone tests false and is passed over, so it cannot hide a later
  // match.
  for (const NoteMappingItemRef& rule : listRuntime)
    if (rule && rule->Selects(id, tag, side)) return rule;
  // The result names a place in the list, not a copy, so removing or inserting an earlier entry
  // makes it point at a different rule.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Selects(id, tag, side)) return NoteMappingItemRef(*this, i);
  return {};
}

const NoteMappingPrefab* NoteMappingData::FindNotePrefabEntry(int id, const std::string& tag,
                                                              bool side) const {
  // The first match wins. If an entry with id -2 stands before one with id 5 and the same tag and
  // side, a note of id 5 gets the -2 entry, so specific entries belong first.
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
  // The dead-reference test must come first, as the comparison dereferences the rule. Side codes
  // are compared as numbers, not by coverage: an old rule with code 2 survives an added one with
  // code 0 and, standing earlier, still wins for the player's notes.
  std::erase_if(listRuntime, [&](const NoteMappingItemRef& rule) {
    return !rule || std::any_of(source.list.begin(), source.list.end(), [&](const NoteMappingItem& added) {
      return rule->id == added.id && rule->tag == added.tag && rule->noteType == added.noteType;
    });
  });
  for (size_t i = 0; i < source.list.size(); ++i) listRuntime.emplace_back(source, i);
}

}  // namespace tapline
