#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/rect.h"

namespace engine::testing {

// What a player would see wrong with the labels shown under `root` (hidden ones, empty ones and those a
// mask clips away left out): a word, or an unwrapped line, wider than its label's box (it breaks mid-word
// or runs out), more lines than the box's height holds (the last ones are cut), each at a best fit's least
// size, letters cut at the box's top or bottom (CutLabels), and two labels whose text overlaps on screen.
// One line per problem, naming the labels and their texts; empty when the labels read cleanly.
std::vector<std::string> LabelProblems(GameObject& root);

// The same labels whose letters reach past the top or bottom of their box, where the drawing cuts them
// (a field's typed text left out), one line each.
std::vector<std::string> CutLabels(GameObject& root);

// The same labels, each named with its text, and where on screen its text is set (pixels, y up): for
// checks of labels against what is drawn beside them.
std::vector<std::pair<std::string, Rect>> LabelInk(GameObject& root);

// The text without its rich-text tags.
std::string PlainText(const std::string& text);

}  // namespace engine::testing
