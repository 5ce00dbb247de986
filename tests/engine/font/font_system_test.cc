#include "engine/font/font_system.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/font/font_catalog.h"
#include "engine/font/rich_text.h"
#include "engine/text/utf8.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

// The box around every pixel with some alpha, in image coordinates (top row 0); empty when none.
struct Ink {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return right < left; }
  int Width() const { return right - left + 1; }
  float CenterX() const { return (left + right) / 2.0f; }
  float CenterY() const { return (top + bottom) / 2.0f; }
};

Ink InkOf(const Image& image) {
  Ink ink{image.width, image.height, -1, -1};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y)[3] == 0) continue;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
    }
  }
  return ink;
}

class FontSystemTest : public testing::WorldTest {
 protected:
  FontSystem& fonts_ = world_->Service<FontSystem>();

  RenderedText Render(std::string_view text, const TextStyle& style = {}, int width = 0, int height = 0) {
    return fonts_.Render(text, style, width, height);
  }
  // The set text as a picture of its whole size: the texture holds only its inked part.
  Image Pixels(const RenderedText& rendered) {
    EXPECT_TRUE(rendered.texture);
    Image whole(rendered.width, rendered.height);
    if (!rendered.texture) return whole;
    const Image& part = rendered.texture->Pixels();
    EXPECT_LE(rendered.left + part.width, whole.width);
    EXPECT_LE(rendered.top + part.height, whole.height);
    for (int y = 0; y < part.height; ++y)
      std::copy_n(part.At(0, y), part.width * 4, whole.At(rendered.left, rendered.top + y));
    return whole;
  }
  int LineHeight(const TextStyle& style) { return static_cast<int>(fonts_.PreferredSize("X", style).y); }
};

// The sample texts of the game's languages, each with letters its script needs beyond ASCII.
constexpr const char* kLanguageSamples[] = {
    "Deutsch äöüß",   "English",      "Español ñ¿¡",
    "Français çéœ",   "Italiano è",   "日本語 ひらがな カタカナ",
    "한국어",         "Português ãõ", "Русский язык",
    "Tiếng Việt ệẫở", "简体中文",     "繁體中文",
};

TEST_F(FontSystemTest, EveryLanguageRendersWithRealGlyphs) {
  EXPECT_FALSE(fonts_.ChainFiles().empty());
  EXPECT_FALSE(fonts_.CanRender(U'\uE000'));
  const RenderedText box = Render("\uE000");
  ASSERT_GT(box.width, 0);
  const int space = static_cast<int>(fonts_.PreferredSize("a b", {}).x - fonts_.PreferredSize("ab", {}).x);
  for (const char* sample : kLanguageSamples) {
    std::string boxes;
    int spaces = 0;
    for (size_t pos = 0; pos < std::string_view(sample).size();) {
      const Utf8Char c = Utf8::Decode(sample, pos);
      pos += c.length;
      if (c.codePoint == U' ') {
        ++spaces;
        boxes += ' ';
        continue;
      }
      EXPECT_TRUE(fonts_.CanRender(c.codePoint)) << sample << " U+" << std::hex << uint32_t(c.codePoint);
      boxes += "\uE000";
    }
    const RenderedText text = Render(sample);
    ASSERT_TRUE(text.texture) << sample;
    EXPECT_GT(text.width, spaces * space) << sample;
    const RenderedText boxed = Render(boxes);
    EXPECT_TRUE(text.width != boxed.width || Pixels(text).pixels != Pixels(boxed).pixels)
        << sample << " draws as missing-glyph boxes";
    EXPECT_FALSE(InkOf(Pixels(text)).Empty()) << sample;
  }
}

// The known faces are the ones fontconfig chooses: text drawn from them before fontconfig is asked is drawn
// as it would be after.
TEST(FontCatalogTest, TheKnownFacesAreFontconfigsOwnChoices) {
  const std::vector<FontFile>& known = FontCatalog::KnownFaces();
  if (known.empty()) GTEST_SKIP() << "no known face is installed here";
  const FontFile& latin = known.front();
  EXPECT_EQ(FontCatalog::BuiltInChain().front(), latin);
  const auto fontconfigs = [](const char* request) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    std::string path;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
      path = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
  };
  EXPECT_EQ(fontconfigs("sans-serif:lang=en"), latin.path);
  const struct {
    bool bold, italic;
    const char* style;
  } styles[] = {{true, false, ":bold"}, {false, true, ":italic"}, {true, true, ":bold:italic"}};
  for (const auto& s : styles) {
    const std::optional<FontVariant> variant = FontCatalog::KnownVariant(latin, s.bold, s.italic);
    ASSERT_TRUE(variant) << s.style;
    EXPECT_FALSE(variant->synthBold || variant->synthItalic) << s.style;
    EXPECT_EQ(variant->file.path, fontconfigs((latin.family + s.style).c_str())) << s.style;
  }
  EXPECT_EQ(FontCatalog::KnownVariant(latin, false, false)->file, latin);
  EXPECT_FALSE(FontCatalog::KnownVariant(FontFile{"/nowhere/Other.ttf", 0, "Other"}, true, false));
}

// Text the known faces draw asks fontconfig nothing; the first glyph they lack asks it once for the rest of
// the chain, and the texts drawn before and after are those of a chain found whole from the start.
TEST_F(FontSystemTest, FontconfigIsAskedOnlyForWhatTheKnownFacesLack) {
  if (FontCatalog::KnownFaces().empty()) GTEST_SKIP() << "no known face is installed here";
  const struct {
    const char* text;
    TextStyle style;
  } latin[] = {{"Daily Bonus", {.fontSize = 44, .bold = true}},
               {"Login Day: 1", {.fontSize = 30}},
               {"Tiếng Việt, Русский", {.italic = true}},
               {"DAY 7", {.bold = true, .bestFit = true, .minSize = 8, .maxSize = 22}}};
  FontSystem lazy(*world_), whole(*world_);
  EXPECT_TRUE(whole.CanRender(U'\u3042'));  // asks for the whole chain first
  for (const auto& c : latin) {
    SCOPED_TRACE(c.text);
    const RenderedText drawn = lazy.Render(c.text, c.style, 160, 60);
    ASSERT_TRUE(drawn.texture);
    EXPECT_EQ(lazy.FontconfigAsks(), 0u);
    EXPECT_EQ(drawn.texture->Pixels().pixels,
              whole.Render(c.text, c.style, 160, 60).texture->Pixels().pixels);
  }
  const RenderedText japanese = lazy.Render("日本語 Start", {}, 0, 0);
  EXPECT_EQ(lazy.FontconfigAsks(), 1u);
  ASSERT_TRUE(japanese.texture);
  EXPECT_EQ(japanese.texture->Pixels().pixels,
            whole.Render("日本語 Start", {}, 0, 0).texture->Pixels().pixels);
  lazy.Render("한국어", {}, 0, 0);
  EXPECT_EQ(lazy.FontconfigAsks(), 1u) << "the chain is asked for once";
  EXPECT_EQ(lazy.ChainFiles(), whole.ChainFiles());
}

TEST(FontCatalogTest, LanguageTagsNameTheirCjkScript) {
  const struct {
    const char* tag;
    const char* script;
  } cases[] = {
      {"zh-CN", "zh-cn"},
      {"zh", "zh-cn"},
      {"zh-Hans", "zh-cn"},
      {"ZH_hans_SG", "zh-cn"},
      {"zh-Hans-HK", "zh-cn"},
      {"zh-TW", "zh-tw"},
      {"zh-Hant", "zh-tw"},
      {"zh-Hant-HK", "zh-hk"},
      {"zh-MO", "zh-hk"},
      {"ja", "ja"},
      {"ja-JP", "ja"},
      {"ko-KR", "ko"},
      {"en", ""},
      {"vi", ""},
      {"ru-RU", ""},
      {"", ""},
      {"zhx", ""},
      {"-zh", ""},
      {"jav", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FontCatalog::CjkScriptOf(c.tag), c.script) << c.tag;
}

TEST_F(FontSystemTest, LanguageSetsSharedIdeographsInItsOwnScriptsForms) {
  const auto labelOf = [](const char* family) {
    const std::optional<FontFile> file = FontCatalog::FindFamily(family);
    return file ? file->Label() : std::string();
  };
  const struct {
    const char* language;
    const char* family;
  } faces[] = {{"zh-CN", "Noto Sans CJK SC"},
               {"ja", "Noto Sans CJK JP"},
               {"ko", "Noto Sans CJK KR"},
               {"zh-Hant", "Noto Sans CJK TC"}};
  std::vector<std::string> cjkFaces;
  for (const auto& face : faces) cjkFaces.push_back(labelOf(face.family));
  for (const auto& face : faces) {
    const std::string own = labelOf(face.family);
    ASSERT_FALSE(own.empty()) << face.family << " is not installed";
    const std::vector<std::string> chain = fonts_.ChainFiles(face.language);
    const auto first = std::find_first_of(chain.begin(), chain.end(), cjkFaces.begin(), cjkFaces.end());
    ASSERT_NE(first, chain.end()) << face.language;
    EXPECT_EQ(*first, own) << face.language << " tries another CJK face first";
    EXPECT_EQ(chain.front(), fonts_.ChainFiles().front()) << "Latin letters keep the Latin face";
  }
  EXPECT_EQ(fonts_.ChainFiles("en"), fonts_.ChainFiles());

  // 直 and 骨 are drawn differently in Chinese and Japanese: each language's glyphs are those of its own
  // face and not the other's (so the cache tells the languages apart too). Only the ink is compared: a
  // named face also sets the line's baseline.
  const auto pixels = [&](const TextStyle& style) {
    const Image& image = Pixels(Render("直骨", style));
    const Ink ink = InkOf(image);
    std::vector<uint8_t> cropped;
    for (int y = ink.top; y <= ink.bottom; ++y)
      cropped.insert(cropped.end(), image.At(ink.left, y), image.At(ink.right, y) + 4);
    return cropped;
  };
  TextStyle japanese, chinese, jpFace, scFace;
  japanese.language = "ja";
  chinese.language = "zh-CN";
  jpFace.font = "Noto Sans CJK JP";
  scFace.font = "Noto Sans CJK SC";
  EXPECT_EQ(pixels(japanese), pixels(jpFace));
  EXPECT_EQ(pixels(chinese), pixels(scFace));
  EXPECT_NE(pixels(chinese), pixels(japanese));
}

TEST_F(FontSystemTest, BestFitShrinksLongTextIntoTheBox) {
  TextStyle style;
  style.bestFit = true;
  style.minSize = 8;
  style.maxSize = 40;
  const RenderedText shortText = Render("Play", style, 300, 60);
  EXPECT_EQ(shortText.usedFontSize, 40);
  const std::string longText = "A much longer line of text that has to wrap several times to fit in the box";
  const RenderedText longer = Render(longText, style, 300, 60);
  EXPECT_LT(longer.usedFontSize, 40);
  EXPECT_GE(longer.usedFontSize, 8);
  EXPECT_EQ(longer.width, 300);
  EXPECT_EQ(longer.height, 60);

  // The chosen size fits, one size up does not.
  TextStyle fixed;
  fixed.fontSize = longer.usedFontSize;
  EXPECT_LE(fonts_.PreferredSize(longText, fixed, 300).y, 60);
  fixed.fontSize = longer.usedFontSize + 1;
  const Vector2 bigger = fonts_.PreferredSize(longText, fixed, 300);
  EXPECT_TRUE(bigger.y > 60 || bigger.x > 300);

  // Nothing fits: the smallest size, drawn cut off rather than not at all.
  const RenderedText tooLong = Render(longText + longText + longText, style, 60, 12);
  EXPECT_EQ(tooLong.usedFontSize, 8);
  EXPECT_TRUE(tooLong.texture);
}

// A wrapped best fit keeps every word whole where a smaller size allows it: a name whose longest word is
// wider than the box at the largest size takes the size at which that word has a line to itself.
TEST_F(FontSystemTest, BestFitShrinksRatherThanBreakAWord) {
  const std::string name = "Starlight Fair";
  const TextStyle word{.fontSize = 40};
  const int wordAt40 = static_cast<int>(fonts_.PreferredSize("Starlight", word, 0).x);
  const int box = wordAt40 * 3 / 4;  // "Starlight" fits only below about 30
  const TextStyle style{.wrap = true, .bestFit = true, .minSize = 8, .maxSize = 40};
  const RenderedText fitted = Render(name, style, box, 400);
  EXPECT_LT(fitted.usedFontSize, 31);
  const TextStyle atSize{.fontSize = fitted.usedFontSize};
  EXPECT_LE(fonts_.PreferredSize("Starlight", atSize, 0).x, box) << "the word has a line of its own";
  const TextStyle oneUp{.fontSize = fitted.usedFontSize + 1};
  EXPECT_GT(fonts_.PreferredSize("Starlight", oneUp, 0).x, box) << "the largest such size";
  // Where no size keeps it whole, the smallest is drawn, broken.
  EXPECT_EQ(Render("Supercalifragilistic", style, 20, 400).usedFontSize, 8);
}

// A best fit picks the size that trying every size would: the largest at which the text fits its box, the
// smallest allowed when none does. Each size it tries sets the font to it (and loads its glyphs), so a
// line, whose width follows its size, costs a few sizes, not a bisection's six or seven.
TEST_F(FontSystemTest, BestFitFindsTheLargestFittingSizeInFewLayouts) {
  const std::string sentence = "A much longer line of text that has to wrap several times to fit in the box";
  const struct Case {
    std::string text;
    bool wrap;
    int width, height, minSize, maxSize;
    size_t sizesTried;  // at most
  } cases[] = {
      {"Play", true, 300, 60, 8, 40, 1},                                     // fits at the largest size
      {"Best fit over two lines", true, 160, 60, 8, 40, 8},                  // wraps once
      {"Rising Notes", true, 50, 200, 8, 22, 8},                             // a word kept whole
      {sentence, true, 300, 60, 8, 40, 8},                                   // wraps several times
      {sentence, true, 420, 300, 8, 120, 8},                                 // a wide range of sizes
      {sentence, false, 300, 0, 8, 72, 3},                                   // one line, its width bound
      {"Score 1234567", false, 120, 30, 10, 60, 3},                          // one line in a small box
      {"Wide", false, 0, 24, 10, 90, 3},                                     // only the height bounds it
      {sentence + " " + sentence + " " + sentence, true, 60, 12, 8, 40, 2},  // nothing fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 24) + " in " + std::to_string(c.width) + "x" + std::to_string(c.height));
    int expected = c.minSize;
    for (int size = c.minSize; size <= c.maxSize; ++size) {
      const Vector2 laid = fonts_.PreferredSize(c.text, TextStyle{.fontSize = size, .wrap = c.wrap}, c.width);
      // Wrapped, every word keeps to one line.
      bool wordsWhole = true;
      std::istringstream words(c.text);
      for (std::string word; c.wrap && c.width > 0 && words >> word;)
        wordsWhole =
            wordsWhole && fonts_.PreferredSize(word, TextStyle{.fontSize = size, .wrap = false}).x <= c.width;
      if ((c.width <= 0 || laid.x <= c.width) && (c.height <= 0 || laid.y <= c.height) && wordsWhole)
        expected = size;
    }
    FontSystem fresh(*world_);
    const TextStyle style{.wrap = c.wrap, .bestFit = true, .minSize = c.minSize, .maxSize = c.maxSize};
    EXPECT_EQ(fresh.Render(c.text, style, c.width, c.height).usedFontSize, expected);
    // The sizes laid out, the one the chain checks its glyph coverage at, and the size found set again
    // for drawing when a later size was tried.
    EXPECT_LE(fresh.FontSizesSet(), c.sizesTried + 2);
    EXPECT_EQ(fresh.OpenFonts(), 1u) << "one font for every size";
  }
}

// Each style is a font of its own, set to each size in turn; the styles share their file's bytes: a file
// is read once.
TEST_F(FontSystemTest, AFontFileIsReadOnceForEverySizeAndStyle) {
  FontSystem fresh(*world_);
  for (int size = 10; size <= 30; size += 4)
    for (const bool bold : {false, true})
      EXPECT_GT(fresh.Render("Play 42", TextStyle{.fontSize = size, .bold = bold}, 0, 0).usedFontSize, 0);
  EXPECT_EQ(fresh.OpenFonts(), 2u) << "regular and bold, each at six sizes";
  EXPECT_GE(fresh.MappedFontFiles(), 1u);
  EXPECT_LE(fresh.MappedFontFiles(), 2u) << "the regular face and its bold file";
}

TEST_F(FontSystemTest, AlignmentPlacesInkOnItsSide) {
  constexpr int kW = 240, kH = 120;
  const struct Case {
    TextAnchor anchor;
    int column;  // -1 left, 0 centre, 1 right
    int row;     // -1 top, 0 middle, 1 bottom
  } cases[] = {
      {TextAnchor::UpperLeft, -1, -1}, {TextAnchor::UpperCenter, 0, -1}, {TextAnchor::UpperRight, 1, -1},
      {TextAnchor::MiddleLeft, -1, 0}, {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::MiddleRight, 1, 0},
      {TextAnchor::LowerLeft, -1, 1},  {TextAnchor::LowerCenter, 0, 1},  {TextAnchor::LowerRight, 1, 1},
  };
  for (const Case& c : cases) {
    TextStyle style;
    style.alignment = c.anchor;
    const RenderedText text = Render("Hi", style, kW, kH);
    ASSERT_EQ(text.width, kW);
    ASSERT_EQ(text.height, kH);
    const Ink ink = InkOf(Pixels(text));
    ASSERT_FALSE(ink.Empty());
    const int column = ink.left < 8                              ? -1
                       : ink.right > kW - 8                      ? 1
                       : std::abs(ink.CenterX() - kW / 2.0f) < 6 ? 0
                                                                 : 9;
    const int row = ink.bottom < kH / 3                       ? -1
                    : ink.top > kH * 2 / 3 - 10               ? 1
                    : std::abs(ink.CenterY() - kH / 2.0f) < 8 ? 0
                                                              : 9;
    EXPECT_EQ(column, c.column) << "anchor " << static_cast<int>(c.anchor);
    EXPECT_EQ(row, c.row) << "anchor " << static_cast<int>(c.anchor);
  }
  // Each line is aligned on its own.
  TextStyle right;
  right.alignment = TextAnchor::UpperRight;
  const Image& lines = Pixels(Render("a long first line\nend", right, kW, kH));
  Ink second = InkOf(lines);
  EXPECT_GT(second.right, kW - 8);
  const int lineHeight = LineHeight(right);
  Image lower(kW, kH - lineHeight);
  std::copy(lines.pixels.begin() + static_cast<size_t>(lineHeight) * kW * 4, lines.pixels.end(),
            lower.pixels.begin());
  second = InkOf(lower);
  ASSERT_FALSE(second.Empty());
  EXPECT_GT(second.left, kW / 2) << "the short second line sits at the right edge";
}

// Words are measured one by one but a line is set whole, from fractional advances: at every wrap width
// no set line is wider than the box, in any style.
TEST_F(FontSystemTest, NoWrappedLineIsWiderThanItsBox) {
  TextStyle bold;
  bold.bold = true;
  bold.fontSize = 23;
  for (const TextStyle& style : {TextStyle{}, bold}) {
    for (const char* text : {"No ads or network is not available, please try again later",
                             "Tiếng Việt ệẫở and Русский язык side by side", "Supercalifragilistic words"}) {
      for (int width = 30; width <= 420; width += 3) {
        const Vector2 size = fonts_.PreferredSize(text, style, width);
        ASSERT_LE(size.x, width) << text << " at " << width;
      }
    }
  }
}

TEST_F(FontSystemTest, WrapsAtSpacesBetweenCjkAndAtLineBreaks) {
  TextStyle style;
  const int line = LineHeight(style);
  const auto linesOf = [&](std::string_view text, int width, const TextStyle& s) {
    const Vector2 size = fonts_.PreferredSize(text, s, width);
    EXPECT_TRUE(width <= 0 || size.x <= width) << text;
    return static_cast<int>(std::lround(size.y / line));
  };
  EXPECT_EQ(linesOf("one two three four", 0, style), 1);
  const int threeWords = static_cast<int>(fonts_.PreferredSize("one two three", style).x);
  EXPECT_EQ(linesOf("one two three four", threeWords + 2, style), 2);
  EXPECT_EQ(linesOf("one two three four", threeWords - 2, style), 2) << "one two / three four";
  EXPECT_EQ(linesOf("first\nsecond\n\nfourth", 0, style), 4);
  EXPECT_EQ(linesOf("日本語のテキストは空白なしで折り返す", 200, style), 3);
  // A word wider than the box breaks between letters instead of overflowing.
  EXPECT_GE(linesOf("Supercalifragilistic", 100, style), 3);
  // Trailing spaces take no room: the break does not move for them.
  EXPECT_EQ(fonts_.PreferredSize("one two   ", style, 0).x, fonts_.PreferredSize("one two", style, 0).x);

  TextStyle unwrapped;
  unwrapped.wrap = false;
  const Vector2 marquee = fonts_.PreferredSize("one two three four", unwrapped, 130);
  EXPECT_GT(marquee.x, 130);
  EXPECT_EQ(static_cast<int>(marquee.y), line);

  TextStyle spaced;
  spaced.lineSpacing = 2;
  EXPECT_NEAR(fonts_.PreferredSize("a\nb\nc", spaced).y, 5 * line, 3);
}

TEST_F(FontSystemTest, CacheReturnsTheSameTextureForTheSameInput) {
  TextStyle style;
  const RenderedText first = Render("Score 100", style, 200, 40);
  const size_t cached = fonts_.CachedTextures();
  const RenderedText again = Render("Score 100", style, 200, 40);
  EXPECT_EQ(again.texture, first.texture);
  EXPECT_EQ(fonts_.CachedTextures(), cached);
  EXPECT_NE(Render("Score 100", style, 201, 40).texture, first.texture);
  style.bold = true;
  EXPECT_NE(Render("Score 100", style, 200, 40).texture, first.texture);
}

// The renderer frees a text's pixels once it has its copy; a later reader gets the same pixels set again,
// after other texts (in other faces) were set between.
TEST_F(FontSystemTest, FreedTextPixelsAreSetAgainTheSame) {
  const struct {
    const char* text;
    TextStyle style;
    int width, height;
  } cases[] = {
      {"<color=#ff8000>Best</color> fit over two lines",
       {.bestFit = true, .minSize = 8, .maxSize = 40},
       160,
       60},
      {"Outlined 日本語", {.fontSize = 30, .outlineDistance = 2}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const RenderedText rendered = Render(c.text, c.style, c.width, c.height);
    const Image first = Pixels(rendered);
    rendered.texture->ReleaseDecodedPixels();
    EXPECT_FALSE(rendered.texture->IsDecoded());
    Render("Русский язык 한국어", {}, 0, 0);
    EXPECT_EQ(Pixels(rendered).pixels, first.pixels);
  }
}

// A label's box is mostly clear: its texture is cut to the pixels with ink, effects included, and the
// remade pixels are cut the same way. A box of blanks has nothing to draw.
TEST_F(FontSystemTest, TheTextureHoldsOnlyThePartWithInk) {
  TextStyle centred{.fontSize = 20, .alignment = TextAnchor::MiddleCenter, .outlineDistance = 2};
  const RenderedText text = Render("Hi", centred, 300, 120);
  ASSERT_TRUE(text.texture);
  EXPECT_EQ(text.width, 300);
  EXPECT_EQ(text.height, 120);
  const Image& part = text.texture->Pixels();
  EXPECT_LT(part.width * part.height * 10, 300 * 120);
  const Ink ink = InkOf(part);
  EXPECT_EQ(ink.left, 0);
  EXPECT_EQ(ink.top, 0);
  EXPECT_EQ(ink.right, part.width - 1);
  EXPECT_EQ(ink.bottom, part.height - 1);
  const Ink placed = InkOf(Pixels(text));
  EXPECT_NEAR(placed.CenterX(), 150, 3);
  EXPECT_NEAR(placed.CenterY(), 60, 4);
  const Image first = part;
  text.texture->ReleaseDecodedPixels();
  EXPECT_EQ(text.texture->Pixels().pixels, first.pixels);

  const RenderedText blanks = Render("   ", {}, 100, 40);
  EXPECT_FALSE(blanks.texture);
  EXPECT_EQ(blanks.width, 100);
}

TEST_F(FontSystemTest, CacheDropsTheLeastRecentlyUsedButNotWhatTheFrameDraws) {
  const RenderedText kept = Render("kept");
  const RenderedText dropped = Render("dropped");
  for (size_t i = 0; i + 2 < FontSystem::kMaxCachedTextures; ++i) Render(std::to_string(i));
  Render("kept");  // used again: the most recent entry
  Render("one more");
  EXPECT_EQ(fonts_.CachedTextures(), FontSystem::kMaxCachedTextures);
  EXPECT_FALSE(dropped.texture);
  EXPECT_TRUE(kept.texture);

  // Inside a frame nothing that frame rendered is dropped, even past the limit; the next render outside
  // that frame trims back.
  Ref<Texture2D> firstOfFrame;
  const int hook = world_->AddPhaseHook(World::Phase::Render, [&] {
    firstOfFrame = Render("frame text").texture;
    for (size_t i = 0; i < FontSystem::kMaxCachedTextures; ++i) Render("burst " + std::to_string(i));
  });
  Step();
  world_->RemovePhaseHook(hook);
  EXPECT_TRUE(firstOfFrame);
  EXPECT_GT(fonts_.CachedTextures(), FontSystem::kMaxCachedTextures);
  Render("after the frame");
  EXPECT_EQ(fonts_.CachedTextures(), FontSystem::kMaxCachedTextures);
  EXPECT_FALSE(firstOfFrame);
}

// A score that counts up draws a new text every frame: the old values leave the cache once unseen, long
// before it is full, while a text drawn on every frame stays.
TEST_F(FontSystemTest, TextsNoWidgetDrewForAWhileLeaveTheCache) {
  Ref<Texture2D> label, firstScore;
  int score = 0;
  const int hook = world_->AddPhaseHook(World::Phase::Render, [&] {
    label = Render("Score").texture;
    const Ref<Texture2D> current = Render(std::to_string(score), {}, 200, 40).texture;
    if (score++ == 0) firstScore = current;
  });
  Step(FontSystem::kUnseenFrames);
  EXPECT_TRUE(firstScore) << "drawn within the last frames";
  Step(FontSystem::kUnseenFrames * 3);
  world_->RemovePhaseHook(hook);
  EXPECT_FALSE(firstScore);
  EXPECT_TRUE(label);
  EXPECT_LE(fonts_.CachedTextures(), static_cast<size_t>(FontSystem::kUnseenFrames) + 2);
}

TEST_F(FontSystemTest, RichTextColoursAreBakedAndPlainTextIsWhite) {
  const Image& coloured = Pixels(Render("<color=#FF0000>R</color>W"));
  const Ink ink = InkOf(coloured);
  ASSERT_FALSE(ink.Empty());
  bool red = false, white = false;
  for (int y = 0; y < coloured.height; ++y) {
    for (int x = 0; x < coloured.width; ++x) {
      const uint8_t* p = coloured.At(x, y);
      if (p[3] < 128) continue;
      red = red || (p[0] > 240 && p[1] < 20 && p[2] < 20 && x < ink.CenterX());
      white = white || (p[0] > 240 && p[1] > 240 && p[2] > 240 && x > ink.CenterX());
    }
  }
  EXPECT_TRUE(red);
  EXPECT_TRUE(white);

  // Without rich text the tags are letters; escaped markup looks like the same letters.
  TextStyle raw;
  raw.richText = false;
  const std::string markup = "<b>Name</b>";
  EXPECT_GT(Render(markup, raw).width, Render("Name").width);
  EXPECT_EQ(Render(EscapeRichText(markup)).width, Render(markup, raw).width);
}

TEST_F(FontSystemTest, OutlineAndShadowDrawBlackAroundTheGlyphs) {
  const auto blackPixels = [](const Image& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const uint8_t* p = image.At(x, y);
        count += p[3] > 200 && p[0] < 30 && p[1] < 30 && p[2] < 30;
      }
    return count;
  };
  TextStyle plain;
  plain.alignment = TextAnchor::MiddleCenter;
  const Image& bare = Pixels(Render("Ol", plain, 120, 60));
  EXPECT_EQ(blackPixels(bare), 0);

  TextStyle outlined = plain;
  outlined.outlineDistance = 2;
  const Image& outline = Pixels(Render("Ol", outlined, 120, 60));
  EXPECT_GT(blackPixels(outline), 50);
  const Ink bareInk = InkOf(bare), outlineInk = InkOf(outline);
  EXPECT_EQ(outlineInk.left, bareInk.left - 2);
  EXPECT_EQ(outlineInk.right, bareInk.right + 2);

  TextStyle shadowed = plain;
  shadowed.shadowDistance = 3;
  const Image& shadow = Pixels(Render("Ol", shadowed, 120, 60));
  const Ink shadowInk = InkOf(shadow);
  EXPECT_GT(blackPixels(shadow), 50);
  EXPECT_EQ(shadowInk.left, bareInk.left);
  EXPECT_EQ(shadowInk.right, bareInk.right + 3);
  EXPECT_EQ(shadowInk.bottom, bareInk.bottom + 3);
}

TEST_F(FontSystemTest, FontNamesAndAwkwardInput) {
  LogCapture log;
  const int builtIn = Render("Same", {}).width;
  TextStyle arial;
  arial.font = "Arial.ttf";
  EXPECT_EQ(Render("Same", arial).width, builtIn);
  EXPECT_FALSE(log.Contains("not installed", LogLevel::kWarning));

  TextStyle missing;
  missing.font = "NoSuchFont.ttf";
  EXPECT_EQ(Render("Same", missing).width, builtIn);
  EXPECT_TRUE(log.Contains("not installed", LogLevel::kWarning));

  const RenderedText empty = Render("");
  EXPECT_FALSE(empty.texture);
  EXPECT_EQ(empty.width, 0);
  EXPECT_FALSE(Render("<b></b>").texture);
  EXPECT_EQ(fonts_.PreferredSize("", {}), Vector2());

  // Broken UTF-8 and control characters draw as replacement marks or nothing; invisible marks take no room.
  EXPECT_TRUE(Render("ab\xFF\xC3(cd\x01\t").texture);
  EXPECT_EQ(Render("ab\xE2\x80\x8B"
                   "cd")
                .width,
            Render("abcd").width);

  // Style values from data that make no sense still draw.
  TextStyle odd;
  odd.lineSpacing = std::numeric_limits<float>::quiet_NaN();
  odd.outlineDistance = 1e30f;
  odd.shadowDistance = std::numeric_limits<float>::infinity();
  odd.fontSize = -5;
  EXPECT_TRUE(Render("a\nb", odd, 50, 50).texture);
  odd.lineSpacing = 1e30f;
  EXPECT_TRUE(Render("a\nb", odd).texture);

  // Text over the cap is cut, not refused.
  log.Clear();
  TextStyle small;
  small.fontSize = 4;
  EXPECT_TRUE(Render(std::string(kMaxRichTextBytes + 10, 'x'), small, 400, 400).texture);
  EXPECT_TRUE(log.Contains("was cut", LogLevel::kWarning));
  // Unwrapped, it is as wide as a texture can be.
  EXPECT_EQ(Render(std::string(kMaxRichTextBytes, 'x')).width, Texture2D::kMaxSize);
}

}  // namespace
}  // namespace engine
