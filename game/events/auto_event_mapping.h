#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/value_type.h"
#include "game/events/note_event_item.h"

namespace tapline {

// An authoring rule: source items named `eventName` expand into one new item per template, whose mapped
// values take "$1" to "$3" from the source's.
struct AutoEvent {
  std::string eventName;
  std::vector<NoteEventItem> mappingEventItems;

  static void Describe(engine::RecordBuilder<AutoEvent>& record);
  // The rule's items for `source` (its name is not compared here).
  std::vector<NoteEventItemPtr> GetMappingNotes(const NoteEventItem& source) const;
};

// The designers' table of automatic events. Nothing in play uses it; the last expansion stays in the two
// temporary fields for the designer to see.
class AutoEventMapping : public engine::DataAsset {
 public:
  std::vector<AutoEvent> autoEvents;
  NoteEventItemPtr tempNoteEventItem;
  std::vector<NoteEventItemPtr> tempNoteEventItems;
  // Where the supported automatic events are documented.
  std::string link;

  static void Describe(engine::RecordBuilder<AutoEventMapping>& record);
  // Every matching rule's items in rule order; empty (nothing stored) for a null source or no rule.
  std::vector<NoteEventItemPtr> GetMappingNotes(const NoteEventItemPtr& source);
};

}  // namespace tapline
