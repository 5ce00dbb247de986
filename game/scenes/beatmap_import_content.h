#pragma once

namespace tapline {

class FreePlayController;
class CharacterSelect;

// Free play's own-songs row: "Your music" (the player's audio over a catalogue chart, its stage asked on
// the customisation view's stage list, which gets a Next button) and, in debug mode on the desktop,
// "Import beatmap" with its popup.
void ComposeOwnSongsRow(FreePlayController& freePlay, CharacterSelect& stages);
void RegisterBeatmapImportContent();

}  // namespace tapline
