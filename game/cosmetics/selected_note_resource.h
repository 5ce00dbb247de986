#pragma once

#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "game/cosmetics/selected_custom_object_resource.h"

namespace tapline {

class NoteThemeData;

// The note theme the player has in use.
class SelectedNoteResource
    : public SelectedCustomObjectResource<SelectedNoteResource, ListNoteResourceCollection> {
 public:
  static const CustomObjectKind kKind;

  // Nothing for the default theme. A theme without a server address (or one the list does not hold) first
  // yields the built-in theme "notes/<id>" as a LoadedObjectResult holding its NoteThemeData (empty when
  // there is none, or the id would leave the folder); a listed theme's own load follows.
  engine::Routine GetInUseNote();
  // The listed theme of the stored id (ignoring case), else the list's first; null for an empty list.
  std::shared_ptr<const CustomObjectResource> GetCustomNote() const;
  // The theme an item of GetInUseNote delivers; null for any other item.
  static NoteThemeData* ThemeOf(const engine::RoutineItem& item);
};

}  // namespace tapline
