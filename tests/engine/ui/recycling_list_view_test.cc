#include "engine/ui/recycling_list_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class UiRowCell : public ListCell {
 public:
  static inline int copiesMade = 0;
  UiRowCell() = default;
  UiRowCell(const UiRowCell& other) : ListCell(other) { ++copiesMade; }

  int row = -1;
  int refreshed = 0;
  void RefreshCell() override { ++refreshed; }
};

class UiRowSource : public Component, public ListDataSource {
 public:
  int count = 10000;
  std::function<float(int)> size = [](int) { return 50.0f; };
  Ref<UiRowCell> cellTemplate;

  int CellCount() override { return count; }
  float CellSize(int dataIndex) override { return size(dataIndex); }
  ListCell* CellView(RecyclingListView& list, int dataIndex, int /*cellIndex*/) override {
    UiRowCell* cell = list.GetCell(cellTemplate.Get());
    cell->row = dataIndex;
    return cell;
  }
};

// A 400×400 list at the lower left of the screen, rows of 50 by default, not drawn.
class UiRecyclingListViewTest : public testing::UiTest {
 protected:
  void SetUp() override {
    world_->Service<Renderer>().SetEnabled(false);  // nothing here looks at pixels
    UiRowCell::copiesMade = 0;
    UiImage* viewport = MakeImage("scroller", Root(), {0, 0}, {400, 400});
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    list_ = viewport->GetGameObject()->AddComponent<RecyclingListView>();
    UiImage* row = MakeImage("row", Root(), {0, 0}, {400, 50});
    row->SetRaycastTarget(false);
    auto* cell = row->GetGameObject()->AddComponent<UiRowCell>();
    row->GetGameObject()->SetActive(false);
    source_ = CreateUiObject("source")->AddComponent<UiRowSource>();
    source_->cellTemplate = cell;
    list_->SetDataSource(source_);
  }

  // Rows with cells, in order.
  std::vector<int> ShownRows() const {
    std::vector<int> rows;
    for (ListCell* c : list_->ActiveCells()) rows.push_back(static_cast<UiRowCell*>(c)->row);
    return rows;
  }
  static std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  }
  RectTransform* CellRect(int row) const {
    return list_->CellAtDataIndex(row)->GetComponent<RectTransform>();
  }
  int LiveCells() const { return static_cast<int>(FindObjectsOfType<UiRowCell>(true).size()) - 1; }

  RecyclingListView* list_ = nullptr;
  UiRowSource* source_ = nullptr;
};

TEST_F(UiRecyclingListViewTest, TenThousandRowsKeepOnlyTheVisibleCells) {
  list_->ReloadData();
  EXPECT_EQ(list_->StartDataIndex(), 0);
  EXPECT_EQ(list_->EndDataIndex(), 7);
  EXPECT_EQ(ShownRows(), Range(0, 8));  // eight in view and one ahead
  EXPECT_EQ(LiveCells(), 9);
  EXPECT_FLOAT_EQ(list_->Container()->Height(), 500000);

  // Scrolling through a thousand rows, five a frame, reuses the cells it has.
  for (int frame = 0; frame < 200; ++frame) {
    list_->SetScrollPosition(list_->ScrollPosition() + 250);
    Step();
  }
  EXPECT_EQ(list_->StartDataIndex(), 1000);
  EXPECT_EQ(ShownRows(), Range(999, 1008));
  EXPECT_LE(UiRowCell::copiesMade, 11);
  EXPECT_LE(LiveCells(), 11);
  // Each cell sits at its row: row 1000's top at the viewport's top.
  EXPECT_NEAR(Corners(CellRect(1000))[1].y, 400, 1e-2f);
  EXPECT_NEAR(Corners(CellRect(1003))[1].y, 250, 1e-2f);

  list_->RefreshActiveCells();
  for (ListCell* c : list_->ActiveCells()) EXPECT_EQ(static_cast<UiRowCell*>(c)->refreshed, 1);
  // Kept cells go on request.
  list_->SetScrollPosition(0);
  source_->count = 3;
  list_->ReloadData();
  list_->ClearRecycled();
  Step();
  EXPECT_EQ(LiveCells(), 3);
}

TEST_F(UiRecyclingListViewTest, JumpsPlaceTheRowAtTheOffsets) {
  list_->SetSpacing(10);
  list_->SetPadding({0, 0, 20, 0});
  list_->ReloadData();
  EXPECT_FLOAT_EQ(list_->CellStart(500), 20 + 500 * 60);
  int done = 0;

  // The middle of the row at the middle of the view.
  list_->JumpToDataIndex(500, 0.5f, 0.5f, false, Ease::Linear, 0, [&] { ++done; });
  EXPECT_EQ(done, 1);
  auto corners = Corners(CellRect(500));
  EXPECT_NEAR((corners[0].y + corners[1].y) / 2, 200, 1e-2f);

  // Top at the top, the spacing before it kept in view.
  list_->JumpToDataIndex(500, 0, 0, true);
  EXPECT_NEAR(Corners(CellRect(500))[1].y, 390, 1e-2f);
  EXPECT_EQ(list_->StartDataIndex(), 500);  // row 499 ends right at the view's top

  // The last row can only come as far as the view's bottom.
  list_->JumpToDataIndex(9999, 0, 0, false);
  EXPECT_FLOAT_EQ(list_->ScrollPosition(), list_->ScrollSize());
  EXPECT_NEAR(Corners(CellRect(9999))[0].y, 0, 1e-2f);
  EXPECT_EQ(list_->EndDataIndex(), 9999);

  // The first row comes back with the padding above it, not against the view's top.
  list_->JumpToDataIndex(0, 0, 0, false);
  EXPECT_FLOAT_EQ(list_->ScrollPosition(), 0);
  EXPECT_NEAR(Corners(CellRect(0))[1].y, 380, 1e-2f);

  // Outside the list: no jump, no completion.
  const float before = list_->ScrollPosition();
  list_->JumpToDataIndex(10000, 0, 0, false, Ease::Linear, 0, [&] { ++done; });
  list_->JumpToDataIndex(-1, 0, 0, false, Ease::Linear, 0, [&] { ++done; });
  EXPECT_EQ(list_->ScrollPosition(), before);
  EXPECT_EQ(done, 1);
}

TEST_F(UiRecyclingListViewTest, EasedJumpsRunInTimeAndReportScrolling) {
  list_->ReloadData();
  std::vector<bool> scrolling;
  list_->onScrollingChanged.AddListener([&](bool on) { scrolling.push_back(on); });
  int done = 0;
  for (Ease ease : {Ease::InOutQuad, Ease::OutBack}) {
    const float target = ease == Ease::InOutQuad ? 5000 : 2500;
    list_->JumpToDataIndex(static_cast<int>(target / 50), 0, 0, false, ease, 0.5f, [&] { ++done; });
    Step(15);
    EXPECT_TRUE(list_->IsScrolling());
    EXPECT_NE(list_->ScrollPosition(), target);
    Step(30);
    EXPECT_FLOAT_EQ(list_->ScrollPosition(), target);
    EXPECT_FALSE(list_->IsScrolling());
  }
  EXPECT_EQ(done, 2);
  EXPECT_EQ(scrolling, (std::vector<bool>{true, false, true, false}));
}

TEST_F(UiRecyclingListViewTest, ReloadKeepsOrResetsThePosition) {
  source_->size = [](int row) { return row % 2 ? 30.0f : 70.0f; };
  list_->ReloadData();
  list_->JumpToDataIndex(301, 0, 0.5f, false);
  const int first = list_->StartDataIndex();
  EXPECT_EQ(first, 301);
  source_->count = 5000;
  list_->ReloadData(true);
  EXPECT_EQ(list_->StartDataIndex(), first);
  EXPECT_EQ(ShownRows().front(), first - 1);

  // Fewer rows than the old position: it stops at the new end.
  source_->count = 100;
  list_->ReloadData(true);
  EXPECT_FLOAT_EQ(list_->ScrollPosition(), list_->ScrollSize());
  list_->ReloadData();
  EXPECT_EQ(list_->ScrollPosition(), 0);
  EXPECT_EQ(list_->StartDataIndex(), 0);
}

TEST_F(UiRecyclingListViewTest, DraggingScrollsWithInertiaAndSpringsBackAtTheEdge) {
  list_->ReloadData();
  std::vector<bool> scrolling;
  list_->onScrollingChanged.AddListener([&](bool on) { scrolling.push_back(on); });
  Drag({200, 100}, {200, 300}, 4);
  const float released = list_->ScrollPosition();
  EXPECT_GT(released, 100);  // the content followed the finger after the drag threshold
  Step(300);
  EXPECT_GT(list_->ScrollPosition(), released + 50);  // inertia carried it on
  EXPECT_FALSE(list_->IsScrolling());
  EXPECT_EQ(scrolling, (std::vector<bool>{true, false}));
  EXPECT_EQ(list_->StartDataIndex(), static_cast<int>(list_->ScrollPosition() / 50));

  // Pulled down past the top, it stretches and comes back to the start.
  list_->SetScrollPosition(0);
  Input::State().PushPointerDown(0, {200, 350});
  Step();
  for (float y : {300.0f, 200.0f, 100.0f}) {
    Input::State().PushPointerMove(0, {200, y});
    Step();
  }
  EXPECT_LT(list_->ScrollPosition(), -20);
  EXPECT_GT(list_->ScrollPosition(), -200);  // stretched less than it was pulled
  Input::State().PushPointerUp(0, {200, 100});
  Step(90);
  EXPECT_NEAR(list_->ScrollPosition(), 0, 0.5f);
}

TEST_F(UiRecyclingListViewTest, HorizontalListsRunFromTheLeft) {
  list_->SetDirection(ListDirection::Horizontal);
  list_->SetPadding({10, 0, 0, 0});
  source_->size = [](int) { return 80.0f; };
  list_->ReloadData();
  EXPECT_EQ(ShownRows(), Range(0, 5));
  auto corners = Corners(CellRect(1));
  EXPECT_NEAR(corners[0].x, 90, 1e-2f);
  EXPECT_NEAR(corners[2].x, 170, 1e-2f);
  EXPECT_NEAR(corners[2].y - corners[0].y, 400, 1e-2f);
  list_->SetScrollPosition(810);
  EXPECT_EQ(list_->StartDataIndex(), 10);
  EXPECT_NEAR(Corners(CellRect(10))[0].x, 0, 1e-2f);
}

TEST_F(UiRecyclingListViewTest, ScrollRectNormalizedPositionAndScrollbar) {
  source_->count = 40;  // 2000 long, 1600 to scroll
  list_->ReloadData();
  Step();
  ScrollRect* scroll = list_->GetScrollRect();
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);  // at the top

  RectTransform* track = MakeRect("track", Root(), {380, 0}, {20, 400});
  auto* bar = track->GetGameObject()->AddComponent<Scrollbar>();
  auto* handle = CreateUiObject("handle", track->GetTransform())->GetComponent<RectTransform>();
  handle->SetSizeDelta({0, 0});
  bar->SetHandleRect(handle);
  bar->SetDirection(BarDirection::BottomToTop);
  scroll->SetVerticalScrollbar(bar);
  std::vector<Vector2> reported;
  scroll->onValueChanged.AddListener([&](Vector2 p) { reported.push_back(p); });

  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(list_->ScrollPosition(), 1200);
  Step();
  EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
  EXPECT_FLOAT_EQ(bar->Size(), 0.2f);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_FLOAT_EQ(reported[0].y, 0.25f);
  EXPECT_EQ(list_->StartDataIndex(), 24);

  bar->SetValue(1);
  EXPECT_FLOAT_EQ(list_->ScrollPosition(), 0);
  // A wheel turned towards the user scrolls on down the list.
  EventSystem::Current().ProcessScroll({200, 200}, {0, -30});
  EXPECT_FLOAT_EQ(list_->ScrollPosition(), 30);
}

}  // namespace
}  // namespace engine
