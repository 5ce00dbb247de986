/*
 * Builds the classic and the practice tab strips from cell templates and checks which tabs appear,
 * which one is marked and what a click loads. The classic strip is loaded by a call with the kind
 * and id to mark, and its clicks pass through the free-play screen, which remembers the selection.
 * The practice strip builds itself when it starts, from the story weeks unlocked in
 * PlayerDataStore, and its clicks load the song list given to it. The level's weeks supply the
 * label and icon of each mod tab, so unlocks have to be stored before a practice strip starts.
 */
#include "game/menus/browse/freeplay/free_play_tab_header_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/song_data.h"
#include "game/core/game_config.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/practice_free_play_tab_header_controller.h"
#include "game/menus/browse/freeplay/song_list_kind.h"
#include "game/storage/player_data_store.h"
#include "tests/game/menus/browse/song_list_fixture.h"

namespace tapline {
namespace {

using testing::BrowseSong;

// The classic and the practice strips over mods A (two weeks), B and the tutorial week "week0", with
// cell templates that carry a label, an icon, an on and an off object and a button.
class ClassicTabStripTest : public testing::SongListTest {
 protected:
  void SetUp() override {
    GameConfig::MIN_WEEK_IN_MOD_TO_UNLOCK_FIRST_WEEK = 0;
    UseCatalogue({BrowseSong("t1", "week0", "Intro", "Guide"), BrowseSong("a1", "A", "Alpha", "Mira"),
                  BrowseSong("a2", "A", "Aster", "Mira"), BrowseSong("b1", "B", "Bravo", "Orin")});
    catalogue_.listNewSongsID = {"b1"};
    level_->songData = engine::Ref<SongData>(&catalogue_);
    // A's two weeks carry different sprites, so a tab shows by its icon which week it was made
    // from.
    level_->weeksInfo = {Week(0, "week0", "week0", first_.get()), Week(1, "wa", "A", first_.get()),
                         Week(2, "wa2", "A", second_.get()), Week(3, "wb", "B", first_.get())};
    // Templates hang below an inactive holder and so stay out of the active scene, while the cells
    // made from them must come out active themselves.
    templates_ = engine::GameObject::Create("templates");
    templates_->SetActive(false);
  }
  // catalogue_ belongs to this fixture and is destroyed before the members of the base class, so
  // the level lets go of it first.
  void TearDown() override { level_->songData = {}; }

  WeekInfo Week(int week, std::string weekId, std::string modId, engine::Sprite* icon) {
    WeekInfo info;
    info.week = week;
    info.weekId = std::move(weekId);
    info.weekName = "Week " + std::to_string(week);
    info.modId = std::move(modId);
    info.iconOP = icon;
    return info;
  }
  FreePlayTabHeader* Template(const std::string& name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->GetTransform()->SetParent(templates_->GetTransform());
    auto* cell = root->AddComponent<FreePlayTabHeader>();
    const auto child = [root](const char* childName) {
      engine::GameObject* object = engine::GameObject::Create(childName);
      object->GetTransform()->SetParent(root->GetTransform());
      return object;
    };
    cell->text = child("Label")->AddComponent<engine::UiText>();
    engine::GameObject* icon = engine::CreateUiObject("Icon", root->GetTransform());
    // The square start makes the fitting visible: with the 8 by 4 sprite the width stays 40 and
    // the height becomes 40 * 4 / 8 = 20.
    engine::RectTransform::Of(*icon)->SetSizeDelta({40, 40});
    cell->icon = icon->AddComponent<engine::UiImage>();
    cell->listObjActive = {child("On")};
    cell->objInActive = child("Off");
    root->AddComponent<engine::Button>();
    return cell;
  }
  // Makes a strip on an active object. The classic strip then waits for LoadListTabHeader, while
  // the practice strip builds its tabs once the world steps. The search box starts outside the
  // strip, and loading the classic strip makes it the last child.
  template <class Strip>
  Strip* MakeStrip() {
    auto* strip = engine::GameObject::Create("strip")->AddComponent<Strip>();
    strip->tabAllTemplate = Template("TabAll");
    strip->tabNewTemplate = Template("TabNew");
    strip->tabFavoriteTemplate = Template("TabFavorite");
    strip->tabHeaderTemplate = Template("TabMod");
    strip->gSearchBox = engine::GameObject::Create("SearchBox");
    return strip;
  }
  // The cast is unchecked and holds because the fixture's templates are all FreePlayTabHeader
  // cells.
  static FreePlayTabHeader* Cell(const TabController& strip, size_t i) {
    return static_cast<FreePlayTabHeader*>(strip.TabHeaders().at(i).Get());
  }
  // Each tab as its object name, label and, when on, "+".
  static std::vector<std::string> Tabs(const TabController& strip) {
    std::vector<std::string> tabs;
    for (size_t i = 0; i < strip.TabHeaders().size(); ++i) {
      const FreePlayTabHeader* cell = Cell(strip, i);
      // Mod A with its first week, switched on, reads Tab_7A/Week 1+, where 7 is the kind and A
      // the mod id.
      tabs.push_back(cell->GetGameObject()->Name() + "/" + cell->text->Text() + (cell->active ? "+" : ""));
    }
    return tabs;
  }
  static void Click(const FreePlayTabHeader* cell) {
    cell->GetGameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  }

  SongData catalogue_;
  engine::Texture2D wide_{8, 4};
  engine::Texture2D tall_{4, 8};
  std::unique_ptr<engine::Sprite> first_ = engine::Sprite::Create(&wide_);
  std::unique_ptr<engine::Sprite> second_ = engine::Sprite::Create(&tall_);
  engine::GameObject* templates_ = nullptr;
};

TEST_F(ClassicTabStripTest, TabsAreNamedByKindAndModWithEachModsFirstWeekAndTheSearchBoxLast) {
  auto* strip = MakeStrip<FreePlayTabHeaderController>();
  strip->LoadListTabHeader(SongListKind::ALL_SONGS, "");
  EXPECT_EQ(Tabs(*strip), (std::vector<std::string>{"Tab_1/ALL+", "Tab_5/NEW", "Tab_2/Favorite",
                                                    "Tab_7A/Week 1", "Tab_7B/Week 3"}))
      << "a lone week0 has no tab; mod A keeps its first week";
  const FreePlayTabHeader* modA = Cell(*strip, 3);
  EXPECT_EQ(modA->week, 1);
  EXPECT_EQ(modA->modId, "A");
  EXPECT_EQ(modA->icon->GetSprite(), first_.get());
  EXPECT_EQ(engine::RectTransform::Of(*modA->icon->GetGameObject())->SizeDelta(), engine::Vector2(40, 20))
      << "the icon's height follows its sprite";
  EXPECT_EQ(strip->GetTransform()->Children().back(), strip->gSearchBox->GetTransform());
  for (size_t i = 0; i < strip->TabHeaders().size(); ++i)
    EXPECT_TRUE(Cell(*strip, i)->GetGameObject()->ActiveSelf());
}

TEST_F(ClassicTabStripTest, Week0GetsATabOnlyWithTwoSongs) {
  for (const auto& [songs, hasTab] : {std::pair{1, false}, std::pair{2, true}}) {
    SCOPED_TRACE(songs);
    std::vector<Song> catalogue = {BrowseSong("t1", "week0", "Intro", "Guide"),
                                   BrowseSong("b1", "B", "Bravo", "Orin")};
    if (songs == 2) catalogue.push_back(BrowseSong("t2", "week0", "Intro Two", "Guide"));
    UseCatalogue(catalogue);
    auto* strip = MakeStrip<FreePlayTabHeaderController>();
    strip->LoadListTabHeader(SongListKind::ALL_SONGS, "");
    const std::vector<std::string> tabs = Tabs(*strip);
    // Counting also catches a doubled tab, and matching just this name keeps the check apart from
    // the tabs of other weeks.
    EXPECT_EQ(std::count(tabs.begin(), tabs.end(), "Tab_7week0/Week 0"), hasTab ? 1 : 0);
  }
}

TEST_F(ClassicTabStripTest, MarksTheTabOfTheKindAndIdOrNone) {
  struct Case {
    int kind;
    std::string id;
    std::string on;  // empty: every tab off
  };
  auto* strip = MakeStrip<FreePlayTabHeaderController>();
  strip->LoadListTabHeader(SongListKind::MOD_SONGS, "B");
  EXPECT_TRUE(Cell(*strip, 4)->active) << "the build marks the requested mod";
  // Each case starts from the mark that the one before it left. The week id "wa" follows mod A, so
  // it must clear A's tab and not match it by week; the search and week kinds have no tab in this
  // strip.
  for (const Case& c :
       {Case{SongListKind::ALL_SONGS, "", "Tab_1"}, Case{SongListKind::NEWS_SONGS, "", "Tab_5"},
        Case{SongListKind::FAVOURITE_SONGS, "", "Tab_2"}, Case{SongListKind::MOD_SONGS, "A", "Tab_7A"},
        Case{SongListKind::MOD_SONGS, "wa", ""}, Case{SongListKind::SEARCH_SONGS, "Alpha", ""},
        Case{SongListKind::WEEK_SONGS, "", ""}}) {
    SCOPED_TRACE(std::to_string(c.kind) + c.id);
    strip->SetTabEnable(c.kind, c.id);
    for (size_t i = 0; i < strip->TabHeaders().size(); ++i) {
      const FreePlayTabHeader* cell = Cell(*strip, i);
      // An empty name equals no cell, so in those cases each tab must have its flag cleared, its
      // On object hidden and its Off object shown.
      const bool on = cell->GetGameObject()->Name() == c.on;
      EXPECT_EQ(cell->active, on) << cell->GetGameObject()->Name();
      EXPECT_EQ(cell->listObjActive.front()->ActiveSelf(), on);
      EXPECT_EQ(cell->objInActive->ActiveSelf(), !on);
    }
  }
}

TEST_F(ClassicTabStripTest, AClickSwitchesItsTabOnAndSelectsTheListOnTheScreen) {
  engine::GameObject* screen = engine::GameObject::Create("FreePlay");
  screen->SetActive(false);
  auto* freePlay = screen->AddComponent<FreePlayController>();
  freePlay->listSongController = list_;
  FreePlayController::listSelections().clear();
  auto* strip = MakeStrip<FreePlayTabHeaderController>();
  strip->freePlayController = freePlay;
  strip->LoadListTabHeader(SongListKind::ALL_SONGS, "");
  Step();  // the cells find their strip when they start
  Click(Cell(*strip, 3));
  EXPECT_EQ(Tabs(*strip), (std::vector<std::string>{"Tab_1/ALL", "Tab_5/NEW", "Tab_2/Favorite",
                                                    "Tab_7A/Week 1+", "Tab_7B/Week 3"}));
  EXPECT_EQ(list_->currentTab, SongListKind::MOD_SONGS);
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"a1", "a2"}));
  EXPECT_EQ(freePlay->GetListSelection().id, "A");
  // The selection still holds the id A here, so the empty id shows that a click replaces the id
  // along with the kind.
  Click(Cell(*strip, 1));
  EXPECT_EQ(list_->currentTab, SongListKind::NEWS_SONGS);
  EXPECT_EQ(freePlay->GetListSelection().id, "") << "a fixed tab carries no id";
  EXPECT_FALSE(Cell(*strip, 3)->active);
}

TEST_F(ClassicTabStripTest, TheClassicStripKeepsNewWithoutNewSongsThePracticeStripDropsIt) {
  catalogue_.listNewSongsID.clear();
  auto* classic = MakeStrip<FreePlayTabHeaderController>();
  classic->LoadListTabHeader(SongListKind::ALL_SONGS, "");
  EXPECT_EQ(Cell(*classic, 1)->GetGameObject()->Name(), "Tab_5");
  // Without an unlocked story week the practice strip would hold no mod tab; wb gives it mod B,
  // labelled Week 3.
  PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, "wb", 1);
  auto* practice = MakeStrip<PracticeFreePlayTabHeaderController>();
  Step();
  // Practice cells keep the names of their templates instead of the Tab_ names that the classic
  // strip gives.
  EXPECT_EQ(Tabs(*practice),
            (std::vector<std::string>{"TabAll/ALL+", "TabFavorite/Favorite", "TabMod/Week 3"}));
}

TEST_F(ClassicTabStripTest, PracticeShowsModsByTheirFirstUnlockedStoryWeekWithoutTheWeek0Rule) {
  struct Case {
    std::vector<std::string> unlocked;
    std::vector<std::string> tabs;
  };
  // In the second case A's first week is locked, so Week 2 stands for the mod, and week0 gets a
  // tab with its single song; the tabs follow the order of weeksInfo, not of unlocking. In the
  // third, wa and wa2 are both open and the earlier one gives A its one tab.
  for (const Case& c : {Case{{}, {"ALL+", "NEW", "Favorite"}},
                        Case{{"wa2", "week0"}, {"ALL+", "NEW", "Favorite", "Week 0", "Week 2"}},
                        Case{{"wa", "wa2", "wb"}, {"ALL+", "NEW", "Favorite", "Week 1", "Week 3"}}}) {
    SCOPED_TRACE(c.tabs.size());
    // Drops the unlocks of the case before; otherwise week0 from the second case would still add a
    // tab in the third.
    engine::PlayerPrefs::DeleteAll();
    for (const std::string& week : c.unlocked) PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, week, 1);
    PlayerDataStore::SetWeekUnlocked(GameMode::FreePlay, "wb",
                                     1);  // another mode's unlock counts for nothing
    // The strip builds its tabs during the step below, so each case makes a new one after its
    // unlocks are stored.
    auto* strip = MakeStrip<PracticeFreePlayTabHeaderController>();
    Step();
    std::vector<std::string> tabs;
    for (size_t i = 0; i < strip->TabHeaders().size(); ++i)
      tabs.push_back(Cell(*strip, i)->text->Text() + (Cell(*strip, i)->active ? "+" : ""));
    EXPECT_EQ(tabs, c.tabs);
    if (!c.unlocked.empty() && c.unlocked.front() == "wa2") {
      // Week 0 takes index 3 in this case and moves A to index 4.
      const FreePlayTabHeader* modA = Cell(*strip, 4);
      EXPECT_EQ(modA->week, 2);
      EXPECT_EQ(modA->icon->GetSprite(), second_.get()) << "the locked first week's icon is not used";
    }
  }
}

TEST_F(ClassicTabStripTest, PracticeLoadsNothingAtStartAndEveryClickReloads) {
  PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, "wa", 1);
  auto* strip = MakeStrip<PracticeFreePlayTabHeaderController>();
  strip->listSongController = list_;
  Step(2);
  EXPECT_TRUE(list_->listSongs.empty()) << "the strip asks for no list when it starts";
  ASSERT_EQ(strip->TabHeaders().size(), 4u);

  Click(Cell(*strip, 3));
  EXPECT_EQ(list_->listModId, "A");
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"a1", "a2"}));
  EXPECT_TRUE(Cell(*strip, 3)->active);
  EXPECT_FALSE(Cell(*strip, 0)->active);

  Click(Cell(*strip, 0));
  EXPECT_EQ(list_->currentTab, SongListKind::ALL_SONGS);
  EXPECT_EQ(RowIds().size(), 4u);
  // Emptied by hand so that a reload shows: were a click on the tab already on ignored, no rows
  // would come back.
  list_->listSongs.clear();
  Click(Cell(*strip, 0));
  EXPECT_EQ(RowIds().size(), 4u) << "the tab already on loads its list again";
  Click(Cell(*strip, 1));
  EXPECT_EQ(list_->currentTab, SongListKind::NEWS_SONGS);
  // Stored after the strip was built, so b1 appearing shows that the list reads favourites when
  // the tab is clicked.
  PlayerDataStore::SetFavoriteSong(GameMode::FreePlay, "b1", 1);
  Click(Cell(*strip, 2));
  EXPECT_EQ(list_->currentTab, SongListKind::FAVOURITE_SONGS);
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"b1"}));
}

}  // namespace
}  // namespace tapline
