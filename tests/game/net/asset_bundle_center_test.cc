/*
 * Checks how opened bundles are shared, recorded and let go as scenes change. Tests write small
 * zip bundles to a temporary folder and open them through the center, in the background or at
 * once; both ways use the same records. A record keeps the path, the scene current at the first
 * open and whether the owner releases the bundle by hand. Scene loads then drive the release, so
 * the order of opens and loads decides each result.
 */
#include "game/net/asset_bundle_center.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/io/files.h"
#include "tests/engine/bundle/zip_builder.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/http_test_server.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::AssetBundle;
using engine::Ref;
using engine::SceneManager;

class AssetBundleCenterTest : public engine::testing::WorldTest {
 protected:
  AssetBundleCenterTest() {
    // The scenes do nothing when loaded; only their names matter. "Shop" and "SHOP" differ in case
    // alone, to tell exact matching from case-blind matching.
    for (const char* scene : {"Shop", "SHOP", "Game"}) SceneManager::Register(scene, [] {});
  }
  // Open bundles are held outside the fixture, so they are closed here before the next test.
  ~AssetBundleCenterTest() override { AssetBundle::UnloadAll(false); }

  std::string Bundle(const std::string& name) {
    const std::filesystem::path path = folder_.Path() / name;
    const std::vector<uint8_t> zip = engine::testing::BuildZip(
        {{"stage.json", R"({"name": "Stage"})"},
         {"manifest.json",
          R"({"name": ")" + name + R"(", "assets": [{"name": "stage.json", "kind": "template"}]})"}});
    EXPECT_TRUE(engine::Files::WriteAllBytes(path, zip, path.parent_path()));
    return path.string();
  }

  // What one background load gave. `inFirstStep` is true when the routine ended on its first move
  // without ever waiting, as it does for a bundle already open.
  struct Loaded {
    Ref<AssetBundle> bundle;
    int calls = 0;
    bool inFirstStep = false;
  };
  // Steps the load by hand, frames between its steps, to its end.
  Loaded Load(const std::string& path, bool manual) {
    // The callback writes into this local by reference, which holds because the routine is run to
    // its end before the return.
    Loaded loaded;
    engine::Routine routine = AssetBundleCenter::Instance()->LoadLocalAssetBundleAsync(
        path, manual, "", [&](Ref<AssetBundle> bundle) {
          loaded.bundle = bundle;
          ++loaded.calls;
        });
    bool first = true;
    while (routine.MoveNext()) {
      first = false;
      // Only asynchronous waits need world frames to finish; after any other item the routine is
      // simply moved on.
      if (const auto* wait = routine.Current().Get<engine::RoutineItem::Async>()) {
        EXPECT_TRUE(engine::testing::StepUntil(*world_, [&] { return wait->operation->IsDone(); }));
      }
    }
    loaded.inFirstStep = first;
    return loaded;
  }
  const std::vector<AssetBundleCenter::LoadedBundleRecord>& Records() {
    return AssetBundleCenter::Instance()->Records();
  }

  engine::testing::TempFolder folder_;
};

TEST_F(AssetBundleCenterTest, AnOpenBundleIsHandedOutAgainAtOnceAndAFileThatDoesNotOpenLeavesNoRecord) {
  // Loaded before the bundle, because the record takes the name of the scene current at that time.
  SceneManager::LoadScene("Shop");
  const std::string path = Bundle("skin-neon");
  const Loaded first = Load(path, false);
  ASSERT_TRUE(first.bundle);
  EXPECT_FALSE(first.inFirstStep) << "the file opens in the background";
  // Asks for a manual release this time; the record keeps the `false` of the first load.
  const Loaded again = Load(path, true);
  EXPECT_EQ(again.bundle.Get(), first.bundle.Get());
  EXPECT_TRUE(again.inFirstStep);
  EXPECT_EQ(again.calls, 1);
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_FALSE(Records()[0].isManualRelease) << "a later load changes nothing";
  EXPECT_EQ(Records()[0].sceneName, "Shop");

  ASSERT_TRUE(engine::Files::WriteAllText(folder_.Path() / "page.html", "<html></html>", folder_.Path()));
  const Loaded broken = Load((folder_.Path() / "page.html").string(), false);
  EXPECT_FALSE(broken.bundle);
  EXPECT_EQ(broken.calls, 1);
  EXPECT_EQ(Records().size(), 1u);
}

TEST_F(AssetBundleCenterTest, AnOpenAtOnceSharesTheRecordsOfTheBackgroundOpens) {
  SceneManager::LoadScene("Shop");
  AssetBundleCenter& center = *AssetBundleCenter::Instance();
  const std::string path = Bundle("skin-dusk");
  const Ref<AssetBundle> opened = center.LoadLocalAssetBundle(path, true);
  ASSERT_TRUE(opened);
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_TRUE(Records()[0].isManualRelease);
  EXPECT_EQ(Records()[0].sceneName, "Shop");
  EXPECT_EQ(Load(path, false).bundle.Get(), opened.Get()) << "a background load hands out the same";
  EXPECT_EQ(center.LoadLocalAssetBundle(path, false).Get(), opened.Get());

  // Let go by its owner, it reopens into its record; a file that is no bundle gives none and no record.
  opened.Get()->Unload(false);
  const Ref<AssetBundle> reopened = center.LoadLocalAssetBundle(path, false);
  ASSERT_TRUE(reopened);
  ASSERT_EQ(Records().size(), 1u);
  // The reopen passed `false`, yet the flag is still the `true` of the first open: the record
  // outlives its bundle and is not rewritten.
  EXPECT_TRUE(Records()[0].isManualRelease);
  ASSERT_TRUE(engine::Files::WriteAllText(folder_.Path() / "page.html", "<html></html>", folder_.Path()));
  EXPECT_FALSE(center.LoadLocalAssetBundle((folder_.Path() / "page.html").string(), false));
  EXPECT_EQ(Records().size(), 1u);
}

TEST_F(AssetBundleCenterTest,
       ABundleGoesWithItsSceneOnlyAfterALoadOfThatSceneFinishedLaterAndNeverWhenManual) {
  SceneManager::LoadScene("Shop");
  // Opened after "Shop" had finished loading, so its record is unmarked until that scene loads
  // again.
  const Ref<AssetBundle> shop = Load(Bundle("shop-items"), false).bundle;
  const Ref<AssetBundle> map = Load(Bundle("map-hard"), true).bundle;
  ASSERT_TRUE(shop && map);
  SceneManager::LoadScene("SHOP");  // no mark: the name differs in case
  SceneManager::LoadScene("Game");  // "SHOP" goes: released case-blind, but nothing was marked
  EXPECT_TRUE(shop) << "opened after its scene had loaded";
  SceneManager::LoadScene("Shop");  // marks the records of "Shop"
  SceneManager::LoadScene("Game");
  EXPECT_FALSE(shop) << "unloaded with its scene";
  EXPECT_TRUE(map) << "a manual bundle waits for its owner";
  ASSERT_EQ(Records().size(), 1u);

  // The owner lets it go; the record stays until the next scene unload, and a load reopens into it.
  const std::string mapPath = Records()[0].absoluteLocalAssetPath;
  map.Get()->Unload(false);
  const Loaded reopened = Load(mapPath, false);
  ASSERT_TRUE(reopened.bundle);
  ASSERT_EQ(Records().size(), 1u);
  // Reopened in "Game" and without the manual flag, but the record keeps "Shop" and its manual
  // release.
  EXPECT_TRUE(Records()[0].isManualRelease);
  EXPECT_EQ(Records()[0].sceneName, "Shop");
  // Closed by hand once more; the load of "Shop" then unloads "Game", and that unload clears the
  // record whose bundle is gone.
  reopened.bundle.Get()->Unload(false);
  SceneManager::LoadScene("Shop");
  EXPECT_TRUE(Records().empty()) << "dead records go at a scene unload";
}

}  // namespace
}  // namespace tapline
