#pragma once

#include <string>

#include "engine/core/routine.h"

namespace tapline {

class NoteThemeData;

// The note theme the player has in use.
class SelectedNoteResource {
 public:
  static constexpr const char* kThemeFolder = "notes/";

  // Nothing for the default theme. Otherwise the built-in theme template "notes/<id>", yielded as a
  // LoadedObjectResult holding the template's root; a LoadFailedResult when no template has that name or
  // the id would leave the folder ("..", "/", "\", a drive letter).
  static engine::Routine GetInUseNote();
  // The theme an item of GetInUseNote delivers; null for any other item.
  static NoteThemeData* ThemeOf(const engine::RoutineItem& item);
};

}  // namespace tapline
