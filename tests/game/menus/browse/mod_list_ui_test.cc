/*
 * Checks how the story screen's mod list turns weeks into rows: one per mod when closed, the mod's
 * other weeks below it when open, and one per matching week during a search. Tests open the screen
 * over a made-up catalogue, act through touches, week select calls or search text, and compare the
 * weeks of the rows in order. OnClickWeekItem and OnSelectWeekItem take catalogue positions, while
 * CellOfRow and listWeekInfo take row positions, which shift as mods open. The selected week is
 * kept apart from the rows, so it survives closing, reloading and searching.
 */
#include "game/menus/browse/weeks/mod_list_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/menus/browse/week_screen_fixture.h"

namespace tapline {
namespace {

using testing::FixtureWeek;

class ModListTest : public testing::WeekScreenTest {
 protected:
  // Mod "a" with weeks 0..2, "b" with week 3, "c" with weeks 4..5.
  static std::vector<FixtureWeek> ThreeMods() {
    return {{"a0", "a", {"Red"}},  {"a1", "a", {"Green"}}, {"a2", "a", {"Blue"}},
            {"b0", "b", {"Cyan"}}, {"c0", "c", {"Amber"}}, {"c1", "c", {"Rose"}}};
  }
  // The current week is set before the screen opens because the list selects it and opens its mod
  // then. With ThreeMods, week 0 gives rows 0, 1, 2, 3, 4, while week 3 gives 0, 3, 4, as b has no
  // further weeks.
  void Open(const std::vector<FixtureWeek>& weeks, int currentWeek = 0) {
    UseWeeks(weeks);
    level_->currentWeek = currentWeek;
    OpenStory();
  }
  // The step lets the list take up the new text before a test reads the rows.
  void Search(const std::string& text) {
    mods_->searchInputField->SetText(text);
    Step();
  }
  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (const WeekInfo& row : mods_->listWeekInfo) names.push_back(row.weekName);
    return names;
  }
  static WeekRelationship Relation(std::string weekId, std::vector<std::string> next) {
    WeekRelationship relation;
    relation.weekId = std::move(weekId);
    relation.nextWeeksId = std::move(next);
    return relation;
  }
  bool RequestShown() const { return mods_->requestSongButton->ActiveSelf(); }
  // The points of a shown cell's line path, as x offsets from its first point.
  std::vector<float> PathXs(int row, int path) const {
    std::vector<float> xs;
    const LinePathUI& line = *CellOfRow(row)->linePaths[path];
    // Offsets drop the cell's own place on the screen. An empty path gives an empty list, as
    // front() is reached only when there is a point.
    for (const engine::Vector3& point : line.pathPoints) xs.push_back(point.x - line.pathPoints.front().x);
    return xs;
  }
};

// The target is row - 2, held between 0 and rows - 5. Of 20 rows, row 10 gives 8, and row 18 would
// give 16 but stops at 15. With 4 rows the upper bound is below zero, so the result is 0.
TEST_F(ModListTest, TheListJumpsSoThatTheSelectedRowStandsThirdExceptNearTheEnds) {
  struct Case {
    int rows;
    int row;
    int target;
  };
  for (const Case& c : {Case{20, 0, 0}, Case{20, 1, 0}, Case{20, 10, 8}, Case{20, 17, 15}, Case{20, 18, 15},
                        Case{20, 19, 15}, Case{4, 0, 0}, Case{4, 2, 0}, Case{4, 3, 0}}) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, row " + std::to_string(c.row));
    EXPECT_EQ(ModListUI::ScrollTargetRow(c.row, c.rows), c.target);
  }

  Open(testing::SingleWeekMods(20));
  // With one week per mod and every mod closed or without further rows, week index and row index
  // are the same number.
  mods_->OnClickWeekItem(10);
  Step(60);  // the eased jump takes half a second
  EXPECT_EQ(mods_->scroller->StartDataIndex(), 8);
  mods_->OnClickWeekItem(18);
  Step(60);
  EXPECT_EQ(mods_->scroller->StartDataIndex(), 15);
}

TEST_F(ModListTest, TouchesOpenCloseOrOnlySelectAMod) {
  Open(ThreeMods(), 3);
  EXPECT_EQ(RowWeeks(), (std::vector<int>{0, 3, 4})) << "one closed row per mod; b's only week is selected";

  mods_->OnClickWeekItem(0);
  EXPECT_EQ(RowWeeks(), (std::vector<int>{0, 1, 2, 3, 4})) << "a's other weeks below it, in catalogue order";
  EXPECT_EQ(mods_->selectedWeek, 0);
  EXPECT_EQ(level_->currentWeek, 0) << "the week select follows";
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Singer a0", "", "", "Singer b0", "Singer c0"}))
      << "week rows show no name";

  mods_->OnClickWeekItem(0);
  EXPECT_EQ(RowWeeks(), (std::vector<int>{0, 3, 4})) << "a second touch closes it";
  EXPECT_EQ(mods_->selectedWeek, 0);

  mods_->OnClickWeekItem(0);
  // Moves the selection within the open mod. The next touch on row 0 then meets an unselected row,
  // and a touch closes a mod only when the touched row is already selected.
  mods_->OnClickWeekItem(2);
  mods_->OnClickWeekItem(0);
  EXPECT_EQ(RowWeeks(), (std::vector<int>{0, 1, 2, 3, 4}))
      << "another week of the mod was selected: only select";
  EXPECT_EQ(mods_->selectedWeek, 0);

  // A touch on the selected week row closes its mod; that week stays selected without a row.
  mods_->OnClickWeekItem(1);
  // The first touch selects week 1 and the second, now on the selected row, closes the mod.
  mods_->OnClickWeekItem(1);
  EXPECT_EQ(RowWeeks(), (std::vector<int>{0, 3, 4}));
  EXPECT_EQ(mods_->selectedWeek, 1);
  for (engine::ListCell* cell : mods_->scroller->ActiveCells())
    EXPECT_FALSE(static_cast<WeekProgressionItem*>(cell)->isSelected) << "nothing is highlighted";

  // A mod of one week opens without rows, then closes.
  mods_->OnClickWeekItem(3);
  // Index 1 is a row, here b's, since a is closed. With no further weeks to show, isExpand is the
  // only sign that the mod is open.
  EXPECT_TRUE(mods_->listWeekInfo[1].isExpand);
  EXPECT_EQ(RowWeeks(), (std::vector<int>{0, 3, 4}));
  mods_->OnClickWeekItem(3);
  EXPECT_FALSE(mods_->listWeekInfo[1].isExpand);
}

TEST_F(ModListTest, AWeekShownOnTheWeekSelectOpensItsModAndReloadKeepsTheSelection) {
  Open(ThreeMods(), 3);
  // The way in from the week select. It opens the mod when the week has no row yet, and unlike a
  // touch it does not toggle when repeated.
  mods_->OnSelectWeekItem(5);
  EXPECT_EQ(RowWeeks(), (std::vector<int>{0, 3, 4, 5})) << "c opened for its second week";
  EXPECT_EQ(mods_->selectedWeek, 5);
  // Row 3 holds week 5, because the rows are 0, 3, 4, 5.
  EXPECT_TRUE(CellOfRow(3)->isSelected);
  EXPECT_EQ(CellOfRow(3)->GetComponent<WeekProgressionItem>()->container->LocalScale().x, 1.1f);
  mods_->OnSelectWeekItem(5);  // already selected: nothing

  mods_->ReloadData();
  EXPECT_EQ(RowWeeks(), (std::vector<int>{0, 3, 4})) << "every mod closed";
  EXPECT_EQ(mods_->selectedWeek, 5);
  EXPECT_EQ(mods_->scroller->ScrollPosition(), 0) << "at its start";

  mods_->OnClickWeekItem(42);  // neither a row nor a catalogue week
  EXPECT_EQ(mods_->selectedWeek, 42);
  EXPECT_EQ(RowWeeks(), (std::vector<int>{0, 3, 4}));
}

TEST_F(ModListTest, SearchMatchesAnyNameCaseBlindWithOneRowPerWeek) {
  std::vector<FixtureWeek> weeks = ThreeMods();
  // Two songs of week 4 now contain "amber", so a search adding a row per song would list that
  // week twice.
  weeks[4].songNames = {"Amber", "Amberlight"};
  Open(weeks);
  struct Case {
    std::string text;
    std::vector<int> weeks;
  };
  for (const Case& c :
       {Case{"amber", {4}}, Case{"AMBER", {4}}, Case{"mod b", {3}}, Case{"singer a", {0, 1, 2}},
        Case{"a1_", {1}}, Case{"e", {0, 1, 2, 3, 4, 5}}, Case{"zz", {}}}) {
    SCOPED_TRACE(c.text);
    Search(c.text);
    EXPECT_EQ(RowWeeks(), c.weeks);
    // The request button appears exactly when the search finds nothing.
    EXPECT_EQ(RequestShown(), c.weeks.empty());
    for (const WeekInfo& row : mods_->listWeekInfo) EXPECT_FALSE(row.canExpand);
  }
  // Matches "Amberlight" but not "Amber", so the row has to come from the week's second song.
  Search("amberl");
  ASSERT_EQ(mods_->listWeekInfo.size(), 1u);
  EXPECT_EQ(mods_->listWeekInfo[0].weekName, "Singer c0") << "made from the first matching song";
  // A mark set by hand: rebuilding the rows would overwrite it, so its survival proves that no
  // rebuild took place.
  mods_->listWeekInfo[0].weekName = "marked";
  Search("AMBERL");
  EXPECT_EQ(mods_->listWeekInfo[0].weekName, "marked") << "only the case changed: nothing happens";

  Search("");
  EXPECT_EQ(RowWeeks(), (std::vector<int>{0, 3, 4})) << "back to the mods, closed";
  EXPECT_FALSE(RequestShown());
}

TEST_F(ModListTest, TheSelectedCellDrawsALineToEachNextWeekOnThePathItsFirstFixes) {
  Open(testing::SingleWeekMods(5));
  // Straight into the level selection: a relation naming a week without a row is passed over.
  level_->listWeekRelationships = {Relation("w0", {"w1", "ghost", "w3"}), Relation("w1", {"w3", "w2"})};
  // Week 0 is already selected at opening, and the relations were set afterwards. Selecting week 1
  // and then week 0 makes a fresh selection that draws from them.
  mods_->OnClickWeekItem(1);
  mods_->OnClickWeekItem(0);
  // One row is 200 along x: 0, 200 is the line to w1 and 0, 600 the line to w3, three rows away.
  // "ghost" adds no points.
  EXPECT_EQ(PathXs(0, 0), (std::vector<float>{0, 200, 0, 600}))
      << "rows 1 and 3 away: both on the first path";
  EXPECT_TRUE(CellOfRow(0)->linePaths[1]->pathPoints.empty());
  // After the first line the path has two points and one segment; after the second it has four
  // points and three segments, which makes four in use.
  EXPECT_EQ(CellOfRow(0)->linePaths[0]->SegmentPool().InUseList().size(), 1u + 3u)
      << "each line places the whole path again over the last";
  EXPECT_TRUE(PathXs(1, 0).empty()) << "unselected cells have no lines";

  mods_->OnClickWeekItem(1);
  EXPECT_TRUE(PathXs(0, 0).empty()) << "the old selection's lines are cleared";
  EXPECT_TRUE(CellOfRow(1)->linePaths[0]->pathPoints.empty());
  // w3 comes first and is two rows away, which fixes the second path. w2 is one row away, a
  // distance that used the first path above, yet it follows w3. Each line takes four points here.
  EXPECT_EQ(PathXs(1, 1), (std::vector<float>{0, 0, 400, 400, 0, 0, 200, 200}))
      << "two rows away first: the second path for both";

  mods_->OnClickWeekItem(4);
  EXPECT_TRUE(PathXs(4, 0).empty() && PathXs(4, 1).empty()) << "a week without a relation has no lines";
}

TEST_F(ModListTest, ASelectedRowScrolledBackIntoViewDrawsItsLinesOnce) {
  Open(testing::SingleWeekMods(20));
  mods_->OnClickWeekItem(0);
  Step(60);
  ASSERT_EQ(PathXs(0, 0), (std::vector<float>{0, 200}));
  // Far enough to push row 0 out of view, so that its cell is given up and must be set up again on
  // return.
  mods_->scroller->JumpToDataIndex(3);
  Step(2);
  ASSERT_EQ(mods_->scroller->CellAtDataIndex(0), nullptr) << "row 0's cell went back to the list's store";
  mods_->scroller->JumpToDataIndex(0);
  Step(2);
  // Lines drawn twice would read 0, 200, 0, 200.
  EXPECT_EQ(PathXs(0, 0), (std::vector<float>{0, 200}))
      << "a cell made again for the row draws its lines once";
}

TEST_F(ModListTest, ARebuildMarkedStaleHappensAtTheNextEnablingOnly) {
  Open(ThreeMods(), 3);
  mods_->OnClickWeekItem(0);
  mods_->needReloadData = true;
  story_->SetActive(false);
  story_->SetActive(true);
  EXPECT_FALSE(mods_->needReloadData) << "cleared by the rebuild";
  EXPECT_EQ(RowWeeks(), (std::vector<int>{0, 1, 2, 3, 4}))
      << "rebuilt, and the selected week's mod opened again";

  // Opens c beside a. A rebuild would reopen just the selected week's mod and give 0, 3, 4, 5, so
  // keeping all six rows proves there was none.
  mods_->OnClickWeekItem(4);
  story_->SetActive(false);
  story_->SetActive(true);
  EXPECT_EQ(RowWeeks(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "no rebuild: both mods stay open";
}

TEST_F(ModListTest, DisablingDuringASearchClearsItForARebuildAtTheNextEnabling) {
  Open(ThreeMods(), 3);
  mods_->OnClickWeekItem(0);
  story_->SetActive(false);
  story_->SetActive(true);
  EXPECT_EQ(RowWeeks(), (std::vector<int>{0, 1, 2, 3, 4})) << "no search: nothing changes";
  EXPECT_FALSE(mods_->needReloadData);

  // Matches nothing, so the rows are empty before disabling and must stay so until the screen is
  // enabled again.
  Search("zz");
  ASSERT_TRUE(RequestShown());
  // Disabling clears the text and hides the button but leaves the rows alone; needReloadData
  // carries the pending rebuild over to the next enabling.
  story_->SetActive(false);
  EXPECT_TRUE(mods_->lastSearchKey.empty());
  EXPECT_EQ(mods_->searchInputField->Text(), "");
  EXPECT_TRUE(mods_->needReloadData);
  EXPECT_FALSE(RequestShown());
  EXPECT_TRUE(mods_->listWeekInfo.empty()) << "the rows wait for the enabling";
  story_->SetActive(true);
  EXPECT_EQ(RowWeeks(), (std::vector<int>{0, 1, 2, 3, 4})) << "rebuilt with the selected week's mod open";
}

TEST_F(ModListTest, ACellTouchSelectsItsWeekEverywhere) {
  Open(ThreeMods(), 0);
  ASSERT_EQ(RowWeeks(), (std::vector<int>{0, 1, 2, 3, 4}));
  WeekProgressionItem* cell = CellOfRow(4);
  ASSERT_NE(cell, nullptr);
  // Goes through the cell's own button, so the link from touch to list is covered as well. Row 4
  // is week 4 here because mod a is open.
  cell->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(mods_->selectedWeek, 4);
  EXPECT_EQ(level_->currentWeek, 4);
  EXPECT_EQ(Title(), "SINGER C0");
}

}  // namespace
}  // namespace tapline
