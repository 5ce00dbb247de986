/*
 * Checks how a path component turns a list of points into pooled, axis-aligned image segments. The
 * tests feed points through a helper that appends and then draws, and read the result back from
 * the pool's in-use list. Points and segments both pile up from draw to draw until DeleteAllLines
 * empties the points and hands the segments back, so a test that wants a fresh path has to call it
 * first.
 */
#include "game/ui/weeks/line_path_ui.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::Vector3;

// A path whose segments go under a zero-size container, made from a white 5 × 5 template.
class LinePathTest : public engine::testing::WorldTest {
 protected:
  LinePathTest() {
    engine::GameObject* root = engine::CreateUiObject("Lines");
    path_ = root->AddComponent<LinePathUI>();
    path_->container = root->GetTransform();
    engine::GameObject* look = engine::CreateUiObject("LineTemplate", root->GetTransform());
    auto* rect = look->GetComponent<engine::RectTransform>();
    // Both anchors sit on the same point, so the size delta is the size itself, whatever the size
    // of the parent. That lets the tests compare SizeDelta directly with the expected width and
    // height.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({5, 5});
    path_->lineTemplate = look->AddComponent<engine::UiImage>();
    // The template is only a model to copy and stays hidden; the segments made from it must be
    // active all the same, which a test below checks.
    look->SetActive(false);
  }

  // Adds to the points already in the path: drawing one point and then three more leaves a path of
  // four.
  void Draw(const std::vector<Vector3>& points) {
    for (const Vector3& point : points) path_->AddPoint(point);
    path_->DrawLines();
  }
  std::vector<engine::GameObject*> InUse() const {
    std::vector<engine::GameObject*> segments;
    for (const auto& segment : path_->SegmentPool().InUseList()) segments.push_back(segment.Get());
    return segments;
  }
  static engine::Vector2 Size(engine::GameObject* segment) {
    return engine::RectTransform::Of(*segment)->SizeDelta();
  }
  static Vector3 At(engine::GameObject* segment) { return segment->GetTransform()->LocalPosition(); }
  // The container is the path's own transform, so the hidden template is counted too. That does no
  // harm, as only two such counts are compared.
  int Widgets() const { return static_cast<int>(path_->GetTransform()->ChildCount()); }

  LinePathUI* path_ = nullptr;
};

TEST_F(LinePathTest, ASegmentCoversItsPointsAtLeastLineWidthThickAtTheirMidpoint) {
  struct Case {
    Vector3 a, b;
    engine::Vector2 size;
    Vector3 at;
  };
  // Each axis is the distance between the points, but at least 5. From (10, 10) to (12, 13) the
  // distances are 2 and 3, so both become 5, and the centre is (11, 11.5). A slanted pair gives
  // its whole 30 by 40 box.
  for (const Case& c : {Case{{0, 0, 0}, {100, 0, 0}, {100, 5}, {50, 0, 0}},
                        Case{{0, 0, 0}, {0, -40, 0}, {5, 40}, {0, -20, 0}},
                        Case{{10, 10, 0}, {12, 13, 2}, {5, 5}, {11, 11.5f, 1}},
                        Case{{0, 0, 0}, {30, -40, 0}, {30, 40}, {15, -20, 0}}}) {
    // Without this, the points of the previous case would be joined to this one and its segment
    // would still be in use.
    path_->DeleteAllLines();
    Draw({c.a, c.b});
    const std::vector<engine::GameObject*> segments = InUse();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(Size(segments[0]), c.size);
    EXPECT_EQ(At(segments[0]), c.at);
    EXPECT_EQ(segments[0]->GetTransform()->LocalRotation().z, 0) << "never rotated";
  }
}

TEST_F(LinePathTest, OneSegmentPerPairOfPointsAndNoneForOnePoint) {
  Draw({{0, 0, 0}});
  EXPECT_TRUE(InUse().empty());
  Draw({{0, -20, 0}, {80, -20, 0}, {80, 0, 0}});
  EXPECT_EQ(InUse().size(), 3u) << "four points";
  for (engine::GameObject* segment : InUse()) EXPECT_TRUE(segment->ActiveSelf());
}

TEST_F(LinePathTest, NewSegmentsCopyOneInUseAndARedrawAfterDeletingMakesNoWidget) {
  Draw({{0, 0, 0}, {50, 0, 0}});
  path_->SetColor({1, 0, 0, 1});
  Draw({{50, 30, 0}});  // joined to the old last point; the first segment is placed again
  std::vector<engine::GameObject*> segments = InUse();
  // The first draw took one segment for its single pair. The second draw has two pairs and takes
  // two more, which makes three in use.
  ASSERT_EQ(segments.size(), 3u) << "DrawLines never releases";
  for (engine::GameObject* segment : segments)
    EXPECT_EQ(segment->GetComponent<engine::UiImage>()->GetColor().r, 1) << "copies of the red one in use";
  EXPECT_EQ(Size(segments[2]), engine::Vector2(5, 30));

  const int widgets = Widgets();
  path_->DeleteAllLines();
  EXPECT_TRUE(path_->pathPoints.empty());
  EXPECT_TRUE(InUse().empty());
  for (const auto& segment : path_->SegmentPool().FreeList()) EXPECT_FALSE(segment->ActiveSelf());
  path_->SetColor({0, 0, 1, 1});
  for (const auto& segment : path_->SegmentPool().FreeList())
    EXPECT_EQ(segment->GetComponent<engine::UiImage>()->GetColor().b, 0)
        << "released segments keep their colour";

  // Four points need three segments, exactly as many as were released above.
  Draw({{0, 0, 0}, {0, 10, 0}, {20, 10, 0}, {20, 0, 0}});
  EXPECT_EQ(InUse().size(), 3u);
  EXPECT_EQ(Widgets(), widgets) << "the pool served every segment";
}

}  // namespace
}  // namespace tapline
