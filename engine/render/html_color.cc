/*
 * Converts between HTML colour text and Color, passing through the bytes of Color32 both ways. The
 * parser returns nullopt for a missing '#', a wrong length or a non-hex digit, and the RGBA writer
 * extends the RGB one.
 */
#include "engine/render/html_color.h"

#include "engine/render/color32.h"
#include "engine/text/ascii.h"

namespace engine {

namespace {
void AppendByte(std::string& out, uint8_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += kDigits[value >> 4];
  out += kDigits[value & 15];
}
}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  std::string_view hex = text.substr(1);
  const size_t n = hex.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  const bool shortForm = n <= 4;
  const size_t digitsPerChannel = shortForm ? 1 : 2;
  // Three-channel forms never reach the fourth entry in the loop, so alpha stays 255.
  uint8_t channels[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n / digitsPerChannel; ++i) {
    int value = 0;
    for (size_t d = 0; d < digitsPerChannel; ++d) {
      int digit = HexDigitValue(hex[i * digitsPerChannel + d]);
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    // Times 17 repeats a hex digit: 8 gives 136, which is 0x88, and F gives 255.
    channels[i] = static_cast<uint8_t>(shortForm ? value * 17 : value);
  }
  return ToColor(Color32{channels[0], channels[1], channels[2], channels[3]});
}

std::string ToHtmlRgb(Color color) {
  Color32 c = ToColor32(color);
  std::string out;
  for (uint8_t v : {c.r, c.g, c.b}) AppendByte(out, v);
  return out;
}

std::string ToHtmlRgba(Color color) {
  std::string out = ToHtmlRgb(color);
  AppendByte(out, ToColor32(color).a);
  return out;
}

}  // namespace engine
