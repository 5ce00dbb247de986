// Characters from the server: the custom character list, the resource manager's bundle and a cloud
// character's bundle, served by a local HTTPS server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/data/data_assets.h"
#include "game/core/game_config.h"
#include "game/cosmetics/resource_manager.h"
#include "game/cosmetics/selected_character_resource.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/game/downloads/stage_server_fixture.h"

namespace tapline::testing {
namespace {

std::string Gif(const std::string& id) {
  return nlohmann::json({{"id", id},
                         {"animations", {{{"name", "Idle"}, {"url", ""}}, {{"name", "Sing0"}, {"url", ""}}}}})
      .dump();
}

class CharacterDownloadsTest : public StageServerTest {
 protected:
  CharacterDownloadsTest() {
    engine::DataAssets::RegisterType<CharacterResourceCollection>();
    engine::DataAssets::RegisterType<ResourceManager>();
    store_ = SelectedCharacterResource::Instance();
  }
  std::vector<std::string> CustomIds() const {
    std::vector<std::string> ids;
    for (const auto& c : store_->customCharacters) ids.push_back(c->Id());
    return ids;
  }
  SelectedCharacterResource* store_ = nullptr;
};

TEST_F(CharacterDownloadsTest, TheCustomListAddsEachReadableCharacterOnceHoweverOftenItRuns) {
  const nlohmann::json list = {
      {"data",
       {{{"ID", "wisp"}, {"Data", Gif("ignored")}, {"SK Only", "1"}, {"Name", "Wisp"}, {"Creator", "Tamsin"}},
        {{"Data", Gif("ember")}, {"Name", "Ember"}, {"Creator", "Rook"}},
        {{"ID", "broken"}, {"Data", "{not json"}},
        {{"ID", "../escape"}, {"Data", Gif("x")}},
        {{"Data", 17}},
        "not an entry"}}};
  Serve("/custom.json", list.dump(), "application/json");
  StartServer();
  ASSERT_TRUE(started_);
  GameConfig::CUSTOM_CHARACTER_CLOUD_URL = server_->Url("/custom.json", "localhost");
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(RunToEnd(store_->DownloadCustomCharacterCor()));
    EXPECT_EQ(CustomIds(), (std::vector<std::string>{"wisp", "ember"}));
  }
  const CharacterResource& wisp = *store_->customCharacters[0];
  EXPECT_EQ(wisp.Name, "Wisp\nby Tamsin");
  ASSERT_EQ(wisp.gifCharacterData->animations.size(), 1u) << "companion only: no singing";
  EXPECT_EQ(wisp.gifCharacterData->animations[0].name, "Idle");
  EXPECT_EQ(store_->customCharacters[1]->gifCharacterData->animations.size(), 2u);
}

TEST_F(CharacterDownloadsTest, AnUnreachableListLeavesTheCustomCharactersAsTheyWere) {
  StartServer();
  ASSERT_TRUE(started_);
  store_->customCharacters = {Record("kept")};
  for (const std::string& address : {server_->Url("/missing.json", "localhost"), std::string()}) {
    GameConfig::CUSTOM_CHARACTER_CLOUD_URL = address;
    ASSERT_TRUE(RunToEnd(store_->DownloadCustomCharacterCor()));
    EXPECT_EQ(CustomIds(), std::vector<std::string>{"kept"}) << address;
  }
}

TEST_F(CharacterDownloadsTest, AManagerBundleReplacesTheThreeCollections) {
  const nlohmann::json manager = {
      {"$type", "ResourceManager"},
      {"dorvins", {{"characterResources", {{{"id", "cloud-dv"}}, {{"id", "mira"}}}}}},
      {"selkas", {{"characterResources", {{{"id", "cloud-sk"}}}}}},
      {"opponents", {{"characterResources", {{{"id", "cloud-op"}}}}}}};
  Serve("/characters.bundle",
        OneAssetBundle("characters", "resourcemanager.asset.json", "data", manager.dump()),
        "application/octet-stream");
  StartServer();
  ASSERT_TRUE(started_);
  const auto builtIn = Collection(std::vector<std::string>{"default-dv"});
  store_->dorvins = builtIn.get();
  GameConfig::CHARACTER_CLOUD_URL = server_->Url("/characters.bundle", "localhost");
  ASSERT_TRUE(RunToEnd(store_->DownloadResourceManagerCor()));
  ASSERT_TRUE(store_->resourceManager);
  ASSERT_TRUE(store_->dorvins && store_->selkas && store_->opponents);
  EXPECT_EQ(store_->dorvins->characterResources[0]->Id(), "cloud-dv");
  EXPECT_EQ(store_->selkas->characterResources[0]->Id(), "cloud-sk");
  EXPECT_EQ(store_->opponents->characterResources[0]->Id(), "cloud-op");
  EXPECT_EQ(server_->SeenAt("/characters.bundle").size(), 1u);

  store_->DeleteAllDownloadedAssetFiles();
  ASSERT_TRUE(RunToEnd(store_->DownloadResourceManagerCor()));
  EXPECT_EQ(server_->SeenAt("/characters.bundle").size(), 2u) << "deleted, so fetched again";
}

TEST_F(CharacterDownloadsTest, ABundleWithoutTheManagerKeepsTheBuiltInCollections) {
  Serve("/characters.bundle",
        OneAssetBundle("characters", "other.asset.json", "data", R"({"$type": "ResourceManager"})"),
        "application/octet-stream");
  StartServer();
  ASSERT_TRUE(started_);
  const auto builtIn = Collection(std::vector<std::string>{"default-dv"});
  store_->dorvins = builtIn.get();
  GameConfig::CHARACTER_CLOUD_URL = server_->Url("/characters.bundle", "localhost");
  engine::LogCapture log;
  ASSERT_TRUE(RunToEnd(store_->DownloadResourceManagerCor()));
  EXPECT_EQ(store_->dorvins.Get(), builtIn.get());
  EXPECT_TRUE(log.Contains("in bundle characters", engine::LogLevel::kError)) << "the missing asset is told";
}

TEST_F(CharacterDownloadsTest, ACloudCharactersFirstLoadDownloadsItAndLaterLoadsUseTheCopy) {
  Serve("/mira.bundle",
        OneAssetBundle("mira-cloud", "mira-cloud.json", "template", R"({"name": "MiraCloud"})"),
        "application/octet-stream");
  StartServer();
  ASSERT_TRUE(started_);
  auto record = Record("mira-cloud");
  record->cloudAssetUrl = server_->Url("/mira.bundle", "localhost");
  EXPECT_FALSE(record->IsDownloaded());
  engine::Ref<engine::Object> loaded;
  auto keep = [&]() -> engine::Routine {
    engine::Routine load = record->Load();
    while (load.MoveNext()) {
      if (const auto* result = load.Current().Value().As<LoadedObjectResult>()) loaded = result->loadedObject;
      co_yield engine::Wait::Same(load.Current());
    }
  };
  ASSERT_TRUE(RunToEnd(keep()));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Name(), "MiraCloud");
  EXPECT_TRUE(record->IsDownloaded());
  ASSERT_TRUE(RunToEnd(keep()));
  EXPECT_EQ(server_->SeenAt("/mira.bundle").size(), 1u);
  record->DeleteDownloadedFiles();
  EXPECT_FALSE(record->IsDownloaded());
}

}  // namespace
}  // namespace tapline::testing
