#pragma once

#include "engine/font/text_layout.h"
#include "engine/font/text_style.h"
#include "engine/image/image.h"

namespace engine {

// Draws a layout into a width × height picture (straight alpha, top row first): each line aligned in the
// box as the style says, runs in their colours, under them the outline and then the shadow in black.
// What falls outside the picture is cut off.
Image RasterizeText(const TextLayout& layout, const TextStyle& style, int width, int height);

}  // namespace engine
