#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/menus/browse/notes/color_picker.h"

namespace tapline {

// The note colour editor filling `area`, its panel hidden until opened: the lanes and the four slots on
// the left, the red, green and blue rows on the right. Its close button calls `closeOperation` of
// `closeTarget` (the picker's own close without one).
ColorPicker* ComposeNoteColorEditor(engine::Transform* area, engine::Object* closeTarget = nullptr,
                                    const std::string& closeOperation = "CloseCustomNoteColorDetail");

void RegisterNoteColorEditorContent();

}  // namespace tapline
