#pragma once

#include <string>

#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/hud/dialogue/dialog.h"

namespace tapline {

// The tutorial's templates: the hand and the warning marker (world sprites drawn over the notes) and the
// three hint dialogues, each a box above the middle of the screen (clear of the tap line) with the guide's
// portrait and its text per language from "Dialogue/<template>[-<language code>]"; and the first-launch
// tutorial's win and lose dialogues, boxes of the same look with the texts "Dialogue/tutorial-win" and
// "Dialogue/tutorial-lose".
void RegisterTutorialContent();

// The dialogue boxes' canvases draw above the notes and the HUD.
inline constexpr int kDialogueCanvasOrder = 300;

// Dresses the dialogue box on a screen canvas as the guide's box across the canvas between the heights
// `band` (fractions of the screen), with the guide's portrait and its text per language from
// "Dialogue/<textName>[-<language code>]", and hides it. Returns the box, for callers that add buttons.
engine::RectTransform* DressDialogueBox(Dialog& dialog, const std::string& textName, engine::Vector2 band);

}  // namespace tapline
