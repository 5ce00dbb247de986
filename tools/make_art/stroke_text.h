#pragma once

// Text in make_art's stroke alphabet (make_art.cc), for drawings kept in other files.

#include <cairo.h>

#include <string>

#include "tools/make_art/art_kit.h"

namespace tapline {

// `text` centred on (cx, cy) with letters 6 × `unit` high; `styled` adds the shadow, ink outline, shading
// and gleam of the HUD words, else one flat stroke.
void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, double unit, Rgb color,
              bool styled);
// The same text's strokes as the current path, for drawings that stroke it their own way.
void TextPath(cairo_t* cr, const std::string& text, double cx, double cy, double unit);

}  // namespace tapline
