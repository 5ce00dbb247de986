/*
 * Exercises the list in which a player picks the song whose music replaces that of the others, and
 * the cells and disc pictures that go with it. The list tests open the view through the shared
 * fixture and follow a choice from the cell to the id stored in the player preferences, including
 * choices that must not be stored. The cell and picture tests build their objects by hand in a
 * bare world, without opening the view.
 */
#include "game/menus/browse/custom/list_song_select_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/menus/browse/custom/song_disc_avatar.h"
#include "game/menus/browse/custom/song_select_cell.h"
#include "game/menus/browse/custom/song_select_cell_view.h"
#include "game/storage/player_data_store.h"
#include "tests/game/menus/browse/custom_list_fixture.h"

namespace tapline {
namespace {

using ListSongSelectTest = testing::CustomListTest;

TEST_F(ListSongSelectTest, TheFirstOpeningListsEverySongAndUsesTheDefaultSongWithoutAStage) {
  OpenView("Song");
  ListSongSelectController& songs = Songs();
  ASSERT_TRUE(songs.GetGameObject()->ActiveInHierarchy());
  EXPECT_FALSE(Maps().GetGameObject()->ActiveInHierarchy()) << "one list at a time";
  // The default entry is no catalogue song; it stands ahead of the catalogue, whose order is kept.
  std::vector<std::string> expected = {"default-song"};
  for (const std::string& id : CatalogueIds()) expected.push_back(id);
  EXPECT_EQ(ShownIds(songs), expected);
  EXPECT_EQ(songs.allSongs.front()->songName, "Default Song");
  EXPECT_EQ(songs.selectedId, "default-song");
  EXPECT_EQ(engine::PlayerPrefs::GetString(kSongKey, ""), "default-song") << "no stage of that id is needed";
  EXPECT_EQ(songs.guideText->Text(), "Use custom song will not submit score to leaderboard");
  CharacterSelectCell* cell = CellOf(songs, "default-song");
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->isInUse);
  EXPECT_EQ(cell->characterDescription, "Use default song!");
  EXPECT_EQ(songs.tDescription->Text(), "Use default song!");
  auto* dawn = static_cast<SongSelectCell*>(CellOf(songs, "tutorial"));
  ASSERT_NE(dawn, nullptr);
  // The label is the singer, a dashed rule and the song name, so "Guide" is the singer here.
  EXPECT_EQ(dawn->text->Text(), "Guide\n---------\nFirst Steps");
  EXPECT_EQ(dawn->BGSelect.Get(), &songs);
}

// The music of an unlocked song is chosen; a later enable shows the guide line again, whatever it read,
// and puts the chosen song at the top of the list, or row 0 once the search hides it.
TEST_F(ListSongSelectTest, AChosenSongIsStoredAndEachEnableRestoresTheGuideAndJumpsToIt) {
  // Unlocked before the view opens. The use button is expected for this song only because it is
  // unlocked and not yet in use.
  PlayerDataStore::SetCharacterUnlocked("SONG-", "neon_glow", 1);
  OpenView("Song");
  ListSongSelectController& songs = Songs();
  ASSERT_NO_FATAL_FAILURE(Click(songs, "neon_glow"));
  ASSERT_TRUE(Shown(songs.gButtonUse));
  songs.OnPreviewUse();
  Step(2);
  EXPECT_EQ(engine::PlayerPrefs::GetString(kSongKey, ""), "neon_glow");
  EXPECT_FALSE(Shown(songs.gButtonUse)) << "in use now";

  const std::vector<std::string> ids = ShownIds(songs);
  // The position of the chosen song in the unfiltered list is the row expected at the top when the
  // search text is empty.
  const int row = static_cast<int>(std::find(ids.begin(), ids.end(), "neon_glow") - ids.begin());
  struct Case {
    std::string search;
    int firstRow;
  };
  for (const Case& c : {Case{"", row}, Case{"Orin", 0}}) {
    SCOPED_TRACE(c.search);
    songs.searchInputField->SetText(c.search);
    // Overwritten first, so the check below can pass only if enabling the list writes the guide
    // line again.
    songs.guideText->SetText("something else");
    // Switching the object off and on is what triggers the enable; the view itself is not opened a
    // second time.
    songs.GetGameObject()->SetActive(false);
    songs.GetGameObject()->SetActive(true);
    EXPECT_EQ(songs.guideText->Text(), "Use custom song will not submit score to leaderboard");
    EXPECT_EQ(songs.scroller->StartDataIndex(), c.firstRow);
  }
}

TEST_F(ListSongSelectTest, AStoredSongNamingNoEntryIsLoggedAndLeftAsItWas) {
  // Stored before the view opens, because the first opening is what looks the id up. The log
  // capture likewise has to exist by then to catch the error.
  engine::PlayerPrefs::SetString(kSongKey, "vanished");
  engine::LogCapture log;
  OpenView("Song");
  EXPECT_TRUE(log.Contains("vanished names no entry", engine::LogLevel::kError));
  EXPECT_EQ(engine::PlayerPrefs::GetString(kSongKey, ""), "vanished");
  // No entry is chosen in its place: there is no current cell, and the loop below finds no active
  // cell marked as in use.
  EXPECT_FALSE(Songs().currentCell);
  for (engine::ListCell* cell : Songs().scroller->ActiveCells())
    EXPECT_FALSE(static_cast<CharacterSelectCell*>(cell)->isInUse);
}

// A song whose stage bundle cannot be had is not stored: its music could not be played.
TEST_F(ListSongSelectTest, ASongWhoseBundleCannotBeHadIsNotStored) {
  auto remote = std::make_shared<Song>();
  remote->id = "far_song";
  remote->isIncludeInBuild = false;  // and no address to fetch it from
  OpenModeSelect();
  // Added after mode select is open, when the level controller is there, and before the song list
  // opens, so that the list includes it.
  LevelController::ins->listSong.push_back(remote);
  // Unlocked so that the missing bundle, and not a lock, is what stops the choice.
  PlayerDataStore::SetCharacterUnlocked("SONG-", "far_song", 1);
  OpenView("Song");
  ListSongSelectController& songs = Songs();
  ASSERT_NO_FATAL_FAILURE(Click(songs, "far_song"));
  songs.OnPreviewUse();
  Step(3);
  // The first opening had already stored the default song, and the failed choice leaves that value
  // in place.
  EXPECT_EQ(engine::PlayerPrefs::GetString(kSongKey, ""), "default-song");
  EXPECT_EQ(ShownToasts(), (std::vector<std::string>{"Download failed"}));
}

// Enabling the list before its first open only sets the guide line: nothing is initialised or jumped.
TEST_F(ListSongSelectTest, EnablingBeforeTheFirstOpenOnlySetsTheGuideLine) {
  OpenView("");  // the view without a list
  ListSongSelectController& songs = Songs();
  ASSERT_FALSE(songs.GetGameObject()->ActiveInHierarchy());
  // Activates the list object directly instead of going through the view's opening, so the enable
  // runs on a list that was never set up.
  songs.GetGameObject()->SetActive(true);
  EXPECT_EQ(songs.guideText->Text(), "Use custom song will not submit score to leaderboard");
  EXPECT_FALSE(songs.isInitialized);
  EXPECT_TRUE(songs.selectedId.empty());
}

// The cells on their own: the two descriptions (a name with braces stays as it is), the owner and the
// refresh through a wrapper that has no owner yet.
class SongSelectCellTest : public engine::testing::WorldTest {};

// One cell goes through both states: first without an owner, then filled twice through SetInfo,
// which replaces the texts, the model id and the owner each time.
TEST_F(SongSelectCellTest, TheDescriptionAndLabelComeFromTheSongAndAnUnfilledWrapperDoesNothing) {
  auto* owner = engine::GameObject::Create("owner")->AddComponent<ListSongSelectController>();
  auto* cell = engine::GameObject::Create("cell")->AddComponent<SongSelectCell>();
  cell->text = engine::GameObject::Create("text")->AddComponent<engine::UiText>();
  auto* view = engine::GameObject::Create("view")->AddComponent<SongSelectCellView>();
  view->songSelectCell = cell;
  cell->gInUse = engine::GameObject::Create("inUse");
  view->RefreshCell();
  // A new object starts active, so finding it still active shows that the refresh did not touch
  // the marker.
  EXPECT_TRUE(cell->gInUse->ActiveSelf()) << "no owner, no refresh";

  struct Case {
    std::string id, name, description;
  };
  // The default id gets a fixed description whatever the song is called. The second name contains
  // {0} and {1} and would come out changed if the text were formatted again after the name was
  // inserted.
  for (const Case& c :
       {Case{"default-song", "Anything", "Use default song!"},
        Case{"s1", "Tide {0} {1}",
             "The music of song <color=#FF9800>Tide {0} {1}</color> will be used for any other songs!"}}) {
    SCOPED_TRACE(c.id);
    Song song;
    song.id = c.id;
    song.songName = c.name;
    song.singer = "Orin";
    cell->SetInfo(owner, song);
    EXPECT_EQ(cell->characterDescription, c.description);
    EXPECT_EQ(cell->text->Text(), "Orin\n---------\n" + c.name);
    EXPECT_EQ(cell->characterModel, c.id);
    EXPECT_EQ(cell->BGSelect.Get(), owner);
  }
  // The cell still holds s1 from the last case and now has an owner, so the same call that did
  // nothing before switches the marker off.
  view->RefreshCell();
  EXPECT_FALSE(cell->gInUse->ActiveSelf()) << "the owner marks it: s1 is not the song in use";
}

TEST_F(SongSelectCellTest, TheDiscPictureIsTheFirstFragmentsThatTheIdContains) {
  auto* avatars = engine::GameObject::Create("discs")->AddComponent<SongDiscAvatar>();
  EXPECT_EQ(SongDiscAvatar::ins.Get(), avatars);
  engine::Texture2D texture(4, 4);
  const std::unique_ptr<engine::Sprite> first = engine::Sprite::Create(&texture);
  const std::unique_ptr<engine::Sprite> second = engine::Sprite::Create(&texture);
  avatars->listId = {"neon", "tide"};
  // The two lists are matched by index, and the sprites are raw pointers that stay owned by the
  // unique_ptrs above.
  avatars->listAvatar = {first.get(), second.get()};
  struct Case {
    std::string songId;
    const engine::Sprite* sprite;
  };
  // List order decides, not the position within the id: neon_tide contains both fragments and gets
  // the picture of neon, which is listed first. week1_dawn contains neither and falls back to the
  // first picture.
  for (const Case& c :
       {Case{"week2_tide", second.get()}, Case{"neon_tide", first.get()}, Case{"week1_dawn", first.get()}}) {
    SCOPED_TRACE(c.songId);
    EXPECT_EQ(avatars->getAvatar(c.songId), c.sprite);
  }
}

}  // namespace
}  // namespace tapline
