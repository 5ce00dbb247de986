/*
 * Drives the map selection list through its visible behaviour: entries, search, unlocking by ad,
 * putting a stage in use, delayed previews, and the loader that fills a plain container. Most
 * tests open the view through the fixture, act on the MapSelect returned by Maps(), then read back
 * widget state, the id stored under kMapKey and the children of the preview holder. A stored id,
 * an unlocked entry or an extra song that opening must notice is set before OpenView. Delays and
 * asynchronous work are crossed by stepping the world. The last test wires its own owner, cell
 * template and container instead of opening the view.
 */
#include "game/menus/browse/custom/map_select.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite_renderer.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/menus/browse/custom/map_select_cell.h"
#include "game/menus/browse/custom/map_select_list_load.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"
#include "tests/game/menus/browse/custom_list_fixture.h"

namespace tapline {
namespace {

// Both helpers look at the holder afresh on each call. A pointer from Preview() must not be kept
// across a click on a cell, because a click empties the holder.
class MapSelectTest : public testing::CustomListTest {
 protected:
  // The stage previews under the holder.
  MapData* Preview() const {
    engine::Transform* holder = Maps().tCharacterShow.Get();
    for (int i = 0; i < holder->ChildCount(); ++i)
      if (auto* map = holder->GetChild(i)->GetGameObject()->GetComponent<MapData>()) return map;
    // Null means either an empty holder or one whose children carry no MapData.
    return nullptr;
  }
  // Counts every direct child, so a second stage left beside the first shows as 2, where Preview()
  // would still return just the first.
  int PreviewCount() const { return Maps().tCharacterShow->ChildCount(); }
};

// Nothing is clicked here: opening alone has to store the default id, select its cell and start
// the delayed preview.
TEST_F(MapSelectTest, TheFirstOpeningUsesTheDefaultMapAndPreviewsItASecondLater) {
  OpenView("Map");
  MapSelect& maps = Maps();
  ASSERT_TRUE(maps.GetGameObject()->ActiveInHierarchy());
  std::vector<std::string> expected = {"default-map"};
  // Built from the fixture's catalogue, so the expectation follows it; the default entry stands in
  // front and appears once.
  for (const std::string& id : CatalogueIds()) expected.push_back(id);
  EXPECT_EQ(ShownIds(maps), expected) << "the default entry, then every song offering its stage";
  EXPECT_EQ(maps.allSongs.front()->songName, "Default Map");
  EXPECT_EQ(maps.allSongs.front()->singer, "Default Map");
  // The default entry is no catalogue song of its own, so its icon is compared with that of the
  // first song in the catalogue, which must not be empty.
  EXPECT_EQ(maps.allSongs.front()->opCharacterIcon, LevelController::ins->listSong.front()->opCharacterIcon);
  EXPECT_EQ(maps.selectedId, "default-map");
  EXPECT_EQ(engine::PlayerPrefs::GetString(kMapKey, ""), "default-map") << "stored at the first opening";
  CharacterSelectCell* cell = CellOf(maps, "default-map");
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->isInUse);
  EXPECT_TRUE(cell->isSelect);
  EXPECT_FALSE(cell->isLock) << "the default ids are owned";
  // Name and singer are the same text for this entry, so a label joining the two would read
  // "Default Map" twice.
  EXPECT_EQ(static_cast<MapSelectCell*>(cell)->text->Text(), "Default Map") << "named once";
  EXPECT_EQ(cell->characterDescription, "Use default song!");

  EXPECT_EQ(Preview(), nullptr) << "not before its delay";
  // Enough steps to outlast the delay with some to spare; at sixty steps a second, 70 steps are
  // about 1.17 seconds.
  Step(70);
  MapData* stage = Preview();
  ASSERT_NE(stage, nullptr) << "the default stage about a second later, unasked";
  // Either singer slot may be empty, so each is tested before it is dereferenced; a stage without
  // singers passes.
  for (const engine::Ref<Character>* slot : {&stage->myPlayer, &stage->opPlayer}) {
    if (*slot) {
      EXPECT_FALSE((*slot)->GetGameObject()->ActiveSelf()) << "the singers are hidden";
    }
  }
  // While a stage is on show, both the info panel and the preview button give way to it.
  EXPECT_FALSE(Shown(maps.previewContainer));
  EXPECT_FALSE(Shown(maps.buttonPreview));
  // The template supplies the unraised sorting order, so no number from the asset is fixed here.
  // Both searches take the first renderer they find, which compares like with like as long as the
  // instance keeps the template's child order.
  const auto* own =
      engine::Templates::Load("maps/default-map")->GetComponentInChildren<engine::SpriteRenderer>(true);
  const auto* shown = stage->GetGameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(shown, nullptr);
  // The raise is relative and applied once: a template order of 3 must become 3 + kSortingRaise,
  // and raising twice would fail.
  EXPECT_EQ(shown->SortingOrder(), own->SortingOrder() + MapSelect::kSortingRaise);

  // One preview per selection: asking again adds none until another cell is clicked.
  maps.PreviewMap(0);
  // The request had no delay, so five steps give an unwanted second stage time to appear before
  // the count is read.
  Step(5);
  EXPECT_EQ(PreviewCount(), 1);
}

// A stored id that no entry has is left as it was: nothing is in use or selected automatically, and the
// preview has no cell to show.
TEST_F(MapSelectTest, AStoredIdNamingNoEntryIsKeptAndNothingIsPutInUse) {
  // Stored before the view opens: the default id is written at opening when nothing is stored yet,
  // and this shows that an existing value is not overwritten.
  engine::PlayerPrefs::SetString(kMapKey, "gone-stage");
  // The capture has to exist before OpenView, since the error is logged while the view opens.
  engine::LogCapture log;
  OpenView("Map");
  MapSelect& maps = Maps();
  EXPECT_TRUE(log.Contains("gone-stage names no entry", engine::LogLevel::kError));
  EXPECT_EQ(engine::PlayerPrefs::GetString(kMapKey, ""), "gone-stage");
  for (engine::ListCell* cell : maps.scroller->ActiveCells())
    EXPECT_FALSE(static_cast<CharacterSelectCell*>(cell)->isInUse);
  // With no current cell, the PreviewMap call below has nothing to show and answers with a message
  // instead of a stage.
  EXPECT_FALSE(maps.currentCell);
  maps.PreviewMap(0);
  // Comparing the whole list also proves that the message was shown exactly once.
  EXPECT_EQ(ShownToasts(), (std::vector<std::string>{"Can not preview this map, please try again later!"}));
  Step(10);
  EXPECT_EQ(PreviewCount(), 0);
}

TEST_F(MapSelectTest, TheSearchMatchesNameSingerOrIdAndKeepsTheSelection) {
  OpenView("Map");
  MapSelect& maps = Maps();
  struct Case {
    std::string text;
    std::vector<std::string> ids;
  };
  // "DEFAULT" and "NEON_" match lower-case ids, so case is ignored. "mira" occurs in none of the
  // three ids it finds, so it must match through the name or the singer.
  for (const Case& c :
       {Case{"DEFAULT", {"default-map"}}, Case{"mira", {"week1_dawn", "week1_drift", "week1_dusk"}},
        Case{"Dusk", {"week1_dusk"}}, Case{"NEON_", {"neon_glow", "neon_haze"}},
        Case{"nothing at all", {}}}) {
    SCOPED_TRACE(c.text);
    maps.searchInputField->SetText(c.text);
    // Read with no step in between, so the filter has to run within the SetText call itself.
    EXPECT_EQ(ShownIds(maps), c.ids);
    // Holds even when the selected entry is filtered out, as with "mira" or the text that matches
    // nothing.
    EXPECT_EQ(maps.selectedId, "default-map");
  }
  maps.searchInputField->SetText("");
  EXPECT_EQ(ShownIds(maps).size(), CatalogueIds().size() + 1);

  // Entries replaced after the list started are searched by their own keys.
  auto late = std::make_shared<Song>();
  late->id = "late_stage";
  late->songName = "Late Arrival";
  // Keys worked out for the earlier entries say nothing about this one. "arrival" is found in the
  // name "Late Arrival" and not in the id "late_stage", so the keys must come from the new record.
  maps.allSongs = {maps.allSongs.front(), late};
  maps.searchInputField->SetText("arrival");
  EXPECT_EQ(ShownIds(maps), (std::vector<std::string>{"late_stage"}));
}

// Enabling again puts the selected entry third from the top, within the filtered entries, or at row 0.
TEST_F(MapSelectTest, EnablingAgainJumpsTwoRowsAboveTheSelectedEntry) {
  PlayerDataStore::SetCharacterUnlocked("MAP-", "free_breeze", 1);
  engine::PlayerPrefs::SetString(kMapKey, "free_breeze");
  OpenView("Map");
  MapSelect& maps = Maps();
  const std::vector<std::string> ids = ShownIds(maps);
  const int row = static_cast<int>(std::find(ids.begin(), ids.end(), "free_breeze") - ids.begin());
  // Keeps row - 2 from going negative, so the expected start is a real jump and not the clamp at
  // row 0.
  ASSERT_GE(row, 2);
  EXPECT_EQ(maps.selectedId, "free_breeze");
  EXPECT_EQ(maps.scroller->StartDataIndex(), row - 2);
  struct Case {
    std::string search;
    int firstRow;
  };
  // The jump works on positions in the filtered list: an entry at 0, 1 or 2 there, or absent from
  // it, gives row 0. The empty search comes last to prove that the selection outlived both
  // filters.
  for (const Case& c : {Case{"lumi", 0}, Case{"week", 0}, Case{"", row - 2}}) {
    SCOPED_TRACE(c.search);
    maps.searchInputField->SetText(c.search);
    // Changing the search alone does not make this jump; it belongs to enabling, hence the switch
    // off and on.
    maps.GetGameObject()->SetActive(false);
    maps.GetGameObject()->SetActive(true);
    EXPECT_EQ(maps.scroller->StartDataIndex(), c.firstRow);
  }
}

// An ordinary locked stage reads FREE and goes into use after the ad; one from a template that no ad unlocks
// is an event's, whatever its lock.
TEST_F(MapSelectTest, AFreeStageIsUnlockedByAnAdAndAnEventStageNeverOffersOne) {
  OpenView("Map");
  MapSelect& maps = Maps();
  // A row scrolled out of view may have no cell, so it is brought into view before the click looks
  // for one.
  Reveal(maps, "week2_pulse");
  ASSERT_NO_FATAL_FAILURE(Click(maps, "week2_pulse"));
  EXPECT_TRUE(CellOf(maps, "week2_pulse")->isLock);
  ASSERT_TRUE(Shown(maps.gButtonUnlockAds));
  EXPECT_EQ(ButtonLabel(maps.gButtonUnlockAds), "FREE");
  EXPECT_TRUE(maps.gButtonUnlockAds->GetTransform()->Find("InUse")->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Shown(maps.gButtonUnlockCoin));
  EXPECT_FALSE(Shown(maps.gButtonUse));
  EXPECT_EQ(maps.guideText->Text(), "");
  EXPECT_TRUE(Shown(maps.previewContainer)) << "the info panel of an ordinary entry";
  EXPECT_EQ(maps.textInfo->Text(), "Orin\n-----------\nPulse");

  // The order matters: an ad must be ready before the unlock is pressed, and WatchLastAd then
  // completes the ad which that press asked for.
  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  maps.OnPreviewUnlockWithAds();
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  Step(3);
  EXPECT_TRUE(PlayerDataStore::IsCharacterUnlocked("MAP-", "week2_pulse"));
  EXPECT_EQ(engine::PlayerPrefs::GetString(kMapKey, ""), "week2_pulse") << "put in use at once";
  EXPECT_TRUE(CellOf(maps, "week2_pulse")->isInUse);

  // The event-only template: the guide says so for a locked and an unlocked entry, and no button offers an
  // ad, not even after a use.
  for (engine::ListCell* cell : maps.scroller->ActiveCells())
    static_cast<CharacterSelectCell*>(cell)->canUnlockByAds = false;
  // The second id was unlocked by the ad above and the first is still locked. Both get the same
  // guide text, so the cell's canUnlockByAds flag decides it and not the lock.
  for (const char* id : {"week2_tide", "week2_pulse"}) {
    SCOPED_TRACE(id);
    ASSERT_NO_FATAL_FAILURE(Click(maps, id));
    EXPECT_EQ(maps.guideText->Text(), "This map is received from event only!");
    EXPECT_FALSE(Shown(maps.gButtonUnlockAds));
  }
  ASSERT_NO_FATAL_FAILURE(Click(maps, "week2_tide"));
  // Calls the use directly, past the buttons, on the cell selected by the click just before. What
  // is checked is the button refresh that follows a use.
  maps.StartUseCharacter(maps.currentCell.Get());
  Step(2);
  EXPECT_FALSE(Shown(maps.gButtonUnlockAds)) << "a use offers no ad for an event's stage";
}

// The stage cannot be had: the player is told and the choice stays the one before.
TEST_F(MapSelectTest, AStageThatCannotBeHadIsNotStored) {
  auto remote = std::make_shared<Song>();
  remote->id = "far_stage";
  remote->songName = "Far";
  remote->singer = "Vex";
  remote->isIncludeInBuild = false;  // and no address to fetch it from
  OpenModeSelect();
  // The song joins the catalogue before the view opens, because the list takes its entries from
  // there at opening.
  LevelController::ins->listSong.push_back(remote);
  // Owned, so that the click offers the use button; a locked entry would offer the ad instead and
  // never reach the failing use.
  PlayerDataStore::SetCharacterUnlocked("MAP-", "far_stage", 1);
  OpenView("Map");
  MapSelect& maps = Maps();
  ASSERT_EQ(engine::PlayerPrefs::GetString(kMapKey, ""), "default-map");
  Reveal(maps, "far_stage");
  ASSERT_NO_FATAL_FAILURE(Click(maps, "far_stage"));
  ASSERT_TRUE(Shown(maps.gButtonUse));
  // Starts after the click, so the error found below comes from the attempted use.
  engine::LogCapture log;
  maps.OnPreviewUse();
  Step(3);
  EXPECT_EQ(engine::PlayerPrefs::GetString(kMapKey, ""), "default-map");
  EXPECT_EQ(ShownToasts(), (std::vector<std::string>{"Download failed"}));
  EXPECT_TRUE(log.Contains("far_stage could not be had", engine::LogLevel::kError));
  // The list still stands at far_stage, so the default row is brought back before its cell is
  // read.
  Reveal(maps, "default-map");
  ASSERT_NE(CellOf(maps, "default-map"), nullptr);
  EXPECT_TRUE(CellOf(maps, "default-map")->isInUse);
}

TEST_F(MapSelectTest, PressingPreviewTwiceShowsOneStageAndAClickDuringTheDelayStopsIt) {
  PlayerDataStore::SetCharacterUnlocked("MAP-", "week1_dawn", 1);
  OpenView("Map");
  MapSelect& maps = Maps();
  // Waits for the automatic preview, so that the next click has a stage to clear.
  Step(70);
  ASSERT_EQ(PreviewCount(), 1) << "the default stage";
  ASSERT_NO_FATAL_FAILURE(Click(maps, "week1_dawn"));
  EXPECT_EQ(PreviewCount(), 0) << "a click clears the preview area";
  ASSERT_TRUE(Shown(maps.buttonPreview));
  maps.PreviewMap(0.5f);
  // Five steps leave the half-second delay running, so the click below arrives before any loading.
  Step(5);
  ASSERT_NO_FATAL_FAILURE(Click(maps, "week1_drift"));
  // Makes 45 steps since the request, about 0.75 seconds at sixty a second. A delay that had not
  // been stopped would have ended by now and left a stage.
  Step(40);
  EXPECT_EQ(PreviewCount(), 0) << "stopped before anything was loaded";

  ASSERT_NO_FATAL_FAILURE(Click(maps, "week1_dawn"));
  // No step separates the two calls, so the second arrives before the first has put a stage under
  // the holder; just one may come of them.
  maps.PreviewMap(0);
  maps.PreviewMap(0);
  Step(5);
  EXPECT_EQ(PreviewCount(), 1);
  EXPECT_FALSE(Shown(maps.buttonPreview));

  // The selected, unlocked stage clicked again: the preview goes and the info panel comes back.
  ASSERT_NO_FATAL_FAILURE(Click(maps, "week1_dawn"));
  EXPECT_EQ(PreviewCount(), 0);
  EXPECT_TRUE(Shown(maps.previewContainer));
  EXPECT_TRUE(Shown(maps.buttonPreview));
}

// The loader fills a plain container: the default map first, then one catalogue song per physics step,
// and at the end the stage in use is shown and used.
TEST_F(MapSelectTest, TheLoaderAddsOneCatalogueSongPerPhysicsStepThenUsesTheStageInUse) {
  engine::GameObject* screen = engine::GameObject::Create("Screen");
  auto* owner = screen->AddComponent<CharacterSelect>();
  // The same prefix under which the other tests unlock stages, so lock states are looked up in the
  // same store.
  owner->selectId = "MAP-";
  owner->listSpriteDefault = {"default-map"};
  owner->isInitialized = true;  // the loader's cells, not a first-open set-up, are under test
  engine::GameObject* prototype = engine::GameObject::Create("CellTemplate");
  prototype->SetActive(false);
  auto* cell = prototype->AddComponent<MapSelectCell>();
  engine::GameObject* label = engine::GameObject::Create("Label");
  label->GetTransform()->SetParent(prototype->GetTransform(), false);
  label->AddComponent<engine::UiText>();
  engine::GameObject* icon = engine::GameObject::Create("Icon");
  icon->GetTransform()->SetParent(prototype->GetTransform(), false);
  cell->image = icon->AddComponent<engine::UiImage>();

  engine::GameObject* container = engine::GameObject::Create("Container");
  // Stays inactive until owner, template and parent are all assigned; SetActive(true) below is
  // what sets the loader going.
  container->SetActive(false);
  auto* loader = container->AddComponent<MapSelectListLoad>();
  loader->BGSelect = owner;
  loader->cellTemplate = cell;
  owner->tParentIcon = container->GetTransform();
  container->SetActive(true);
  // Counts catalogue songs alone; with the default map in front, a full container holds songs + 1
  // cells.
  const int songs = static_cast<int>(LevelController::ins->GetSongData()->listSong.size());
  Step();
  const int early = container->GetTransform()->ChildCount();
  EXPECT_GE(early, 1);
  EXPECT_LT(early, songs) << "spread over physics steps";
  // A step need not include a physics step, so up to three are allowed per song: ten songs give at
  // most 30 steps to reach 11 children. The bound lets a stalled loader fail the assertion below
  // and not hang the test.
  for (int i = 0; i < songs * 3 && container->GetTransform()->ChildCount() < songs + 1; ++i) Step();
  ASSERT_EQ(container->GetTransform()->ChildCount(), songs + 1);

  auto* first = container->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<MapSelectCell>();
  EXPECT_EQ(first->characterModel, "default-map");
  EXPECT_EQ(first->GetGameObject()->GetComponentInChildren<engine::UiText>(true)->Text(), "Default Map");
  EXPECT_FALSE(first->image->GetGameObject()->ActiveSelf()) << "no icon";
  auto* second = container->GetTransform()->GetChild(1)->GetGameObject()->GetComponent<MapSelectCell>();
  // Children keep the order in which they were added, so child i + 1 belongs to catalogue song i.
  EXPECT_EQ(second->characterModel, LevelController::ins->GetSongData()->listSong.front()->id);
  EXPECT_EQ(second->BGSelect.Get(), owner);
  EXPECT_TRUE(second->isLock);
  // Showing and using the stage follows the last cell, so it gets a few more steps.
  Step(3);
  EXPECT_EQ(owner->currentCell.Get(), first);
  EXPECT_EQ(owner->selectedId, "default-map") << "the stage in use was shown";
  EXPECT_EQ(engine::PlayerPrefs::GetString(kMapKey, ""), "default-map") << "and used";
}

}  // namespace
}  // namespace tapline
