/*
 * Scrolls a long list to one of its rows and checks where the row ends up, measured in the view's
 * own space. One round lets the vertical axis scroll, the other lets neither, and an axis that
 * does not scroll must leave the row where it was.
 */
#include "game/ui/layout/scroll_rect_util.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using ScrollRectUtilTest = engine::testing::WorldTest;

TEST_F(ScrollRectUtilTest, TheChildComesToTheViewOriginOnScrollingAxesOnly) {
  for (bool vertical : {true, false}) {
    engine::GameObject* canvas = engine::CreateUiObject("canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* view = engine::CreateUiObject("view", canvas->GetTransform());
    view->GetComponent<engine::RectTransform>()->SetSizeDelta({400, 600});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    auto* content =
        engine::CreateUiObject("content", view->GetTransform())->GetComponent<engine::RectTransform>();
    content->SetSizeDelta({400, 3000});
    auto* child =
        engine::CreateUiObject("row", content->GetTransform())->GetComponent<engine::RectTransform>();
    child->SetAnchoredPosition({30, -900});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetVertical(vertical);
    ScrollRectUtil::ScrollToChild(scroll, child);
    // Brings the layout up to date before positions are read, as no Step runs here.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Vector3 row =
        view->GetTransform()->InverseTransformPoint(child->GetTransform()->Position());
    EXPECT_NEAR(row.x, 30, 1e-3f) << "the horizontal axis does not scroll";
    // The content has to move by 900 to bring the row from -900 to 0; the 3000 high content in a
    // 600 high view leaves room for that.
    EXPECT_NEAR(row.y, vertical ? 0 : -900, 1e-3f) << vertical;
    engine::DestroyImmediate(canvas);
  }
}

}  // namespace
}  // namespace tapline
