#pragma once

#include "engine/core/transform.h"
#include "game/menus/browse/notes/color_picker.h"

namespace tapline {

// The note colour editor over `screen` (hidden until opened) and the button at the screen's top right
// that opens it for the note theme in use.
ColorPicker* ComposeNoteColorEditor(engine::Transform* screen);

void RegisterNoteColorEditorContent();

}  // namespace tapline
