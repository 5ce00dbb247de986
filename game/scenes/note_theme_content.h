#pragma once

namespace tapline {

// The built-in note themes, templates "notes/<id>": a NoteThemeData root whose children are the theme's tap
// area (a TapAreaController whose first group holds the four receptors) and its short and long notes. Their
// drawings are painted in code in the lane colours.
inline constexpr const char* kGlowArrowsTheme = "glow-arrows";
inline constexpr const char* kPrismGemsTheme = "prism-gems";

void RegisterNoteThemeContent();

}  // namespace tapline
