#pragma once

#include "engine/font/text_layout.h"
#include "engine/font/text_style.h"
#include "engine/image/image.h"

namespace engine {

// Draws a layout into a width × height picture (straight alpha, top row first): each line aligned in the
// box as the style says, runs in their colours, under them the outline and then the shadow in black.
// What falls outside the picture is cut off. `pool` is the one the layout was made with.
Image RasterizeText(const TextLayout& layout, const TextStyle& style, int width, int height, FontPool& pool);

// The part of a set text's picture that has ink, and where it sits in the picture (from its upper left):
// most of a label's box is clear, so the part is what is kept. No pixels when nothing has ink.
struct InkedPart {
  Image image;
  int left = 0, top = 0;
};
InkedPart CutToInk(const Image& picture);

}  // namespace engine
