#pragma once

#include <string_view>

namespace tapline::server {

// True when `bytes` are one whole baseline or progressive JPEG that decodes without a warning (a cut,
// corrupt or padded picture is none) and is at most kMaxJpegSide pixels a side. Decoded a row at a time,
// so a picture costs its width, not its area, in memory.
constexpr int kMaxJpegSide = 2048;
bool IsWholeJpeg(std::string_view bytes);

}  // namespace tapline::server
