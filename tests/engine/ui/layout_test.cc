/*
 * Checks the sizes and positions that layout groups, size fitters and sprites give to rectangles.
 * Tests build a small hierarchy, run the layout through Canvas::ForceUpdateCanvases() or a frame's
 * Step(), and compare the results with sums worked out by hand. Coordinates start at the bottom
 * left of a view 400 wide and 800 high, so a vertical list runs from high y to low y.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class UiLayoutTest : public testing::UiTest {
 protected:
  // A negative preferredHeight adds no LayoutElement, so callers that fetch one from the child
  // must pass a height.
  RectTransform* Child(const std::string& name, Transform* parent, float preferredHeight = -1) {
    auto* rect = CreateUiObject(name, parent)->GetComponent<RectTransform>();
    if (preferredHeight >= 0)
      rect->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(preferredHeight);
    return rect;
  }
  static void ExpectSpan(RectTransform* rect, float left, float bottom, float right, float top) {
    // Corner 0 is the bottom left and corner 2 the top right, which together fix the whole span.
    const auto c = rect->GetWorldCorners();
    EXPECT_NEAR(c[0].x, left, 1e-3f) << rect->ObjectName();
    EXPECT_NEAR(c[0].y, bottom, 1e-3f) << rect->ObjectName();
    EXPECT_NEAR(c[2].x, right, 1e-3f) << rect->ObjectName();
    EXPECT_NEAR(c[2].y, top, 1e-3f) << rect->ObjectName();
  }
};

TEST_F(UiLayoutTest, VerticalListFitsItsContent) {
  auto* content = CreateUiObject("content", Root())->GetComponent<RectTransform>();
  // Stretched across the parent and pinned to its top edge with the pivot there too, the content
  // keeps its top at 800 and grows downwards.
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 10});
  auto* group = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom: children span x from 10 to 400 - 20 = 380, and the
  // first starts at y 800 - 30 = 770.
  group->SetPadding({10, 20, 30, 40});
  group->SetSpacing(5);
  group->SetChildForceExpandHeight(false);
  content->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);

  RectTransform* a = Child("a", content->GetTransform(), 50);
  Child("hidden", content->GetTransform(), 500)->GetGameObject()->SetActive(false);
  RectTransform* b = Child("b", content->GetTransform(), 60);
  Child("ignored", content->GetTransform(), 500)->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  RectTransform* c = Child("c", content->GetTransform(), 70);
  Canvas::ForceUpdateCanvases();

  // The inactive and the ignored child add neither height nor spacing, which leaves 260. Going
  // down, a ends at 770 - 50 = 720, b starts 5 lower at 715 and ends at 655, and c runs from 650
  // to 580.
  EXPECT_FLOAT_EQ(content->Height(), 30 + 50 + 5 + 60 + 5 + 70 + 40);
  ExpectSpan(a, 10, 720, 380, 770);
  ExpectSpan(b, 10, 655, 380, 715);
  ExpectSpan(c, 10, 580, 380, 650);

  // A later change is picked up by the frame's layout.
  b->GetComponent<LayoutElement>()->SetPreferredHeight(10);
  // With b 50 shorter, the content shrinks from 260 to 210 and c moves up by 50.
  Step();
  EXPECT_FLOAT_EQ(content->Height(), 210);
  ExpectSpan(c, 10, 630, 380, 700);
}

TEST_F(UiLayoutTest, RowsShareSpaceByMinPreferredAndFlexibleSizes) {
  struct Case {
    float width;
    float a, b, c;  // expected widths
  };
  // Spacing takes 20 of each width. At 400, the 130 beyond the preferred 270 is split 1:3, giving
  // b 100 + 32.5 and c 50 + 97.5. At 200, the 130 beyond the minimum 70 covers 130/200 = 0.65 of
  // the way from minimum to preferred: a gets 50 + 0.65 * 50 = 82.5, b 65 and c 32.5. At 70 only
  // a's minimum is left.
  const Case cases[] = {{400, 100, 132.5f, 147.5f}, {200, 82.5f, 65, 32.5f}, {70, 50, 0, 0}};
  RectTransform* row = MakeRect("row", Root(), {0, 0}, {400, 50});
  auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10);
  group->SetChildForceExpandWidth(false);
  auto element = [&](const char* name, float min, float preferred, float flexible) {
    auto* e = Child(name, row->GetTransform())->GetGameObject()->AddComponent<LayoutElement>();
    e->SetMinWidth(min);
    e->SetPreferredWidth(preferred);
    e->SetFlexibleWidth(flexible);
    return e->GetComponent<RectTransform>();
  };
  RectTransform* a = element("a", 50, 100, 0);
  // A minimum of -1 leaves the value unset, and it counts as 0 in the group's minimum: 50 + 0 + 0
  // + 20 = 70.
  RectTransform* b = element("b", -1, 100, 1);
  RectTransform* c = element("c", -1, 50, 3);
  EXPECT_FLOAT_EQ(group->PreferredSize(RectAxis::Horizontal), 270);
  EXPECT_FLOAT_EQ(group->MinSize(RectAxis::Horizontal), 70);
  EXPECT_FLOAT_EQ(group->FlexibleSize(RectAxis::Horizontal), 4);

  for (const Case& k : cases) {
    row->SetSizeDelta({k.width, 50});
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(a->Width(), k.a) << k.width;
    EXPECT_FLOAT_EQ(b->Width(), k.b) << k.width;
    EXPECT_FLOAT_EQ(c->Width(), k.c) << k.width;
    ExpectSpan(c, k.a + k.b + 20, 0, k.a + k.b + k.c + 20, 50);
  }
}

TEST_F(UiLayoutTest, UncontrolledChildrenKeepTheirSizeAndAlign) {
  RectTransform* box = MakeRect("box", Root(), {0, 0}, {400, 300});
  auto* group = box->GetGameObject()->AddComponent<VerticalLayoutGroup>();
  group->SetChildControlWidth(false);
  group->SetChildControlHeight(false);
  group->SetChildForceExpandWidth(false);
  group->SetChildForceExpandHeight(false);
  group->SetChildAlignment(TextAnchor::MiddleCenter);
  RectTransform* small = Child("small", box->GetTransform());
  small->SetSizeDelta({100, 40});
  RectTransform* wide = Child("wide", box->GetTransform());
  wide->SetSizeDelta({200, 60});
  Canvas::ForceUpdateCanvases();
  // The children are 40 + 60 = 100 high together, so centring leaves 100 above and below them in
  // the box of 300. The first child takes the upper part, y 160 to 200, and each is centred across
  // the width by itself.
  ExpectSpan(small, 150, 160, 250, 200);
  ExpectSpan(wide, 100, 100, 300, 160);
}

TEST_F(UiLayoutTest, ImagesSizeFromTheirSprites) {
  auto texture = std::make_unique<Texture2D>(64, 32);
  auto sprite = Sprite::Create(texture.get());
  UiImage* icon = MakeImage("icon", Root(), {0, 0}, {200, 10});
  icon->SetSprite(sprite.get());
  // The width is kept and the height follows the sprite's shape: 200 * 32 / 64 = 100.
  icon->FitHeightToSprite();
  EXPECT_FLOAT_EQ(icon->GetRectTransform()->Width(), 200);
  EXPECT_FLOAT_EQ(icon->GetRectTransform()->Height(), 100);

  // Native size follows the scaler's reference pixels per unit over the sprite's own.
  auto* scaler = canvas_->GetGameObject()->AddComponent<CanvasScaler>();
  // Doubling the sprite's 100 pixels per unit doubles the native size, from 64 by 32 to 128 by 64.
  scaler->SetReferencePixelsPerUnit(200);
  icon->SetNativeSize();
  EXPECT_EQ(icon->GetRectTransform()->SizeDelta(), Vector2(128, 64));
  auto* fitter = icon->GetGameObject()->AddComponent<ContentSizeFitter>();
  // Only the horizontal axis is fitted, so the height of 10 set next stays as it is.
  fitter->SetHorizontalFit(FitMode::PreferredSize);
  icon->GetRectTransform()->SetSizeDelta({10, 10});
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(icon->GetRectTransform()->SizeDelta(), Vector2(128, 10));

  icon->SetSprite(nullptr);
  icon->FitHeightToSprite();  // nothing to fit to
  EXPECT_EQ(icon->GetRectTransform()->SizeDelta().y, 10);
}

}  // namespace
}  // namespace engine
