/*
 * Fetches bundles from a local server, first through the file client and then through the loader
 * that takes an object out of a bundle, and compares the items handed out with a string of
 * letters. A good bundle is a small zip built in memory; an HTML page, an empty body and an
 * unknown path stand for the failures. An opened bundle stays in a registry until it is unloaded,
 * and files stay on disk, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/io/files.h"
#include "engine/prefs/player_prefs.h"
#include "game/downloads/load_results.h"
#include "game/downloads/url_asset_bundle_loader.h"
#include "game/net/file_downloader_client.h"
#include "game/storage/storage_registry.h"
#include "tests/engine/bundle/zip_builder.h"
#include "tests/game/net/server_client_fixture.h"

namespace tapline {
namespace {

std::string SkinBundle() {
  const std::vector<uint8_t> zip = engine::testing::BuildZip(
      {{"neon-skin.json", R"({"name": "NeonSkin"})"},
       {"manifest.json", R"({"name": "neon", "assets": [{"name": "neon-skin.json", "kind": "template"}]})"}});
  // Built from iterators, so zero bytes inside the zip do not cut the string short.
  return {zip.begin(), zip.end()};
}

// The items of a routine: 'p' a run of progress, 'w' a wait on an operation, 'B' a bundle result (lower
// case when it holds no bundle), 'R' a response, 'E' an error, 'L' a loaded object, 'F' a failed load.
class FileDownloadBundleTest : public testing::ServerClientTest {
 protected:
  FileDownloadBundleTest() {
    const std::string skin = SkinBundle();
    plain_.Get("/skin.bundle", [skin](const httplib::Request&, httplib::Response& response) {
      response.set_content(skin, "application/octet-stream");
    });
    plain_.Get("/page.bundle", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("<html>sign in</html>", "text/html");
    });
    plain_.Get("/empty.bundle", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("", "application/octet-stream");
    });
    StartServers();
  }
  // The registry outlives the fixture. Without this a bundle opened by one test would still be
  // open in the next, which would then get it at once instead of downloading it.
  ~FileDownloadBundleTest() override { engine::AssetBundle::UnloadAll(false); }

  std::string Items(engine::Routine routine) {
    std::string kinds;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && routine.MoveNext()) {
      // The test plays the scheduler's part here: the routine is resumed only after the operation
      // it waits on has finished or the wait has given up, which fails the expectation.
      if (const auto* wait = routine.Current().Get<engine::RoutineItem::Async>()) {
        kinds += 'w';
        EXPECT_TRUE(WaitFor([&] { return wait->operation->IsDone(); }));
        continue;
      }
      if (const auto* value = routine.Current().Get<engine::YieldValue>()) {
        if (value->Is<DownloadProgress>() && !kinds.ends_with('p')) kinds += 'p';
        if (const auto* result = value->As<BundleDownloadResult>()) kinds += result->bundle ? 'B' : 'b';
        if (value->Is<HttpResponse>()) kinds += 'R';
        if (value->Is<RequestError>()) kinds += 'E';
        if (value->Is<LoadedObjectResult>()) kinds += 'L';
        if (value->Is<LoadFailedResult>()) kinds += 'F';
      }
      Step();
    }
    return kinds;
  }

  FileDownloaderClient files_;
};

TEST_F(FileDownloadBundleTest, EachCaseHandsOutItsItemsAndOnlyAVerifiedBundleIsKeptAndStamped) {
  struct Case {
    const char* what;
    const char* path;
    const char* items;
    bool kept;
  };
  // The second row lives on the first: the file is kept and its bundle still open, so "pwBR"
  // shrinks to "B" with no progress and no wait. The missing path has no handler, so the server
  // answers 404.
  const std::vector<Case> cases = {
      {"a download: opened through the registry, then the response", "/skin.bundle", "pwBR", true},
      {"the fresh copy: the open bundle at once, no request", "/skin.bundle", "B", true},
      {"an error status", "/missing.bundle", "pEE", false},
      {"HTML with 200 is no bundle", "/page.bundle", "pEE", false},
      {"an empty body", "/empty.bundle", "pER", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string url = plain_.Url(c.path);
    EXPECT_EQ(Items(files_.DownloadBundle(url, true, 1)), c.items);
    EXPECT_EQ(engine::Files::Exists(files_.GetLocalPath(url)), c.kept);
    EXPECT_EQ(files_.HasValidCache(url, true, 1), c.kept);
  }
  // The cache is not allowed in this call, yet the bundle comes, because an open one is found
  // before the file is considered. The page was never kept, so even with the cache allowed there
  // is only an error.
  EXPECT_EQ(Items(files_.LoadCachedBundle(plain_.Url("/skin.bundle"), false, 1)), "B")
      << "the registry still holds the bundle it opened";
  EXPECT_EQ(Items(files_.LoadCachedBundle(plain_.Url("/page.bundle"), true, 1)), "E");
}

TEST_F(FileDownloadBundleTest, TheUrlLoaderLoadsTheFirstContainingNameAndTellsItsCallerOnce) {
  int successes = 0;
  int failures = 0;
  const auto load = [&](const std::string& path, const std::string& name) {
    // The loader is a local object, so its routine is run to the end by Items before the loader
    // goes away.
    UrlAssetBundleLoader loader(plain_.Url(path), name, false, true, 1);
    return Items(loader.Load(
        {}, [&](engine::Object*) { ++successes; }, [&] { ++failures; }));
  };
  // The client's own record follows the outcome, its bundle closed by then (what was loaded stays).
  EXPECT_EQ(load("/skin.bundle", "Skin"), "pwLbR");
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(load("/missing.bundle", "skin"), "pFEE");
  EXPECT_EQ(failures, 1) << "the error comes twice, the caller hears of it once";
  // The file from the first load is still fresh but its bundle was closed, so it is opened again:
  // a wait without progress. No name contains "absent", so the load fails although the bundle
  // itself was fine.
  EXPECT_EQ(load("/skin.bundle", "absent"), "wFb");
  EXPECT_EQ(successes, 1);
}

}  // namespace
}  // namespace tapline
