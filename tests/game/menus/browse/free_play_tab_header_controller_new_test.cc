/*
 * Drives the free-play tab strip through its own methods and reads the result from its shown
 * records. A build merges the fixed tabs, the pin orders in PlayerDataStore and the level's weeks
 * into one row; selecting, pinning, searching and clicking then work on that row and on the
 * current tab. Records are flattened to short strings, so one comparison covers kind, mod, pin
 * mark and order. The last test exercises the list selection that the screen keeps for each game
 * mode.
 */
#include "game/menus/browse/freeplay/free_play_tab_header_controller_new.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/song_list_kind.h"
#include "game/storage/player_data_store.h"
#include "tests/game/menus/browse/song_list_fixture.h"

namespace tapline {
namespace {

using testing::BrowseSong;

// The strip over a catalogue of four mods (A, B, C and the tutorial's "week0" with a single song), bound
// to a free-play screen and its song list.
class TabStripTest : public testing::SongListTest {
 protected:
  void SetUp() override {
    UseCatalogue({BrowseSong("w0", "w0", "Intro", "Guide"), BrowseSong("a1", "A", "Alpha", "Mira"),
                  BrowseSong("b1", "B", "Bravo", "Orin"), BrowseSong("b2", "B", "Beta", "Orin"),
                  BrowseSong("c1", "C", "Charlie", "Vex")});
    // B owns two weeks, wb and wb2, so a strip with a tab for each week instead of each mod would
    // show a second 7B.
    level_->weeksInfo = {Week(0, "week0", "w0"), Week(1, "wa", "A"), Week(2, "wb", "B"), Week(3, "wb2", "B"),
                         Week(4, "wc", "C")};
    engine::GameObject* screen = engine::GameObject::Create("FreePlay");
    screen->SetActive(false);
    freePlay_ = screen->AddComponent<FreePlayController>();
    freePlay_->listSongController = list_;
    strip_ = screen->AddComponent<FreePlayTabHeaderControllerNew>();
    strip_->freePlayController = freePlay_;
    freePlay_->tabHeaderController = strip_;
  }
  WeekInfo Week(int week, std::string weekId, std::string modId) {
    WeekInfo info;
    info.week = week;
    info.weekId = std::move(weekId);
    info.weekName = "Week of " + modId;
    info.modId = std::move(modId);
    info.iconOP = icon_.get();
    return info;
  }
  // The strip as kind and mod id, a pinned copy marked with "*".
  std::vector<std::string> Shown() const {
    std::vector<std::string> tabs;
    for (const FreePlayTabHeaderDataPtr& record : strip_->shownTabs)
      tabs.push_back(std::to_string(record->type) + record->modId + (record->isPinned ? "*" : ""));
    return tabs;
  }
  void SelectMod(const std::string& modId) { strip_->SetTabEnable(SongListKind::MOD_SONGS, modId); }

  engine::Texture2D texture_{4, 4};
  // Made from texture_, which is therefore declared first: members are built in declaration order
  // and destroyed in reverse. The weeks keep just a raw pointer to this sprite.
  std::unique_ptr<engine::Sprite> icon_ = engine::Sprite::Create(&texture_);
  FreePlayController* freePlay_ = nullptr;
  FreePlayTabHeaderControllerNew* strip_ = nullptr;
};

TEST_F(TabStripTest, BuildsFixedTabsPinsAndModsWithoutTheShortWeek0) {
  strip_->BuildTabList(SongListKind::ALL_SONGS, "");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "5", "2", "1002", "1002", "7A", "7B", "7C"}));
  ASSERT_NE(strip_->currentTab, nullptr);
  EXPECT_EQ(strip_->currentTab->type, SongListKind::ALL_SONGS);
  // A pinned week0 keeps its pinned tab.
  PlayerDataStore::SetModPinStatus(GameMode::FreePlay, "w0", 1);
  // The pin was written straight to the store, so the strip is rebuilt to pick it up. The mod
  // appears as 7w0* between the two 1002 entries, while its single song still keeps it out of the
  // unpinned mods.
  strip_->BuildTabList(SongListKind::MOD_SONGS, "B");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "5", "2", "1002", "7w0*", "1002", "7A", "7B", "7C"}));
  EXPECT_EQ(strip_->currentTab->modId, "B");
}

// Pin orders come from a stored counter: A gets 1, B gets 2, unpinning A writes 0 and leaves the
// counter alone, and pinning A again gives 3. Numbering by the count of pinned mods would give A
// the order 2, equal to B's, and a rebuild could not tell which came later.
TEST_F(TabStripTest, PinsGoToTheEndOfThePinnedGroupAndTheCounterOnlyGrows) {
  strip_->BuildTabList(SongListKind::ALL_SONGS, "");
  SelectMod("A");
  strip_->OnClickPinModButton();
  SelectMod("B");
  strip_->OnClickPinModButton();
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"1", "5", "2", "1002", "7A*", "7B*", "1002", "7A", "7B", "7C"}));
  // Entry 4 is 7A* and entry 7 is 7A. A also stays the current tab through both pin clicks that
  // follow, so the second one pins it again.
  SelectMod("A");
  EXPECT_TRUE(strip_->shownTabs[4]->active && strip_->shownTabs[7]->active) << "both copies are marked";
  strip_->OnClickPinModButton();  // unpin A
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "5", "2", "1002", "7B*", "1002", "7A", "7B", "7C"}));
  EXPECT_EQ(PlayerDataStore::GetModPinStatus(GameMode::FreePlay, "A"), 0);
  strip_->OnClickPinModButton();  // pin A again: a new, higher order, after B
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"1", "5", "2", "1002", "7B*", "7A*", "1002", "7A", "7B", "7C"}));
  EXPECT_EQ(PlayerDataStore::GetModPinStatus(GameMode::FreePlay, "A"), 3);
  EXPECT_EQ(PlayerDataStore::GetModPinnedIndex(GameMode::FreePlay), 3);
  // Rebuilt from the stored orders, the group keeps that order.
  strip_->BuildTabList(SongListKind::ALL_SONGS, "");
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"1", "5", "2", "1002", "7B*", "7A*", "1002", "7A", "7B", "7C"}));
}

TEST_F(TabStripTest, WithoutACurrentTabThePinButtonDoesNothing) {
  // No tab has the search kind, so the build ends without a current tab. The counter at 0 shows
  // that the click used no pin order, and the 8 entries that no pinned copy appeared.
  strip_->BuildTabList(SongListKind::SEARCH_SONGS, "");
  ASSERT_EQ(strip_->currentTab, nullptr);
  strip_->OnClickPinModButton();
  EXPECT_EQ(PlayerDataStore::GetModPinnedIndex(GameMode::FreePlay), 0);
  EXPECT_EQ(Shown().size(), 8u);
}

TEST_F(TabStripTest, NegativePinOrdersCountAsNotPinnedAndStayStored) {
  PlayerDataStore::SetModPinStatus(GameMode::FreePlay, "C", -4);
  strip_->BuildTabList(SongListKind::ALL_SONGS, "");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "5", "2", "1002", "1002", "7A", "7B", "7C"}));
  EXPECT_EQ(PlayerDataStore::GetModPinStatus(GameMode::FreePlay, "C"), -4);
}

TEST_F(TabStripTest, ASearchNarrowsTheStripAndAClickWhileFilteredJumpsBackToItsWeek) {
  engine::GameObject* field = engine::GameObject::Create("search");
  strip_->searchInputField = field->AddComponent<engine::InputField>();
  PlayerDataStore::SetModPinStatus(GameMode::FreePlay, "B", 1);
  strip_->BuildTabList(SongListKind::ALL_SONGS, "");
  // The text is set without its change event, so the handler is called by hand. Of the song names
  // just Beta contains "ta", which leaves B's two copies and drops the fixed tabs.
  strip_->searchInputField->SetTextWithoutNotify("ta");  // Beta
  strip_->OnSearchSongValueChanged();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"7B*", "7B"})) << "a pinned mod shows twice";
  EXPECT_TRUE(strip_->isSearching);
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"b2"}));

  FreePlayTabHeaderNew cell;
  // Entry 1 is the plain copy of B. The click lists the whole mod, b1 as well as the matched b2,
  // and the strip returns to its 8 entries plus B's pinned copy.
  cell.data = strip_->shownTabs[1];
  strip_->OnClickTabHeader(cell);
  EXPECT_FALSE(strip_->isSearching);
  EXPECT_EQ(strip_->searchInputField->Text(), "");
  EXPECT_EQ(Shown().size(), 9u);
  EXPECT_EQ(list_->currentTab, SongListKind::MOD_SONGS);
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"b1", "b2"}));

  strip_->searchInputField->SetTextWithoutNotify("");
  strip_->OnSearchSongValueChanged();
  EXPECT_FALSE(strip_->isSearching);
}

// The free-play screen's memory of the list per game mode and its same-list toggle.
TEST_F(TabStripTest, TheScreenRemembersTheListPerModeAndTogglesTopAndBottom) {
  // The selections are static and outlive a test; the count of two at the end needs an empty
  // start.
  FreePlayController::listSelections().clear();
  freePlay_->gameMode = GameMode::FreePlay;
  freePlay_->SelectListSong(SongListKind::MOD_SONGS, false, "B", 0);
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"b1", "b2"}));
  freePlay_->gameMode = GameMode::PracticeFreePlay;
  EXPECT_EQ(freePlay_->GetListSelection().tab, SongListKind::ALL_SONGS) << "a new mode starts on ALL";
  freePlay_->SelectListSong(SongListKind::FAVOURITE_SONGS, false, "", 0);
  freePlay_->gameMode = GameMode::FreePlay;
  EXPECT_EQ(freePlay_->GetListSelection().tab, SongListKind::MOD_SONGS);
  EXPECT_EQ(freePlay_->GetListSelection().id, "B");

  std::vector<bool> toggles;
  // The first pass already counts as a repeat, because B is what FreePlay remembers; the
  // favourites chosen in between belong to the other mode. The third pass leaves the flag true, so
  // the false after ALL_SONGS comes from the reset.
  for (int i = 0; i < 3; ++i) {
    freePlay_->SelectListSong(SongListKind::MOD_SONGS, false, "B", 0);
    toggles.push_back(freePlay_->scrolledToTop);
  }
  EXPECT_EQ(toggles, (std::vector<bool>{true, false, true})) << "top, bottom, top";
  freePlay_->SelectListSong(SongListKind::ALL_SONGS, false, "", 0);
  EXPECT_FALSE(freePlay_->scrolledToTop) << "another list resets the toggle";
  EXPECT_EQ(FreePlayController::listSelections().size(), 2u);
}

}  // namespace
}  // namespace tapline
