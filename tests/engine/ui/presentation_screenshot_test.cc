#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/font/font_system.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "engine/render/color32.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/utf8.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/test_colors.h"

namespace engine {
namespace {

using testing::kBlack;
using testing::kBlue;
using testing::kGreen;
using testing::kMagenta;
using testing::kRed;
using testing::kWhite;
using testing::kYellow;

// One line of each script the game is played in, with the language the game would tag it with.
struct Sample {
  const char* language;
  const char* text;
};
constexpr Sample kSamples[] = {
    {"en", "Play the song"}, {"vi", "Tiếng Việt"},    {"ja", "日本語のテキスト"},
    {"ko", "한국어 텍스트"}, {"ru", "Русский текст"}, {"zh-CN", "简体中文"},
};
constexpr int kTextLeft = 10;
constexpr int kTextBottom = 20;
constexpr int kTextRowHeight = 55;  // 50 of text box and a 5-pixel gap

// The whole presentation layer in one frame on the 400×800 screen: a camera sees sprites in the top
// quarter (100 pixels a unit, world (0, 0) at pixel (200, 400)); the overlay canvas holds a sliced and a
// filled image in the middle and a text per language at the bottom. The frame goes through a PNG file,
// and the checks read the decoded file.
class PresentationScreenshotTest : public testing::UiTest {
 protected:
  PresentationScreenshotTest() {
    SortingLayers::Define({"Background", "Default", "Foreground"});
    auto* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->SetOrthographicSize(4);
    camera->SetBackgroundColor(Color::Black());
  }
  ~PresentationScreenshotTest() override { SortingLayers::Reset(); }

  Sprite* Solid(Color32 color, int w, int h) {
    return PaintedSprite(w, h, [color](int, int) { return color; });
  }

  // A sprite renderer whose sprite's centre lands on pixel (x, y).
  SpriteRenderer* Place(const char* name, Sprite* sprite, int x, int y, const char* layer = "Default",
                        int order = 0) {
    auto* renderer = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingLayerName(layer);
    renderer->SetSortingOrder(order);
    renderer->GetTransform()->SetPosition({(x - 200) / 100.0f, (y - 400) / 100.0f, 0});
    return renderer;
  }

  Color32 PixelAt(int x, int y) const {
    const uint8_t* p = shot_.At(x, shot_.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
  }
  void ExpectPixel(int x, int y, Color32 expected, const char* what) const {
    EXPECT_TRUE(testing::Near(PixelAt(x, y), expected)) << what << " at (" << x << ", " << y << ")";
  }

  // The columns of the shot between two rows (exclusive) where anything is drawn; right < left when none.
  struct Columns {
    int left = 1 << 30, right = -1;
  };
  Columns InkBetween(int bottom, int top) const {
    Columns ink;
    for (int y = bottom + 1; y < top; ++y)
      for (int x = 0; x < shot_.width; ++x) {
        const Color32 p = PixelAt(x, y);
        if (p.r == 0 && p.g == 0 && p.b == 0) continue;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
    return ink;
  }

  void TakeShot() {
    Step();
    const Image frame = world_->Service<Renderer>().Capture();
    const auto png = EncodePng(frame);
    ASSERT_TRUE(png.Ok()) << png.ErrorMessage();
    const auto path = folder_ / "presentation.png";
    ASSERT_TRUE(Files::WriteAllBytes(path, png.Value(), path.parent_path()).Ok());
    const auto bytes = Files::ReadAllBytes(path);
    ASSERT_TRUE(bytes.Ok());
    auto decoded = DecodeImage(bytes.Value());
    ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
    shot_ = std::move(decoded.Value());
    ASSERT_EQ(shot_.width, kWidth);
    ASSERT_EQ(shot_.height, kHeight);
  }

  testing::TempFolder folder_;
  Image shot_;
};

TEST_F(PresentationScreenshotTest, SpritesWidgetsAndTextsInEveryScript) {
  // Sorting: the later layer wins over a higher order; within a layer the higher order wins over creation.
  Place("Back", Solid(kRed, 100, 100), 80, 700, "Background", 10);     // x 30..130
  Place("Front", Solid(kBlue, 100, 100), 150, 700, "Foreground", -5);  // x 100..200
  Place("High", Solid(kGreen, 100, 100), 280, 700, "Default", 2);      // x 230..330
  Place("Low", Solid(kYellow, 100, 100), 330, 700, "Default", 1);      // x 280..380, made later
  // Tint and alpha: texels times the colour, blended over what is below.
  Place("Tinted", Solid(kWhite, 60, 60), 60, 580)->SetColor({1, 0.5f, 0.25f, 1});
  Place("Glass", Solid(kWhite, 40, 40), 170, 680, "Foreground", 10)->SetColor({1, 0, 0, 0.5f});
  // Flips: quadrants red (lower left), green (lower right), blue (upper left), white (upper right).
  Sprite* quadrants = PaintedSprite(
      60, 60, [](int x, int y) { return y < 30 ? (x < 30 ? kRed : kGreen) : (x < 30 ? kBlue : kWhite); });
  Place("Flipped X", quadrants, 160, 580)->SetFlipX(true);  // x 130..190, y 550..610
  Place("Flipped Y", quadrants, 240, 580)->SetFlipY(true);  // x 210..270
  Place("Upright", quadrants, 320, 580);                    // x 290..350

  // A 30-texel frame: a 10-texel blue border round a green centre, sliced over 160 × 100.
  Sprite* frame = PaintedSprite(
      30, 30, [](int x, int y) { return x < 10 || x >= 20 || y < 10 || y >= 20 ? kBlue : kGreen; });
  frame->SetBorder({10, 10, 10, 10});
  UiImage* sliced = MakeImage("Sliced", Root(), {20, 400}, {160, 100});
  sliced->SetSprite(frame);
  sliced->SetType(ImageType::Sliced);
  // A bar filled to 30 % from the left: x 220..268.
  UiImage* filled = MakeImage("Filled", Root(), {220, 400}, {160, 100}, ToColor(kMagenta));
  filled->SetSprite(Solid(kWhite, 16, 16));
  filled->SetType(ImageType::Filled);
  filled->SetFillMethod(FillMethod::Horizontal);
  filled->SetFillAmount(0.3f);

  std::vector<UiText*> texts;
  for (size_t i = 0; i < std::size(kSamples); ++i) {
    const float bottom = static_cast<float>(kTextBottom + kTextRowHeight * static_cast<int>(i));
    auto* text = MakeRect(kSamples[i].language, Root(), {kTextLeft, bottom}, {380, 50})
                     ->GetGameObject()
                     ->AddComponent<UiText>();
    text->SetText(kSamples[i].text);
    text->SetLanguage(kSamples[i].language);
    text->SetFontSize(28);
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetColor(Color::White());
    texts.push_back(text);
  }

  TakeShot();

  ExpectPixel(60, 700, kRed, "background layer alone");
  ExpectPixel(115, 700, kBlue, "foreground layer over a higher order on the background layer");
  ExpectPixel(305, 700, kGreen, "order 2 over order 1, though made first");
  ExpectPixel(355, 700, kYellow, "order 1 alone");
  ExpectPixel(60, 580, {255, 128, 64, 255}, "tint");
  ExpectPixel(170, 680, {128, 0, 127, 255}, "half-transparent red over blue");
  ExpectPixel(305, 565, kRed, "upright lower left");
  ExpectPixel(335, 595, kWhite, "upright upper right");
  ExpectPixel(145, 565, kGreen, "flipX: lower left shows the lower right");
  ExpectPixel(175, 565, kRed, "flipX: lower right shows the lower left");
  ExpectPixel(225, 565, kBlue, "flipY: lower left shows the upper left");
  ExpectPixel(225, 595, kRed, "flipY: upper left shows the lower left");

  // The corners keep 10 pixels; a stretched sprite would have made the border 53 pixels wide.
  for (auto [x, y] : {std::pair{22, 402}, {29, 491}, {171, 409}, {178, 498}, {25, 450}, {100, 495}})
    ExpectPixel(x, y, kBlue, "sliced border");
  for (auto [x, y] : {std::pair{31, 411}, {35, 450}, {100, 450}, {168, 488}, {100, 485}})
    ExpectPixel(x, y, kGreen, "sliced centre");
  ExpectPixel(222, 450, kMagenta, "filled part");
  ExpectPixel(266, 450, kMagenta, "just before the cut-off");
  ExpectPixel(271, 450, kBlack, "just after the cut-off");
  ExpectPixel(375, 450, kBlack, "unfilled end");

  FontSystem& fonts = world_->Service<FontSystem>();
  ASSERT_FALSE(fonts.CanRender(U'\uE000'));
  const float box = fonts.PreferredSize("\uE000", texts.front()->Style()).x;
  ASSERT_GT(box, 0) << "the missing-glyph box has a width";
  for (size_t i = 0; i < texts.size(); ++i) {
    const Sample& sample = kSamples[i];
    // The same text with every letter a missing-glyph box.
    std::string boxes;
    for (size_t pos = 0; pos < std::string_view(sample.text).size();) {
      const Utf8Char c = Utf8::Decode(sample.text, pos);
      pos += c.length;
      if (c.codePoint == U' ') {
        boxes += ' ';
        continue;
      }
      EXPECT_TRUE(fonts.CanRender(c.codePoint))
          << sample.language << " U+" << std::hex << uint32_t(c.codePoint);
      boxes += "\uE000";
    }
    const TextStyle style = texts[i]->Style();
    const float width = fonts.PreferredSize(sample.text, style).x;
    EXPECT_GT(width, 0) << sample.language;
    EXPECT_NE(width, fonts.PreferredSize(boxes, style).x) << sample.language << " draws missing-glyph boxes";

    const int bottom = kTextBottom + kTextRowHeight * static_cast<int>(i);
    const Columns ink = InkBetween(bottom, bottom + 50);
    ASSERT_LE(ink.left, ink.right) << sample.language << " is not in the shot";
    EXPECT_LE(ink.left, kTextLeft + 6) << sample.language << " starts at the left of its box";
    // Side bearings make the ink a little narrower than the advances.
    const int inkWidth = ink.right - ink.left + 1;
    EXPECT_LE(inkWidth, width + 2) << sample.language;
    EXPECT_GE(inkWidth, width * 0.9f) << sample.language << " is cut short";
  }
}

}  // namespace
}  // namespace engine
