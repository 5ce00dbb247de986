#pragma once

// The story songs' dialogues: a few lines between the stage's three characters before each song of a story
// week, and after the week's last song, in every language of the game.

#include <filesystem>

namespace tapline {

// Writes maps/<song id>Dialogue.json (English) and maps/<song id>Dialogue-<code>.json for every other
// language, for every story song, and maps/<song id>DialogueEnd[-<code>].json for each week's last song;
// false when a file cannot be written.
bool WriteStoryDialogues(const std::filesystem::path& assets);

}  // namespace tapline
