/*
 * Checks how the file client turns an address into a path below the download cache folder, when
 * the file there counts as a valid copy, and how a file from the package is copied out. It needs
 * no server, as the tests write the files and stamps themselves. An address that may not have a
 * file gets an empty path, and the other tests build on the path that GetLocalPath returns.
 */
#include "game/net/file_downloader_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "engine/text/date_time.h"
#include "game/core/local_file_urls.h"
#include "game/storage/storage_registry.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class FileDownloaderClientTest : public engine::testing::WorldTest {
 protected:
  // The data folder is resolved first, so the expected path also matches when that folder is
  // itself reached through a link. The folder must exist for this, since canonical throws
  // otherwise; the relative part is added as plain text and need not exist.
  std::string Under(const std::string& relative) const {
    return (std::filesystem::canonical(engine::DataFolder::Path()) / "download_cache" / relative).string();
  }
  FileDownloaderClient files_;
};

TEST_F(FileDownloaderClientTest, AnAddressKeepsItsEscapedPathUnderTheCacheFolderOrHasNoFile) {
  struct PathCase {
    const char* address;
    const char* relative;  // nullptr: refused
  };
  // For a web address the host, query and fragment are dropped and dot segments resolved: in
  // a/./b/../c.bundle the "." goes and "b/.." cancels out, leaving a/c.bundle. A relative name
  // keeps its "?x=1" as part of the file name. Escapes count by what they stand for: %2e%2e is
  // ".." and %5c a backslash, so both are refused although no such character appears in the text.
  const std::vector<PathCase> cases = {
      {"maps/week1", "maps/week1"},
      {"https://cdn.example/x/y.bundle?v=2#top", "x/y.bundle"},
      {"http://other.example:8080/x/y.bundle", "x/y.bundle"},  // hosts share files
      {"https://cdn.example/a b/c.png", "a%20b/c.png"},
      {"https://cdn.example/a/./b/../c.bundle", "a/c.bundle"},
      {"HTTPS://cdn.example/x", nullptr},  // not "http": a relative name, and "//" is no folder name
      {"list.json?x=1", "list.json?x=1"},
      {"../outside", nullptr},
      {"maps/../../outside", nullptr},
      {"https://cdn.example/%2e%2e/%2E%2E/etc/passwd", nullptr},
      {"https://cdn.example/a%5c..%5cb", nullptr},
      {"maps\\week1", nullptr},
      {"/etc/passwd", nullptr},  // an absolute local name is refused, not mapped into the folder
      {"https://cdn.example/a/../../outside", nullptr},   // climbs above the address's root
      {"https://cdn.example/a/../b.bundle", "b.bundle"},  // stays inside it
      {"player.dat", "player.dat"},                       // the cache's own file, never the player's
      {"https://cdn.example/prefs.sqlite", "prefs.sqlite"},
      {"https://cdn.example/", nullptr},
      {"", nullptr},
  };
  for (const PathCase& c : cases) {
    const std::string path = files_.GetLocalPath(c.address);
    if (c.relative)
      EXPECT_EQ(path, Under(c.relative)) << c.address;
    else
      EXPECT_EQ(path, "") << c.address;
  }
}

// A cache folder planted as a link to elsewhere gives no address a file.
TEST_F(FileDownloaderClientTest, ACacheFolderThatIsALinkGivesNoFile) {
  engine::testing::TempFolder elsewhere;
  // This throws if the name is already taken, so nothing may create the cache folder earlier in
  // this test. Both addresses below are accepted when the folder is a real one, so the link alone
  // causes the refusal.
  std::filesystem::create_directory_symlink(elsewhere.Path(), engine::DataFolder::Path() / "download_cache");
  for (const char* address : {"https://cdn.example/x/y.bundle", "maps/week1"})
    EXPECT_EQ(files_.GetLocalPath(address), "") << address;
}

// Adds the conditions one by one: no file, a file without a stamp, then both. After that a single
// condition is taken away at a time, so each failed check has one cause.
TEST_F(FileDownloaderClientTest, AValidCacheNeedsTheCopyItsFreshStampAndTheCacheAllowed) {
  const std::string url = "https://cdn.example/skins/neon.bundle";
  const std::filesystem::path path = files_.GetLocalPath(url);
  IDownloadTimeStore& stamps = StorageRegistry::Instance().DownloadTimes();
  EXPECT_FALSE(files_.HasValidCache(url, true, 10)) << "nothing there";
  ASSERT_TRUE(engine::Files::CreateDirectories(path.parent_path(), engine::DataFolder::Path()));
  ASSERT_TRUE(engine::Files::WriteAllText(path, "bundle", path.parent_path()));
  EXPECT_FALSE(files_.HasValidCache(url, true, 10)) << "a copy without its stamp";
  // The stamp is stored under the address, while the file lies under the path made from it; the
  // two are written separately.
  stamps.SetDownloadTime(engine::DateTime::UtcNow(), url);
  EXPECT_TRUE(files_.HasValidCache(url, true, 10));
  EXPECT_FALSE(files_.HasValidCache(url, false, 10));
  // 11 hours against a life of 10, so the stamp has expired while the file is still there.
  stamps.SetDownloadTime(engine::DateTime::UtcNow().AddHours(-11), url);
  EXPECT_FALSE(files_.HasValidCache(url, true, 10));

  // The stamp is renewed before the deletion, so the missing file is the only thing that can make
  // the check after it fail.
  stamps.SetDownloadTime(engine::DateTime::UtcNow(), url);
  EXPECT_TRUE(files_.DeleteCachedFile(url));
  EXPECT_FALSE(files_.HasValidCache(url, true, 10)) << "a fresh stamp does not bring a deleted copy back";
  EXPECT_FALSE(files_.DeleteCachedFile(url)) << "no copy to delete";
  // The empty address has no file either, but here the answer is true, unlike for an address whose
  // copy is already gone.
  EXPECT_TRUE(files_.DeleteCachedFile(""));
}

// A package file is copied out once: a copy already on the device stays, and a file the package does not
// hold, or a package address that leaves its folder, leaves no copy.
TEST_F(FileDownloaderClientTest, APackageFileIsCopiedOnlyWhenNoCopyIsThere) {
  // Resumes the routine until it ends, without stepping the world in between.
  const auto run = [](engine::Routine routine) {
    while (routine.MoveNext()) {
    }
  };
  const std::string shipped = "WebGames/firefly_catch.html";
  const std::filesystem::path local = files_.GetLocalPath(shipped);
  run(files_.CopyFromPackage(LocalFileUrls::PackageAssetUrl(shipped), local.string()));
  const auto original = engine::Files::ReadAllText(engine::Resources::Root() / shipped);
  // Stops here if the package file cannot be read, since the next line takes its value without
  // asking.
  ASSERT_TRUE(original);
  EXPECT_EQ(engine::Files::ReadAllText(local).Value(), original.Value());

  // The copy gets a text that differs from the shipped file, so a second copying would show.
  ASSERT_TRUE(engine::Files::WriteAllText(local, "<p>kept</p>", local.parent_path()));
  run(files_.CopyFromPackage(LocalFileUrls::PackageAssetUrl(shipped), local.string()));
  EXPECT_EQ(engine::Files::ReadAllText(local).Value(), "<p>kept</p>");

  for (const char* missing : {"WebGames/none.html", "../outside.html"}) {
    SCOPED_TRACE(missing);
    const std::filesystem::path target = engine::DataFolder::Path() / "copies" / "none.html";
    run(files_.CopyFromPackage(LocalFileUrls::PackageAssetUrl(missing), target.string()));
    EXPECT_FALSE(engine::Files::Exists(target));
  }
}

}  // namespace
}  // namespace tapline
