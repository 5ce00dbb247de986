/*
 * Tests whether a rule applies to a note and carries out the rewrite. The mapping asset's lookup
 * calls Selects and hands back a reference, which finds its rule again through owner and index at
 * each use. ApplyTo then changes the note in place.
 */
#include "game/chart/note_mapping_item.h"

#include "game/chart/box_base_data.h"
#include "game/chart/note_mapping_data.h"

namespace tapline {

void NoteMappingItem::Describe(engine::RecordBuilder<NoteMappingItem>& r) {
  r.Field("id", &NoteMappingItem::id)
      .Field("mappingId", &NoteMappingItem::mappingId)
      .Field("tag", &NoteMappingItem::tag)
      .Field("mappingTag", &NoteMappingItem::mappingTag)
      .Field("noteType", &NoteMappingItem::noteType)
      .Field("mappingNoteType", &NoteMappingItem::mappingNoteType);
}

bool NoteTypeCovers(int noteType, bool side) {
  return noteType == 0 || (side && noteType == 2) || (!side && noteType == 1);
}

bool NoteMappingItem::Selects(int noteId, const std::string& noteTag, bool side) const {
  return (id == NoteMappingData::ID_FOR_ALL_NOTE || id == noteId) && tag == noteTag &&
         NoteTypeCovers(noteType, side);
}

NoteMappingItemRef::NoteMappingItemRef(const NoteMappingData& owner, size_t index)
    : owner_(&owner), index_(index) {}

// The pointer leads into the owner's vector, so do not keep it across a change to that list.
const NoteMappingItem* NoteMappingItemRef::Get() const {
  const NoteMappingData* owner = owner_.Get();
  return owner && index_ < owner->list.size() ? &owner->list[index_] : nullptr;
}

BoxBaseData& NoteMappingItemRef::ApplyTo(BoxBaseData& note) const {
  const NoteMappingItem* rule = Get();
  // Without a rule the note stays untouched and is not marked as mapped.
  if (!rule) return note;
  if (rule->mappingId != NoteMappingData::ID_FOR_ALL_NOTE) note.note_id = rule->mappingId;
  note.note_tag = rule->mappingTag;
  // A player's note of id 5 under a rule with mappingId -2 and mappingNoteType 1 keeps id 5 and
  // gets mustHitSection false.
  if (rule->mappingNoteType == -1)
    note.isSkip = true;
  else if (rule->mappingNoteType == 2)
    note.mustHitSection = true;
  else if (rule->mappingNoteType == 1)
    note.mustHitSection = false;
  note.isMapped = true;
  note.mappingItem = *this;
  return note;
}

}  // namespace tapline
