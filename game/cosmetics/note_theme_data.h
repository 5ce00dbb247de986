#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace tapline {

// The root component of a note theme: the templates of its tap area and of its short and long notes.
class NoteThemeData : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tapArea;
  engine::Ref<engine::GameObject> shortNote;
  engine::Ref<engine::GameObject> longNote;

  static void Describe(engine::TypeBuilder<NoteThemeData>& type) {
    type.Field("tapArea", &NoteThemeData::tapArea)
        .Field("shortNote", &NoteThemeData::shortNote)
        .Field("longNote", &NoteThemeData::longNote);
  }
};

}  // namespace tapline
