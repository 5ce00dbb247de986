/*
 * Tests text labels by the pixels they draw, the width they report and the data fields they read
 * and write. Pixel checks go from Frame, which steps the world and captures it, to InkOf, which
 * reduces the frame to the bounds and the strongest red and green of what isn't black. That
 * reduction takes in the whole frame, so a test that uses it must draw nothing besides its label.
 */
#include "engine/ui/ui_text.h"

#include <gtest/gtest.h>

#include "engine/data/component_json.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class UiTextTest : public testing::UiTest {
 protected:
  UiText* MakeText(const std::string& text, Vector2 at, Vector2 size) {
    auto* label = MakeRect("label", Root(), at, size)->GetGameObject()->AddComponent<UiText>();
    label->SetText(text);
    label->SetFontSize(40);
    label->SetColor({1, 0, 0, 1});
    return label;
  }

  // The columns of the frame where something was drawn, and the strongest colour seen.
  struct Ink {
    // The bounds start inside out so that the first drawn pixel sets them all. With nothing drawn,
    // right stays -1 and Width is meaningless, so check right first.
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
    int reddest = 0, greenest = 0;
    int Width() const { return right - left + 1; }
  };
  Ink InkOf(const Image& frame) {
    Ink ink;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) {
        const uint8_t* p = frame.At(x, frame.height - 1 - y);
        if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.bottom = std::min(ink.bottom, y);
        ink.top = std::max(ink.top, y);
        ink.reddest = std::max<int>(ink.reddest, p[0]);
        ink.greenest = std::max<int>(ink.greenest, p[1]);
      }
    return ink;
  }
  Image Frame() {
    Step();
    return world_->Service<Renderer>().Capture();
  }
};

TEST_F(UiTextTest, DrawsTintedGlyphsInItsRectAtTheCanvasScale) {
  MakeText("Hello", {20, 300}, {300, 60});
  const Ink plain = InkOf(Frame());
  // Stops here on an empty frame, whose width must not reach the ratio below.
  ASSERT_GT(plain.right, 0) << "nothing drawn";
  EXPECT_GE(plain.left, 20);
  EXPECT_LE(plain.right, 320);
  EXPECT_GE(plain.bottom, 300);
  EXPECT_LE(plain.top, 360);
  EXPECT_GT(plain.reddest, 200);  // white glyphs, tinted by the colour
  EXPECT_EQ(plain.greenest, 0);

  // Twice the canvas scale sets the text at twice the pixel size, not a blurred stretch.
  auto* scaler = canvas_->GetGameObject()->AddComponent<CanvasScaler>();
  // The rect now starts at x 40 and runs past the screen's 400, so the ratio holds just as long as
  // the bigger word still fits.
  scaler->SetScaleFactor(2);
  const Ink scaled = InkOf(Frame());
  EXPECT_NEAR(static_cast<float>(scaled.Width()) / plain.Width(), 2.0f, 0.15f);
  EXPECT_GE(scaled.left, 40);
}

TEST_F(UiTextTest, PreferredWidthSizesAMarquee) {
  // Both rects are 10 wide, far less than the text, so the widths compared can't come from the
  // rect.
  UiText* shortText = MakeText("WWW", {0, 0}, {10, 60});
  UiText* longText = MakeText("WWWWWW", {0, 100}, {10, 60});
  EXPECT_GT(shortText->PreferredWidth(), 0);
  EXPECT_NEAR(longText->PreferredWidth(), 2 * shortText->PreferredWidth(),
              0.1f * shortText->PreferredWidth());
  longText->GetGameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(FitMode::PreferredSize);
  // The fitter's width is applied by this layout pass, so it has to come before the width is read.
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(longText->GetRectTransform()->Width(), longText->PreferredWidth());
}

TEST_F(UiTextTest, DataNamesAlignmentAndLanguage) {
  UiText* text = MakeText("Hi", {0, 0}, {100, 40});
  text->SetLanguage("zh-CN");
  UiText* copy = MakeText("", {0, 100}, {100, 40});
  const struct {
    TextAnchor anchor;
    const char* name;
  } names[] = {
      {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"},
  };
  for (const auto& [anchor, name] : names) {
    text->SetAlignment(anchor);
    const nlohmann::json fields = WriteComponentFields(*text);
    EXPECT_EQ(fields["alignment"], name);
    EXPECT_EQ(fields["language"], "zh-CN");
    // The copy was given no language, so equal styles show that both fields came through the data.
    ASSERT_TRUE(ReadComponentFields(*copy, fields).Ok()) << name;
    EXPECT_EQ(copy->Style(), text->Style()) << name;
  }
  EXPECT_FALSE(ReadComponentFields(*copy, {{"alignment", "Centre"}}).Ok()) << "no such alignment";
  // LowerRight is the last row of the table: the refused read left the alignment as it was.
  EXPECT_EQ(copy->Alignment(), TextAnchor::LowerRight);
}

}  // namespace
}  // namespace engine
