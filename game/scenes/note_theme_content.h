#pragma once

namespace tapline {

// The built-in note themes are data documents, the format downloaded themes come in: "notes/<id>.json"
// under the assets, written by tools/make_art and registered as the templates "notes/<id>". Each is a
// NoteThemeData root whose children are the theme's tap area (a TapAreaController whose first group holds
// the four receptors, each lit by its own frames) and its short and long notes: "glow-arrows" wears the
// glowing orbs, "prism-gems" the gems. The default skin "default-note" is composed from the game's own tap
// area and notes, for its preview (play takes the stage's). Call once at start-up.
inline constexpr const char* kGlowArrowsTheme = "glow-arrows";
inline constexpr const char* kPrismGemsTheme = "prism-gems";
inline constexpr const char* kDefaultNoteTheme = "default-note";

void RegisterNoteThemeContent();

}  // namespace tapline
