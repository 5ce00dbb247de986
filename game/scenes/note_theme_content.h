#pragma once

namespace tapline {

// The built-in note themes, templates "notes/<id>": a NoteThemeData root whose children are the theme's tap
// area (a TapAreaController whose first group holds the four receptors) and its short and long notes, drawn
// with the skins of tools/make_art: "glow-arrows" with the glowing orbs, "prism-gems" with the gems.
inline constexpr const char* kGlowArrowsTheme = "glow-arrows";
inline constexpr const char* kPrismGemsTheme = "prism-gems";

void RegisterNoteThemeContent();

}  // namespace tapline
