#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace engine {

// Colours written the HTML way: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA", hex digits only (either case).
// A missing alpha is opaque; a short form doubles each digit ("#f80" is "#ff8800").
std::optional<Color> ParseHtmlColor(std::string_view text);

// "RRGGBB" and "RRGGBBAA" in upper case without the '#'; channels are clamped and rounded to bytes.
std::string ToHtmlRgb(Color color);
std::string ToHtmlRgba(Color color);

}  // namespace engine
