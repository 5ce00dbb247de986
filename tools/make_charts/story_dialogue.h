#pragma once

// The story songs' opening dialogues: a few lines between the stage's three characters before each song of a
// story week, in every language of the game.

#include <filesystem>

namespace tapline {

// Writes maps/<song id>Dialogue.json (English) and maps/<song id>Dialogue-<code>.json for every other
// language, for every story song; false when a file cannot be written.
bool WriteStoryDialogues(const std::filesystem::path& assets);

}  // namespace tapline
