#include "game/ui/layout/closing_column.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class ClosingColumnTest : public engine::testing::WorldTest {
 protected:
  engine::RectTransform* Widget(const char* name, float bottom, float top) {
    auto* rect = engine::CreateUiObject(name)->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.2f, bottom});
    rect->SetAnchorMax({0.8f, top});
    return rect;
  }
  static void ExpectBand(const engine::RectTransform* rect, float bottom, float top) {
    EXPECT_NEAR(rect->AnchorMin().y, bottom, 1e-5f) << rect->GetGameObject()->Name();
    EXPECT_NEAR(rect->AnchorMax().y, top, 1e-5f) << rect->GetGameObject()->Name();
    EXPECT_FLOAT_EQ(rect->AnchorMin().x, 0.2f) << "the row keeps its width";
  }
};

TEST_F(ClosingColumnTest, AHiddenRowClosesUpAndComesBackWhereItWasComposed) {
  // Rows 0.1 high with gaps of 0.05, one pair of widgets sharing the third row's band.
  engine::RectTransform* first = Widget("first", 0.75f, 0.85f);
  engine::RectTransform* second = Widget("second", 0.6f, 0.7f);
  engine::RectTransform* left = Widget("left", 0.45f, 0.55f);
  engine::RectTransform* right = Widget("right", 0.45f, 0.5f);
  engine::RectTransform* last = Widget("last", 0.3f, 0.4f);
  auto* column = engine::GameObject::Create("column")->AddComponent<ClosingColumn>();
  for (auto* row : {first, second}) column->AddRow({row});
  column->AddRow({left, right});
  column->AddRow({last});
  Step();
  ExpectBand(second, 0.6f, 0.7f);

  // One of the pair hidden: the row still shows, nothing moves.
  left->GetGameObject()->SetActive(false);
  Step();
  ExpectBand(second, 0.6f, 0.7f);
  ExpectBand(right, 0.45f, 0.5f);

  // Both hidden: the three rows left share the column's height, its top and bottom kept.
  right->GetGameObject()->SetActive(false);
  Step();
  ExpectBand(first, 0.75f, 0.85f);
  ExpectBand(second, 0.525f, 0.625f);
  ExpectBand(last, 0.3f, 0.4f);

  left->GetGameObject()->SetActive(true);
  right->GetGameObject()->SetActive(true);
  Step();
  ExpectBand(second, 0.6f, 0.7f);
  ExpectBand(left, 0.45f, 0.55f);
  // Each widget of a row keeps its own band as composed.
  ExpectBand(right, 0.45f, 0.5f);
}

}  // namespace
}  // namespace tapline
