/*
 * Feeds raw bytes to DecodeText and compares the UTF-8 it returns, with the byte order mark
 * choosing the decoder and never reaching the output. Malformed UTF-16 does not fail the call:
 * each broken unit becomes U+FFFD, the bytes EF BF BD, and decoding goes on.
 */
#include "engine/io/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct DecodeCase {
  const char* label;
  std::vector<uint8_t> bytes;
  std::string expected;
};

TEST(TextEncodingTest, DecodesByByteOrderMark) {
  // The surrogate pair D83D DE00 decodes as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is F0
  // 9F 98 80 in UTF-8. A high surrogate before 'y' must not swallow the 'y'.
  const DecodeCase cases[] = {
      {"utf-8 without mark passes through", {'h', 0xC3, 0xA9, '\n'}, "h\xC3\xA9\n"},
      {"utf-8 mark is stripped", {0xEF, 0xBB, 0xBF, 'a', 'b'}, "ab"},
      {"mark only", {0xEF, 0xBB, 0xBF}, ""},
      {"empty", {}, ""},
      // "A€😀": a one-unit, a BMP and a surrogate-pair character.
      {"utf-16 le",
       {0xFF, 0xFE, 'A', 0, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE},
       "A\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"utf-16 be",
       {0xFE, 0xFF, 0, 'A', 0x20, 0xAC, 0xD8, 0x3D, 0xDE, 0x00},
       "A\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"utf-16 unpaired high surrogate at the end", {0xFF, 0xFE, 'x', 0, 0x3D, 0xD8}, "x\xEF\xBF\xBD"},
      {"utf-16 high surrogate before a plain unit", {0xFF, 0xFE, 0x3D, 0xD8, 'y', 0}, "\xEF\xBF\xBDy"},
      {"utf-16 lone low surrogate", {0xFF, 0xFE, 0x00, 0xDE}, "\xEF\xBF\xBD"},
      {"utf-16 stray odd byte", {0xFF, 0xFE, 'z', 0, 'q'}, "z\xEF\xBF\xBD"},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(DecodeText(c.bytes), c.expected) << c.label;
  }
}

}  // namespace
}  // namespace engine
