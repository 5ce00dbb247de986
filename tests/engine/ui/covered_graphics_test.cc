#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/font/font_system.h"
#include "engine/render/color32.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// A text under a panel: the text is rendered (its picture enters the text cache) only when the panel
// would let any of it show.
class CoveredGraphicsTest : public testing::UiTest {
 protected:
  UiText* MakeText(const std::string& text, Transform* parent) {
    auto* label = MakeRect("label", parent, {20, 300}, {360, 80})->GetGameObject()->AddComponent<UiText>();
    label->SetText(text);
    label->SetFontSize(40);
    label->SetColor(Color::White());
    return label;
  }
  // Steps a drawn frame and tells whether it rendered a text it had not before.
  bool DrawnFrameRendersText() {
    const size_t before = FontSystem::Current().CachedTextures();
    Step();
    return FontSystem::Current().CachedTextures() > before;
  }
  static Color32 PixelAt(const Image& frame, int x, int y) {
    const uint8_t* p = frame.At(x, frame.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
  }
  Image Frame() { return world_->Service<Renderer>().Capture(); }
  bool Inked(int x0, int y0, int x1, int y1) {
    const Image frame = Frame();
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y)
        if (PixelAt(frame, x, y).r > 128) return true;
    return false;
  }
};

struct CoverCase {
  const char* name;
  Vector2 at, size;
  float alpha;       // the panel's own
  float groupAlpha;  // of a canvas group around it
  bool textAbove;    // the text walks after the panel
  bool covers;
};

TEST_F(CoveredGraphicsTest, ATextIsRenderedOnlyWhenNoPlainOpaquePanelCoversTheWholeViewOverIt) {
  const std::vector<CoverCase> cases = {
      {"a black panel over the screen", {0, 0}, {kWidth, kHeight}, 1, 1, false, true},
      {"a larger one", {-50, -50}, {kWidth + 100, kHeight + 100}, 1, 1, false, true},
      {"a see-through one", {0, 0}, {kWidth, kHeight}, 0.5f, 1, false, false},
      {"one in a fading group", {0, 0}, {kWidth, kHeight}, 1, 0.9f, false, false},
      {"one a strip short of the top", {0, 0}, {kWidth, kHeight - 10}, 1, 1, false, false},
      {"one under the text", {0, 0}, {kWidth, kHeight}, 1, 1, true, false},
  };
  int n = 0;
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* scene = CreateUiObject("Case", Root());
    auto* whole = scene->GetComponent<RectTransform>();
    whole->SetAnchorMin({0, 0});
    whole->SetAnchorMax({1, 1});
    whole->SetSizeDelta({0, 0});
    auto addPanel = [&] {
      Transform* group = MakeRect("Group", scene->GetTransform(), {0, 0}, {kWidth, kHeight})->GetTransform();
      group->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(c.groupAlpha);
      MakeImage("Panel", group, c.at, c.size, Color(0, 0, 0, c.alpha));
    };
    const std::string text = "Covered " + std::to_string(++n);  // a text the cache has not seen
    if (c.textAbove) addPanel();
    MakeText(text, scene->GetTransform());
    if (!c.textAbove) addPanel();
    EXPECT_EQ(DrawnFrameRendersText(), !c.covers);
    if (c.covers) {
      EXPECT_EQ(PixelAt(Frame(), 200, 340), Color32(0, 0, 0, 255)) << "only the panel shows";
    }
    DestroyImmediate(scene);
  }
}

TEST_F(CoveredGraphicsTest, AnUncoveredTextIsRenderedTheFrameItsCoverGoesAndShows) {
  MakeText("Waiting under the cover", Root());
  UiImage* cover = MakeImage("Cover", Root(), {0, 0}, {kWidth, kHeight}, Color::Black());
  EXPECT_FALSE(DrawnFrameRendersText());
  EXPECT_FALSE(DrawnFrameRendersText());
  cover->GetGameObject()->SetActive(false);
  EXPECT_TRUE(DrawnFrameRendersText());
  EXPECT_TRUE(Inked(20, 300, 380, 380)) << "the text's glyphs show once the cover has gone";
}

// A text that draws nothing (a faded-out panel's, a clear one, one clipped away or off the view) holds no
// texture; the frame it shows, it is set and its glyphs are there.
TEST_F(CoveredGraphicsTest, AHiddenTextIsRenderedOnlyFromTheFrameItShows) {
  struct HiddenCase {
    const char* name;
    std::function<void(UiText&, GameObject& holder)> hide, show;
  };
  auto groupAlpha = [](float alpha) {
    return [alpha](UiText&, GameObject& holder) { holder.GetComponent<CanvasGroup>()->SetAlpha(alpha); };
  };
  auto textAlpha = [](float alpha) { return [alpha](UiText& text, GameObject&) { text.SetAlpha(alpha); }; };
  auto moveTo = [](Vector2 at) {
    return [at](UiText& text, GameObject&) { text.GetRectTransform()->SetAnchoredPosition(at); };
  };
  auto clip = [](bool on) {
    return [on](UiText&, GameObject& holder) { holder.GetComponent<Mask>()->SetEnabled(on); };
  };
  const std::vector<HiddenCase> cases = {
      {"in a group faded out", groupAlpha(0), groupAlpha(1)},
      {"clear itself", textAlpha(0), textAlpha(1)},
      {"off the view", moveTo({kWidth + 20, 300}), moveTo({20, 300})},
      {"clipped away by a mask", clip(true), clip(false)},
  };
  int n = 0;
  for (const HiddenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The holder masks to a strip at the bottom of the view, away from the text.
    RectTransform* holder = MakeRect("Holder", Root(), {0, 0}, {kWidth, 40});
    holder->GetGameObject()->AddComponent<CanvasGroup>();
    holder->GetGameObject()->AddComponent<UiImage>()->SetColor(Color::Black());
    holder->GetGameObject()->AddComponent<Mask>()->SetEnabled(false);
    UiText* text = MakeText("Hidden " + std::to_string(++n), holder->GetTransform());
    c.hide(*text, *holder->GetGameObject());
    EXPECT_FALSE(DrawnFrameRendersText());
    EXPECT_FALSE(DrawnFrameRendersText());
    c.show(*text, *holder->GetGameObject());
    EXPECT_TRUE(DrawnFrameRendersText());
    EXPECT_TRUE(Inked(20, 300, 380, 380)) << "it shows the frame it is set";
    DestroyImmediate(holder->GetGameObject());
  }
}

}  // namespace
}  // namespace engine
