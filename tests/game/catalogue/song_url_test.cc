/*
 * Checks how a SongUrlCollection chooses the entry for a difficulty, and how that choice decides
 * the addresses, the bundle's file name and its path in the cache. Normal stands in where a
 * difficulty has no address of its own. WithEntries builds the collections, and the tests of paths
 * and deletion use the fixture's folder_, whose bundles subfolder is the cache. The last test
 * reads and extends a SongMusicPathCollection.
 */
#include "game/catalogue/song_url.h"

#include <gtest/gtest.h>

#include "engine/data/record_json.h"
#include "engine/io/files.h"
#include "game/catalogue/song_music_path.h"
#include "tests/game/catalogue/catalogue_fixture.h"

namespace tapline::testing {
namespace {

using SongUrlTest = CatalogueTest;

// Replaces the whole list, including what a new collection starts with, so an empty argument gives
// a collection with no entries.
SongUrlCollection WithEntries(std::vector<SongUrl> entries) {
  SongUrlCollection collection;
  collection.SongUrls() = std::move(entries);
  return collection;
}

TEST_F(SongUrlTest, BundleSuffixPerDifficultyWithTheNormalEntryStandingIn) {
  // Every difficulty has an entry of its own here, so each keeps its suffix; hell's is "-hell".
  SongUrlCollection own = WithEntries({{DifficultMode::easy, "e", ""},
                                       {DifficultMode::normal, "n", "nb"},
                                       {DifficultMode::hard, "h", ""},
                                       {DifficultMode::hell, "x", ""}});
  // Only the normal entry holds addresses: every difficulty resolves to it, without a suffix.
  SongUrlCollection normalOnly = WithEntries(
      {{DifficultMode::easy, "", ""}, {DifficultMode::normal, "n", "nb"}, {DifficultMode::hell, "", ""}});
  // Holds the answers of `own` alone; those of `normalOnly` are the same for each difficulty and
  // stand in the loop.
  struct Case {
    DifficultMode difficulty;
    const char* ownName;
    const char* ownUrl;
  };
  // The last row, 9, is no named difficulty and resolves to the normal entry.
  const Case cases[] = {{DifficultMode::easy, "song-easy", "e"},
                        {DifficultMode::normal, "song", "n"},
                        {DifficultMode::hard, "song-hard", "h"},
                        {DifficultMode::hell, "song-hell", "x"},
                        {static_cast<DifficultMode>(9), "song", "n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.difficulty));
    EXPECT_EQ(own.GetBundleFileName("song", c.difficulty), c.ownName);
    EXPECT_EQ(own.GetAssetUrl(c.difficulty), c.ownUrl);
    // Easy and hell have entries with empty addresses and hard has none; both situations lead to
    // normal. The name follows the entry chosen, so the difficulties share one cached file.
    EXPECT_EQ(normalOnly.GetBundleFileName("song", c.difficulty), "song");
    EXPECT_EQ(normalOnly.GetAssetUrl(c.difficulty), "n");
    EXPECT_EQ(normalOnly.GetBackupAssetUrl(c.difficulty), "nb");
    EXPECT_EQ(normalOnly.GetCachedBundlePath("song", c.difficulty),
              (folder_.Path() / "bundles" / "song").string());
  }
}

// One address is enough for an entry to be chosen, and its fields are then given as they are. The
// hard primary is empty and is not filled in with normal's "n".
TEST_F(SongUrlTest, AnEntryWithOnlyABackupAnswersItsOwnEmptyPrimary) {
  SongUrlCollection collection =
      WithEntries({{DifficultMode::normal, "n", ""}, {DifficultMode::hard, "", "hb"}});
  EXPECT_EQ(collection.GetAssetUrl(DifficultMode::hard), "");
  EXPECT_EQ(collection.GetBackupAssetUrl(DifficultMode::hard), "hb");
  EXPECT_EQ(SongUrlCollection().GetAssetUrl(DifficultMode::hell), "") << "a new collection holds no address";
  EXPECT_EQ(WithEntries({}).GetAssetUrl(DifficultMode::normal), "");
}

// The primaries of all entries come first, then the backups. Here that gives a and c, the empty
// one being skipped, then b; the later a and b are repeats.
TEST_F(SongUrlTest, AllUrlsListEachAddressOnceAtItsFirstPlace) {
  SongUrlCollection collection = WithEntries(
      {{DifficultMode::easy, "a", "b"}, {DifficultMode::normal, "", "a"}, {DifficultMode::hard, "c", "b"}});
  EXPECT_EQ(collection.AllUrls(), (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(SongUrlTest, IdsThatLeaveTheBundleFolderFormNoPath) {
  // Covers the parent folder, both kinds of slash, an absolute path and an empty id.
  for (const char* id : {"../evil", "..", "a/b", "a\\b", "/abs", ""}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(SongUrl::GetCachedAssetPath(id, DifficultMode::hard), "");
  }
  // Deleting follows the same rule: a file outside the bundle folder is never touched.
  const std::filesystem::path outside = folder_.Path() / "evil-hard";
  // Placed where bundles/../evil-hard would lead. The hard entry below has an address, so the id
  // is what must stop the deletion.
  ASSERT_TRUE(engine::Files::WriteAllText(outside, "keep", outside.parent_path()));
  WithEntries({{DifficultMode::hard, "h", ""}}).DeleteCachedBundles("../evil");
  EXPECT_TRUE(engine::Files::Exists(outside));
}

TEST_F(SongUrlTest, DeleteCachedBundlesRemovesOnlyEntriesWithAnAddress) {
  const std::filesystem::path bundles = folder_.Path() / "bundles";
  ASSERT_TRUE(engine::Files::CreateDirectories(bundles, bundles.parent_path()));
  // These are the cached names for easy, normal and hard.
  for (const char* name : {"s-easy", "s", "s-hard"})
    ASSERT_TRUE(engine::Files::WriteAllText(bundles / name, "x", bundles));
  // Normal has no address, so its file "s" stays; a backup alone is enough for the hard file to be
  // deleted.
  WithEntries(
      {{DifficultMode::easy, "e", ""}, {DifficultMode::normal, "", ""}, {DifficultMode::hard, "", "hb"}})
      .DeleteCachedBundles("s");
  EXPECT_FALSE(engine::Files::Exists(bundles / "s-easy"));
  EXPECT_TRUE(engine::Files::Exists(bundles / "s"));
  EXPECT_FALSE(engine::Files::Exists(bundles / "s-hard"));
}

TEST(SongMusicPathTest, TheMusicPathsReadByTheirNamesAndAppend) {
  engine::Result<SongMusicPathCollection> read = engine::FromJson<SongMusicPathCollection>(
      R"({"songMusicPaths": [{"musicInstPath": "a_Inst", "musicVoicesPath": "a_Voices", "extension": ".ogg"}]})");
  ASSERT_TRUE(read) << read.ErrorMessage();
  SongMusicPathCollection& paths = read.Value();
  // Fatal, because the next lines read index 0.
  ASSERT_EQ(paths.SongMusicPaths().size(), 1u);
  EXPECT_EQ(paths.SongMusicPaths()[0].musicVoicesPath, "a_Voices");
  // The key is missing from the text and reads as empty.
  EXPECT_EQ(paths.SongMusicPaths()[0].musicPreviewPath, "");
  paths.AddSongMusicPath({"b_Preview", "b_Inst", "", ".mp3"});
  // The added path follows the one read, at index 1, and is written under the same key names the
  // reader uses.
  EXPECT_EQ(engine::ToJson(paths)["songMusicPaths"][1]["musicPreviewPath"], "b_Preview");
}

}  // namespace
}  // namespace tapline::testing
