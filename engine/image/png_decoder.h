#pragma once

#include <cstdint>
#include <span>

#include "engine/core/result.h"
#include "engine/image/image.h"

namespace engine {

// Decodes PNG bytes to RGBA with libpng itself, as the picture library would (16-bit channels cut to 8,
// palettes, grey and transparent entries expanded, no gamma change). The fonts' library already maps
// libpng, so a start that reads PNGs maps nothing for it. `width` and `height` are those of the header the
// caller checked against its caps and the size of `out`'s picture; a file whose header says otherwise is an
// error, and `out` then holds what was read before it. A part of a picture that is not interlaced is read
// a row at a time through one row of the whole; an interlaced one is decoded whole first.
Status DecodePngInto(std::span<const uint8_t> bytes, const PixelWindow& out);

}  // namespace engine
