/*
 * Checks a week cell in a small scene built by hand: what it shows for a week, how selection
 * looks, and the lines it draws towards a neighbour. The tests call the cell directly, then read
 * back its widgets, the points its line paths hold and the colours of the segments in use. A
 * line's colour has two sources: a draw to another cell follows that week's lock in the level
 * controller, a draw by distance follows its flag. Points pile up on a path until DisableAllLine
 * clears them, so the order of draws within a test matters.
 */
#include "game/ui/weeks/week_progression_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/browse/weeks/mod_list_ui.h"
#include "tests/game/catalogue/catalogue_fixture.h"

namespace tapline {
namespace {

using engine::Vector3;

// Two cells side by side under one parent, 300 apart, over weeks 0 and 1 of a level controller. A cell's
// anchors: 0 at (0, -60), 1 at (0, -80); its two line paths share that space.
class WeekCellTest : public testing::CatalogueTest {
 protected:
  WeekCellTest() {
    level_ = LevelWith({testing::FixtureSong("a", "w0"), testing::FixtureSong("b", "w1")});
    level_->SetGameMode(GameMode::StoryMode);
    parent_ = engine::CreateUiObject("Row")->GetTransform();
    first_ = MakeCell("First", {0, 0, 0});
    second_ = MakeCell("Second", {300, 0, 0});
    second_->week = 1;
  }

  // Sets by hand the references the tests rely on. The icon starts 80 high and both marks at alpha
  // 0.5, values that SetInfo is expected to change, so a call that left them alone would be
  // noticed.
  WeekProgressionItem* MakeCell(const std::string& name, Vector3 at) {
    engine::GameObject* root = engine::CreateUiObject(name, parent_);
    root->GetTransform()->SetLocalPosition(at);
    auto* cell = root->AddComponent<WeekProgressionItem>();
    cell->container = engine::CreateUiObject("Container", root->GetTransform())->GetTransform();
    cell->weekIcon = engine::CreateUiObject("Icon", cell->container.Get())->AddComponent<engine::UiImage>();
    engine::RectTransform::Of(*cell->weekIcon->GetGameObject())->SetSizeDelta({80, 80});
    cell->weekName = engine::CreateUiObject("Name", cell->container.Get())->AddComponent<engine::UiText>();
    cell->lockIcon = engine::CreateUiObject("Lock", cell->container.Get())->AddComponent<engine::UiImage>();
    cell->lockIcon->SetColor({0.9f, 0.2f, 0.1f, 0.5f});
    cell->clearIcon = engine::CreateUiObject("Clear", cell->container.Get())->AddComponent<engine::UiImage>();
    cell->clearIcon->SetColor({0.1f, 0.8f, 0.3f, 0.5f});
    cell->border = engine::CreateUiObject("Border", root->GetTransform());
    // One image serves both paths of the cell as their template; it is inactive, so it does not
    // itself show as a line.
    engine::GameObject* look = engine::CreateUiObject("LineTemplate", root->GetTransform());
    look->AddComponent<engine::UiImage>();
    look->SetActive(false);
    for (int k = 0; k < 2; ++k) {
      engine::GameObject* point = engine::CreateUiObject("Point" + std::to_string(k), root->GetTransform());
      point->GetTransform()->SetLocalPosition({0, k == 0 ? -60.0f : -80.0f, 0});
      cell->points.emplace_back(point);
      auto* path = engine::CreateUiObject("Path" + std::to_string(k), root->GetTransform())
                       ->AddComponent<LinePathUI>();
      path->lineTemplate = look->GetComponent<engine::UiImage>();
      path->container = root->GetTransform();
      cell->linePaths.emplace_back(path);
    }
    return cell;
  }
  static std::vector<Vector3> Points(const WeekProgressionItem& cell, int path) {
    return cell.linePaths[path]->pathPoints;
  }
  // A path of n points drawn once has n - 1 segments in use, so comparing this list checks the
  // number of segments as well as their colours.
  static std::vector<engine::Color> Colours(const WeekProgressionItem& cell, int path) {
    std::vector<engine::Color> colours;
    for (const auto& segment : cell.linePaths[path]->SegmentPool().InUseList())
      colours.push_back(segment->GetComponent<engine::UiImage>()->GetColor());
    return colours;
  }

  LevelController* level_ = nullptr;
  engine::Transform* parent_ = nullptr;
  WeekProgressionItem* first_ = nullptr;
  WeekProgressionItem* second_ = nullptr;
};

TEST_F(WeekCellTest, SetInfoShowsTheWeekAndFadesTheMarksKeepingTheirColours) {
  engine::Texture2D texture(40, 20);
  const std::unique_ptr<engine::Sprite> icon = engine::Sprite::Create(&texture);
  struct Case {
    bool unlocked, cleared;
    float lockAlpha, clearAlpha;
  };
  // The cases run on the same cell in turn, so each has to undo the one before: the clear mark
  // goes from 0 to 1 and back to 0. Red, green and blue must come through unchanged.
  for (const Case& c : {Case{false, false, 1, 0}, Case{true, true, 0, 1}, Case{true, false, 0, 0}}) {
    first_->SetInfo(7, "w7", icon.get(), "Week Seven", c.unlocked, c.cleared);
    EXPECT_EQ(first_->week, 7);
    EXPECT_EQ(first_->weekId, "w7");
    EXPECT_EQ(first_->weekName->Text(), "Week Seven");
    EXPECT_EQ(first_->lockIcon->GetColor(), engine::Color(0.9f, 0.2f, 0.1f, c.lockAlpha));
    EXPECT_EQ(first_->clearIcon->GetColor(), engine::Color(0.1f, 0.8f, 0.3f, c.clearAlpha));
  }
  EXPECT_EQ(first_->weekIcon->GetSprite(), icon.get());
  // The sprite is 40 by 20, so at the kept width of 80 the height becomes 80 * 20 / 40 = 40.
  EXPECT_EQ(engine::RectTransform::Of(*first_->weekIcon->GetGameObject())->SizeDelta(),
            engine::Vector2(80, 40))
      << "the height follows the sprite's proportions at the width";

  // The cell still holds week 7 from the loop, so the values read below can only come from this
  // overload.
  WeekInfo info;
  info.week = 3;
  info.weekId = "w3";
  info.weekName = "Three";
  first_->SetInfo(info, true, false);
  EXPECT_EQ(first_->weekInfo.weekId, "w3");
  EXPECT_EQ(first_->week, 3);
  EXPECT_EQ(first_->weekName->Text(), "Three");
}

TEST_F(WeekCellTest, SelectionScalesTheContainerAndShowsTheBorder) {
  first_->isSelected = true;
  // The flag was set directly, and this call applies it to scale and border. SetWeekSelected hides
  // the border at once, while the scale is checked only after another refresh.
  first_->RefreshCell();
  EXPECT_EQ(first_->container->LocalScale(), Vector3(1.1f, 1.1f, 1.1f));
  EXPECT_TRUE(first_->border->ActiveSelf());
  first_->SetWeekSelected(false);
  EXPECT_FALSE(first_->border->ActiveSelf());
  first_->RefreshCell();
  EXPECT_EQ(first_->container->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(WeekCellTest, LinesToTheNextCellRunStraightOrThroughTheBendsInTheColourOfItsLock) {
  // Path 0 runs straight, from this cell's first point at (0, -60) to the same height 300 to the
  // right, where the second cell stands. Week 1 has not been unlocked yet, hence the locked
  // colour.
  first_->DrawLine(*second_, 0);
  EXPECT_EQ(Points(*first_, 0), (std::vector<Vector3>{{0, -60, 0}, {300, -60, 0}}));
  EXPECT_EQ(Colours(*first_, 0), std::vector<engine::Color>{WeekProgressionItem::LINE_COLOR_LOCKED});

  // The unlock has to precede the draw, which picks the colour. Path 1 drops to the second point's
  // height, crosses and climbs back: four points, three segments.
  level_->UnlockWeek(1, GameMode::StoryMode);
  first_->DrawLine(*second_, 1);
  EXPECT_EQ(Points(*first_, 1),
            (std::vector<Vector3>{{0, -60, 0}, {0, -80, 0}, {300, -80, 0}, {300, -60, 0}}));
  EXPECT_EQ(Colours(*first_, 1), std::vector<engine::Color>(3, engine::Color(0, 200.0f / 255.0f, 1, 1)));
}

TEST_F(WeekCellTest, LinesByDistanceTakeTheirColourFromTheFlagAndADrawAppendsToThePath) {
  // The distance stands in for a second cell: the line ends 200 to the right of its start. Week 1
  // is still locked here, so the unlocked colour comes from the flag.
  first_->DrawLine(200, 0, true);
  EXPECT_EQ(Points(*first_, 0), (std::vector<Vector3>{{0, -60, 0}, {200, -60, 0}}));
  EXPECT_EQ(Colours(*first_, 0), std::vector<engine::Color>{WeekProgressionItem::LINE_COLOR_UNLOCKED});

  first_->DrawLine(600, 0, false);
  EXPECT_EQ(Points(*first_, 0),
            (std::vector<Vector3>{{0, -60, 0}, {200, -60, 0}, {0, -60, 0}, {600, -60, 0}}))
      << "the old last point joins the new first one";
  // Four points have only three gaps, yet four segments are in use: one was there after the first
  // draw, and 1 + 3 = 4. All of them carry the colour of the latest draw.
  EXPECT_EQ(Colours(*first_, 0), std::vector<engine::Color>(4, WeekProgressionItem::LINE_COLOR_LOCKED));

  first_->DrawLine(400, 1, true);
  EXPECT_EQ(Points(*first_, 1),
            (std::vector<Vector3>{{0, -60, 0}, {0, -80, 0}, {400, -80, 0}, {400, -60, 0}}));

  first_->DisableAllLine();
  EXPECT_TRUE(Points(*first_, 0).empty());
  EXPECT_TRUE(Colours(*first_, 1).empty());
}

TEST_F(WeekCellTest, ATouchWithoutAModListDoesNothing) {
  // ModListUI::ins is static, so the test first makes sure no list is set there; the touch must
  // then cope with a null list.
  ASSERT_EQ(ModListUI::ins.Get(), nullptr);
  first_->OnClickWeekItem();
  EXPECT_EQ(level_->currentWeek, 0);
}

}  // namespace
}  // namespace tapline
