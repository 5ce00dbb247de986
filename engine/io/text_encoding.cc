/*
 * Picks a conversion by the leading byte-order mark and returns an owned string. The mark is cut
 * off before UTF-16 units are paired up, so unit 0 is the first character.
 */
#include "engine/io/text_encoding.h"

#include "engine/text/utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::string DecodeUtf16(std::span<const uint8_t> bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  const size_t units = bytes.size() / 2;
  auto unitAt = [&](size_t i) -> char16_t {
    const uint8_t a = bytes[2 * i], b = bytes[2 * i + 1];
    return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  for (size_t i = 0; i < units; ++i) {
    const char16_t unit = unitAt(i);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
      const char16_t low = unitAt(i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Each half carries 10 bits above 0x10000: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
        // = U+1F600.
        Utf8::Append(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
        ++i;
        continue;
      }
    }
    // An unpaired high surrogate uses up only itself; the unit after it is decoded on its own in
    // the next round.
    Utf8::Append(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : char32_t(unit));
  }
  if (bytes.size() % 2 != 0) Utf8::Append(out, kReplacement);
  return out;
}

}  // namespace

std::string DecodeText(std::span<const uint8_t> bytes) {
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    bytes = bytes.subspan(3);
  } else if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    return DecodeUtf16(bytes.subspan(2), false);
  } else if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
    return DecodeUtf16(bytes.subspan(2), true);
  }
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace engine
