#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/menus/browse/notes/color_picker.h"

namespace tapline {

// Opens the note colour editor for the note theme in use. The button shows only while a theme other than
// the default is in use, as play tints no other.
class NoteColorEditorOpener : public engine::Component {
 public:
  engine::Ref<ColorPicker> colorPicker;
  engine::Ref<engine::GameObject> button;

  static void Describe(engine::TypeBuilder<NoteColorEditorOpener>& type);

  void OnEnable() override;
  void OpenEditor();

 private:
  engine::Routine OpenEditorCor();
};

}  // namespace tapline
