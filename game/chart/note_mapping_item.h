#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/value_type.h"

namespace tapline {

class BoxBaseData;
class NoteMappingData;

// One rewrite rule of a stage's note mapping: it selects notes by id, tag and side and gives them a new
// id, tag or side, or skips them.
struct NoteMappingItem {
  // NoteMappingData::ID_FOR_ALL_NOTE selects every id, and as mappingId keeps the note's id.
  int id = 0;
  int mappingId = 0;
  // Compared exactly; empty selects plain notes.
  std::string tag;
  // Always written, so an empty one makes the note plain.
  std::string mappingTag;
  // 0 both sides, 1 the opponent's, 2 the player's; anything else selects nothing.
  int noteType = 0;
  // -1 skips the note, 1 moves it to the opponent's side, 2 to the player's; anything else keeps the side.
  int mappingNoteType = 0;

  static void Describe(engine::RecordBuilder<NoteMappingItem>& r);

  // Whether a note of this id, tag and side (true for the player's) is one the rule selects.
  bool Selects(int noteId, const std::string& noteTag, bool side) const;
};

// A rule held by reference to the asset whose list holds it, so every holder (the run-time rules of a
// stage, the notes it rewrote) sees the one rule. It reads as none once that asset is gone or no longer
// holds that place.
class NoteMappingItemRef {
 public:
  NoteMappingItemRef() = default;
  NoteMappingItemRef(const NoteMappingData& owner, size_t index);

  const NoteMappingItem* Get() const;
  const NoteMappingItem* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const NoteMappingItemRef&, const NoteMappingItemRef&) = default;

  // Rewrites the note by the rule and records the rule on it; a skip once set is never cleared.
  BoxBaseData& ApplyTo(BoxBaseData& note) const;

 private:
  engine::Ref<NoteMappingData> owner_;
  size_t index_ = 0;
};

// Whether a side code (0 both, 1 opponent, 2 player) covers the side (true for the player's).
bool NoteTypeCovers(int noteType, bool side);

}  // namespace tapline
