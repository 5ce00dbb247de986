// The colour effects of timeline exports as transforms, and their blending.
#include "game/stage/atlas/animate_color_transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tapline {
namespace {

using Transform = AnimateColorTransform;

// Compares floats to within a few units in the last place, as an expected value such as 0.5 * 128
// / 255 may round differently from the computed one. Indexes 0 to 3 are red, green, blue and
// alpha.
void ExpectTransform(const Transform& actual, const Transform& expected) {
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(actual.multiplier[i], expected.multiplier[i]) << "multiplier " << i;
    EXPECT_FLOAT_EQ(actual.offset[i], expected.offset[i]) << "offset " << i;
  }
}

// Fills the mode under its long key only; M keeps its default.
Colour LongColour(std::string mode) {
  Colour c;
  c.mode = std::move(mode);
  return c;
}
// Fills the mode under the short key only. The word is passed through unchanged, so a test can put
// a long word there on purpose.
Colour ShortColour(std::string mode) {
  Colour c;
  c.M = std::move(mode);
  return c;
}

struct EffectRow {
  const char* name;
  Colour colour;
  AtlasKeySet keys;
  Transform expected;
};

TEST(AnimateColorTransformTest, EachEffectConvertsInItsFilesKeySet) {
  Colour advanced = LongColour("Advanced");
  advanced.RedMultiplier = 0.5f, advanced.greenMultiplier = 1, advanced.blueMultiplier = 1,
  advanced.alphaMultiplier = 1;
  // Offsets are signed and count in 255ths: 255 becomes 1 and -255 becomes -1 in the expected row.
  advanced.redOffset = 255, advanced.blueOffset = -255;
  Colour tint = LongColour("Tint");
  // The text reads as 255, 128, 0. At strength 0.5 the multipliers drop to 1 - 0.5 = 0.5 and
  // green's offset is 0.5 * 128 / 255, about 0.251.
  tint.tintColor = "#FF8000", tint.tintMultiplier = 0.5f;
  Colour shortTint = ShortColour("T");
  shortTint.TC = "#FF8000", shortTint.TM = 0.5f;
  Colour darker = ShortColour("CBRT");
  // A negative value only darkens: 1 - 0.25 = 0.75 with no offset. The long key's 0.9 is a decoy
  // that a short-key file must ignore.
  darker.BRT = -0.25f, darker.brightness = 0.9f;
  Colour lighter = LongColour("Brightness");
  // A positive value also lifts the offset: multiplier 1 - 0.25 = 0.75, offset 0.25, so full white
  // stays at 1.
  lighter.brightness = 0.25f, lighter.BRT = -0.9f;
  Colour unchanged = LongColour("Brightness");
  Colour alpha = LongColour("Alpha");
  // The red multiplier is no part of this mode, so the expected red stays 1 and not 5.
  alpha.alphaMultiplier = 0.3f, alpha.RedMultiplier = 5;
  Colour longWordInShortFile = ShortColour("Tint");
  longWordInShortFile.TC = "#FF8000";
  Colour unknown = LongColour("Glow");

  const std::vector<EffectRow> rows = {
      {"advanced", advanced, AtlasKeySet::Long, {{0.5f, 1, 1, 1}, {1, 0, -1, 0}}},
      {"tint", tint, AtlasKeySet::Long, {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f * 128 / 255, 0, 0}}},
      {"tint, short keys", shortTint, AtlasKeySet::Short, {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.2509804f, 0, 0}}},
      {"darker, from BRT", darker, AtlasKeySet::Short, {{0.75f, 0.75f, 0.75f, 1}, {0, 0, 0, 0}}},
      {"lighter, from brightness",
       lighter,
       AtlasKeySet::Long,
       {{0.75f, 0.75f, 0.75f, 1}, {0.25f, 0.25f, 0.25f, 0}}},
      {"brightness 0", unchanged, AtlasKeySet::Long, Transform::Identity()},
      {"alpha", alpha, AtlasKeySet::Long, {{1, 1, 1, 0.3f}, {0, 0, 0, 0}}},
      {"a long word in a short-key file", longWordInShortFile, AtlasKeySet::Short, Transform{}},
      {"an unknown mode", unknown, AtlasKeySet::Long, Transform{}},
      {"no mode", Colour{}, AtlasKeySet::Long, Transform{}},
  };
  for (const EffectRow& row : rows) {
    SCOPED_TRACE(row.name);
    const engine::Result<Transform> result = ColourEffectTransform(row.colour, row.keys);
    ASSERT_TRUE(result.Ok()) << result.ErrorMessage();
    ExpectTransform(*result, row.expected);
  }
}

TEST(AnimateColorTransformTest, AMalformedTintTextFails) {
  // In turn: empty, too few digits, a letter that is no hex digit, a sign in the first pair, and a
  // first pair of blanks only.
  for (const char* text : {"", "#FF80", "#FF80G0", "#-F8000", "#  8000"}) {
    SCOPED_TRACE(text);
    Colour tint = LongColour("Tint");
    tint.tintColor = text;
    const engine::Result<Transform> result = ColourEffectTransform(tint, AtlasKeySet::Long);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.ErrorMessage().find("tint colour"), std::string::npos);
  }
  EXPECT_FALSE(ColourEffectTransform(LongColour("Tint"), AtlasKeySet::Long).Ok()) << "no tint text";
  Colour spaced = LongColour("Tint");
  // The first pair is a blank and F, which reads as 15; at strength 1 the red offset is 15 / 255.
  spaced.tintColor = "# F8000";
  spaced.tintMultiplier = 1;
  const engine::Result<Transform> result = ColourEffectTransform(spaced, AtlasKeySet::Long);
  ASSERT_TRUE(result.Ok()) << "white space around a pair's digits";
  EXPECT_FLOAT_EQ(result->offset[0], 15.0f / 255);
}

TEST(AnimateColorTransformTest, BlendingAppliesOwnFirstThenOuterInEitherOrderForAlphaAndBrightness) {
  Colour alpha = LongColour("Alpha");
  alpha.alphaMultiplier = 0.5f;
  Colour bright = LongColour("Brightness");
  bright.brightness = 0.2f;
  const Transform a = AlphaToAdvanced(alpha, AtlasKeySet::Long);
  const Transform b = BrightnessToAdvanced(bright, AtlasKeySet::Long);
  const Transform expected{{0.8f, 0.8f, 0.8f, 0.5f}, {0.2f, 0.2f, 0.2f, 0}};
  // The inner offset is scaled by the outer multiplier before the outer offset is added. Red gives
  // 0.8 * 0 + 0.2 here and 1 * 0.2 + 0 in the other order, so both agree.
  ExpectTransform(BlendColor(a, b), expected);
  ExpectTransform(BlendColor(b, a), expected);

  Colour advanced = LongColour("Advanced");
  advanced.RedMultiplier = 0.5f, advanced.greenMultiplier = 2, advanced.blueMultiplier = 1,
  advanced.alphaMultiplier = 1, advanced.redOffset = 51;
  const Transform own = Advanced(advanced, AtlasKeySet::Long);
  EXPECT_EQ(BlendColor(own, Transform::Identity()), own) << "the identity outside changes nothing";
  // This pair does depend on the order: the red offset 51 / 255 = 0.2 becomes 0.8 * 0.2 + 0.2 =
  // 0.36, while swapped arguments would give 0.5 * 0.2 + 0.2 = 0.3.
  ExpectTransform(BlendColor(own, b), {{0.4f, 1.6f, 0.8f, 1}, {0.8f * 0.2f + 0.2f, 0.2f, 0.2f, 0}});
}

}  // namespace
}  // namespace tapline
