#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "game/chart/note_mapping_item.h"

namespace tapline {

// One note template entry of a stage: the templates that draw notes of an id, tag and side.
struct NoteMappingPrefab {
  // -2 matches every id.
  int id = 0;
  std::string tag;
  // 0 both sides, 1 the opponent's, 2 the player's.
  int noteType = 0;
  bool isShortNoteOnly = false;
  engine::Ref<engine::GameObject> shortNotePrefab;
  engine::Ref<engine::GameObject> longNotePrefab;

  static void Describe(engine::RecordBuilder<NoteMappingPrefab>& r);

  // The long-note template for a long note unless the entry is short-only; the short one otherwise.
  engine::GameObject* GetPrefab(bool isLong) const;
};

// A stage's note mapping: rewrite rules, the switches that move ids 4 to 7 to the other side at load,
// a time offset for its charts and the templates of special notes. Lookups are linear scans in list
// order; the lists are short.
class NoteMappingData : public engine::DataAsset {
 public:
  // As a selecting id it matches every id; as a target id it keeps the note's id.
  static constexpr int ID_FOR_ALL_NOTE = -2;

  std::vector<NoteMappingItem> list;
  bool isConvertDvToOpId4_7 = true;
  bool isConvertOpToDvId4_7 = true;
  // Milliseconds.
  float dataOffsetTime = 0;
  // Rules added during a song, shared with the assets that hold them; searched before `list`. Emptied
  // whenever a stage holding the asset starts.
  std::vector<NoteMappingItemRef> listRuntime;
  std::vector<NoteMappingPrefab> listNotePrefab;

  static void Describe(engine::RecordBuilder<NoteMappingData>& r);
  // Makes the type loadable from data; call at start-up.
  static void RegisterType();

  // The first rule of listRuntime, then of list, that selects the note (side true for the player's);
  // none when no rule does.
  NoteMappingItemRef FindMappingItem(int id, const std::string& tag, bool side) const;
  const NoteMappingPrefab* FindNotePrefabEntry(int id, const std::string& tag, bool side) const;
  engine::GameObject* GetNotePrefab(int id, const std::string& tag, bool side, bool isLong) const;

  // The merge of a stage script's mapping action: drops the run-time rules that a rule of the source's
  // list replaces (same id, tag and side code) and those whose asset is gone, then appends the source's
  // rules in order, by reference. Adding the same source twice leaves each rule once. The caller
  // prepares the running chart again.
  void AddRuntimeRules(const NoteMappingData& source);
};

}  // namespace tapline
