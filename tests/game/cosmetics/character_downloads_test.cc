// Characters from the server: the custom character list, the resource manager's bundle and a cloud
// character's bundle, served by a local HTTPS server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/data/data_assets.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "game/core/game_config.h"
#include "game/cosmetics/resource_manager.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/net/file_downloader_client.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/game/downloads/stage_server_fixture.h"

namespace tapline::testing {
namespace {

// The description carries one resting and one singing animation, so the number left after loading
// tells whether singing was dropped: 2 when it was kept, 1 when it was not.
std::string Gif(const std::string& id) {
  return nlohmann::json({{"id", id},
                         {"animations", {{{"name", "Idle"}, {"url", ""}}, {{"name", "Sing0"}, {"url", ""}}}}})
      .dump();
}

// Every file under `root` but those of the download cache and the analytics log (which records each
// download), with its bytes.
std::map<std::string, std::string> FilesOutsideTheCache(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    // The path is taken relative to the root and written with forward slashes, so it can be
    // compared with the cache folder's name and used as a key that stays the same between two
    // walks.
    const std::string relative = entry.path().lexically_relative(root).generic_string();
    if (relative.starts_with(FileDownloaderClient::kCacheFolder) || relative == "analytics.jsonl" ||
        !entry.is_regular_file())
      continue;
    // A file that cannot be read still gets an entry, so its appearing or vanishing between two
    // snapshots shows as a difference.
    files[relative] = engine::Files::ReadAllText(entry.path()).ValueOr("(unreadable)");
  }
  return files;
}

// The names of the player's own files in the data folder.
constexpr const char* kPlayerFiles[] = {"prefs.sqlite",
                                        "device_id",
                                        "trust/server_roots.pem",
                                        "remote_config_cache.json",
                                        "characters/gif/wisp.json",
                                        "custom_avatars/me.jpeg",
                                        "gamedata.dat"};

// Each test serves its answers first, then starts the server, points a GameConfig address at it
// and runs one of the store's download routines to its end. The store comes from Instance(), so a
// test sets the lists and collections it depends on itself.
class CharacterDownloadsTest : public StageServerTest {
 protected:
  CharacterDownloadsTest() {
    // A document names its type in "$type", and these registrations let the data assets build the
    // manager and its collections from a served bundle.
    engine::DataAssets::RegisterType<CharacterResourceCollection>();
    engine::DataAssets::RegisterType<ResourceManager>();
    store_ = SelectedCharacterResource::Instance();
  }
  // The ids come in list order, so comparing them checks the order and any repeats as well as the
  // members.
  std::vector<std::string> CustomIds() const {
    std::vector<std::string> ids;
    for (const auto& c : store_->customCharacters) ids.push_back(c->Id());
    return ids;
  }
  // Each player file with text of its own.
  void PlantPlayerFiles(const std::string& text) {
    for (const char* name : kPlayerFiles) {
      const std::filesystem::path file = engine::DataFolder::Path() / name;
      // Some of the names lie in subfolders, such as trust/server_roots.pem, and opening a file
      // for writing does not create its folder.
      std::filesystem::create_directories(file.parent_path());
      // The stream is a temporary, so it is closed at the end of the statement and the text can be
      // read back by the snapshot that follows.
      std::ofstream(file, std::ios::binary) << text;
    }
  }
  SelectedCharacterResource* store_ = nullptr;
};

// The list's address may name any of the player's files: its download lands in the cache folder, and no
// file outside it is written, however often it runs.
TEST_F(CharacterDownloadsTest, AListAddressNamingAPlayersFileWritesOnlyInsideTheCache) {
  PlantPlayerFiles("the player's own");
  // Each name answers with a valid, empty list, so the download succeeds and gets as far as
  // storing its copy.
  for (const char* name : kPlayerFiles) Serve(std::string("/") + name, R"({"data": []})", "application/json");
  StartServer();
  ASSERT_TRUE(started_);
  // Taken after the planting and the server's start, so only what the downloads write can make a
  // difference.
  const auto before = FilesOutsideTheCache(engine::DataFolder::Path());
  for (const char* name : kPlayerFiles) {
    SCOPED_TRACE(name);
    GameConfig::CUSTOM_CHARACTER_CLOUD_URL = server_->Url(std::string("/") + name, "localhost");
    // The second run starts with the first one's copy already in the cache, so storing and finding
    // a copy are both covered.
    for (int run = 0; run < 2; ++run) ASSERT_TRUE(RunToEnd(store_->DownloadCustomCharacterCor()));
    // The address's path is kept below the cache folder: /characters/gif/wisp.json ends up at
    // characters/gif/wisp.json inside it. This also shows that a download took place, without
    // which the unchanged snapshot would prove nothing.
    EXPECT_TRUE(
        engine::Files::Exists(engine::DataFolder::Path() / FileDownloaderClient::kCacheFolder / name));
  }
  // The maps compare names and bytes, so a file added, removed or rewritten outside the cache
  // fails here.
  EXPECT_EQ(FilesOutsideTheCache(engine::DataFolder::Path()), before);
}

// A list that cannot be fetched (plain http is refused) falls back to its stale copy, which is the
// cache's own and never a player's file of the same name.
TEST_F(CharacterDownloadsTest, TheStaleCopyOfAFailedListIsNeverAPlayersFile) {
  // The planted text is itself a readable list of one character. If the fallback opened a player's
  // file, the id "planted" would turn up among the custom characters.
  PlantPlayerFiles(nlohmann::json({{"data", {{{"ID", "planted"}, {"Data", Gif("planted")}}}}}).dump());
  for (const char* name : kPlayerFiles) Serve(std::string("/") + name, R"({"data": []})", "application/json");
  StartServer();
  ASSERT_TRUE(started_);
  for (const char* name : kPlayerFiles) {
    SCOPED_TRACE(name);
    // No host name is passed here, unlike in the other tests, and this is the address the download
    // refuses.
    GameConfig::CUSTOM_CHARACTER_CLOUD_URL = server_->Url(std::string("/") + name);
    // The routine still runs to its end when the fetch fails; the failure shows only in the list
    // staying empty.
    ASSERT_TRUE(RunToEnd(store_->DownloadCustomCharacterCor()));
    EXPECT_EQ(CustomIds(), std::vector<std::string>{});
  }
}

TEST_F(CharacterDownloadsTest, TheCustomListAddsEachReadableCharacterOnceHoweverOftenItRuns) {
  // Of the six entries two are readable. "wisp" has an ID, which wins over the "ignored" inside
  // its Data, while "ember" has none and takes the id from its Data. The others fail one by one:
  // Data that is not JSON, an ID that climbs out of its folder, Data that is a number, and an
  // entry that is no object.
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
    // After the second run the list is still two long: characters already present are not added
    // again.
    EXPECT_EQ(CustomIds(), (std::vector<std::string>{"wisp", "ember"}));
  }
  const CharacterResource& wisp = *store_->customCharacters[0];
  EXPECT_EQ(wisp.Name, "Wisp\nby Tamsin");
  // Only the first entry has "SK Only" set, so its Sing0 is dropped and one animation of two is
  // left; the second keeps both.
  ASSERT_EQ(wisp.gifCharacterData->animations.size(), 1u) << "companion only: no singing";
  EXPECT_EQ(wisp.gifCharacterData->animations[0].name, "Idle");
  EXPECT_EQ(store_->customCharacters[1]->gifCharacterData->animations.size(), 2u);
}

// With the copy not kept (a list that expires at once) the body is held in memory, and one that does not
// match the digest its answer announces is refused all the same.
TEST_F(CharacterDownloadsTest, AListHeldInMemoryThatMissesItsAnnouncedDigestIsRefused) {
  const ConfigOverride<int> notKept(GameConfig::NUM_HOUR_EXPIRE_SONGDATA, 0);
  const std::string list = nlohmann::json({{"data", {{{"ID", "wisp"}, {"Data", Gif("wisp")}}}}}).dump();
  // The handler is registered directly because the answer needs a header of its own next to the
  // body.
  server_->Get("/custom.json", [list](const httplib::Request&, httplib::Response& response) {
    // The digest of "hello": not of this body.
    response.set_header("Repr-Digest", "sha-256=:LPJNul+wow4m6DsqxbninhsWHlwfp0JecwQzYpOLmCQ=:");
    response.set_content(list, "application/json");
  });
  StartServer();
  ASSERT_TRUE(started_);
  GameConfig::CUSTOM_CHARACTER_CLOUD_URL = server_->Url("/custom.json", "localhost");
  ASSERT_TRUE(RunToEnd(store_->DownloadCustomCharacterCor()));
  // The one request shows that the body did arrive, so the empty list comes from the refusal and
  // not from a failed connection; it also shows that the refused body is not asked for again.
  EXPECT_EQ(server_->SeenAt("/custom.json").size(), 1u);
  EXPECT_EQ(CustomIds(), std::vector<std::string>{});
}

TEST_F(CharacterDownloadsTest, AnUnreachableListLeavesTheCustomCharactersAsTheyWere) {
  StartServer();
  ASSERT_TRUE(started_);
  // A character is put in the list beforehand, so a failed run that cleared the list would be
  // noticed.
  store_->customCharacters = {Record("kept")};
  for (const std::string& address : {server_->Url("/missing.json", "localhost"), std::string()}) {
    GameConfig::CUSTOM_CHARACTER_CLOUD_URL = address;
    ASSERT_TRUE(RunToEnd(store_->DownloadCustomCharacterCor()));
    EXPECT_EQ(CustomIds(), std::vector<std::string>{"kept"}) << address;
  }
}

TEST_F(CharacterDownloadsTest, AManagerBundleReplacesTheThreeCollections) {
  // Each collection gets ids found nowhere else in the test, so the first id of a collection tells
  // where it came from.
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
  // The test owns this collection and the store is handed a bare pointer, so it has to live until
  // the test ends. It bears the name the served one is looked up by.
  const auto builtIn = Collection(std::vector<std::string>{"default-dv"}, "dorvins");
  store_->dorvins = builtIn.get();
  GameConfig::CHARACTER_CLOUD_URL = server_->Url("/characters.bundle", "localhost");
  ASSERT_TRUE(RunToEnd(store_->DownloadResourceManagerCor()));
  ASSERT_TRUE(store_->resourceManager);
  // The lookup by name and the field must agree on one object; the ids checked below show that it
  // is the served one.
  EXPECT_EQ(store_->GetCollection("dorvins"), store_->dorvins.Get()) << "the player list finds the served one";
  ASSERT_TRUE(store_->dorvins && store_->selkas && store_->opponents);
  EXPECT_EQ(store_->dorvins->characterResources[0]->Id(), "cloud-dv");
  EXPECT_EQ(store_->selkas->characterResources[0]->Id(), "cloud-sk");
  EXPECT_EQ(store_->opponents->characterResources[0]->Id(), "cloud-op");
  EXPECT_EQ(server_->SeenAt("/characters.bundle").size(), 1u);

  // With the stored copy gone the next run has to ask the server again, which takes the request
  // count from 1 to 2.
  store_->DeleteAllDownloadedAssetFiles();
  ASSERT_TRUE(RunToEnd(store_->DownloadResourceManagerCor()));
  EXPECT_EQ(server_->SeenAt("/characters.bundle").size(), 2u) << "deleted, so fetched again";
}

TEST_F(CharacterDownloadsTest, ABundleWithoutTheManagerKeepsTheBuiltInCollections) {
  // The asset has the right type but another name, so the manager is looked for by its asset name
  // and a matching type is not enough.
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
  // The addresses are compared: the very same collection stays in place, not an equal one.
  EXPECT_EQ(store_->dorvins.Get(), builtIn.get());
  EXPECT_TRUE(log.Contains("in bundle characters", engine::LogLevel::kError)) << "the missing asset is told";
}

TEST_F(CharacterDownloadsTest, ACloudCharactersFirstLoadDownloadsItAndLaterLoadsUseTheCopy) {
  // The asset is named after the record's id, while the template inside is called "MiraCloud", so
  // the loaded object's name proves that it was built from the bundle.
  Serve("/mira.bundle",
        OneAssetBundle("mira-cloud", "mira-cloud.json", "template", R"({"name": "MiraCloud"})"),
        "application/octet-stream");
  StartServer();
  ASSERT_TRUE(started_);
  auto record = Record("mira-cloud");
  record->cloudAssetUrl = server_->Url("/mira.bundle", "localhost");
  EXPECT_FALSE(record->IsDownloaded());
  engine::Ref<engine::Object> loaded;
  // The routine reads its captures through the lambda object, so the lambda is kept in a named
  // local that outlives each run.
  auto keep = [&]() -> engine::Routine {
    engine::Routine load = record->Load();
    // The load is stepped by hand to look at each value it yields, and its wait is then passed on
    // unchanged, so the download still gets the frames it waits for.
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
  // Two loads but one request: the second was served from the stored copy.
  EXPECT_EQ(server_->SeenAt("/mira.bundle").size(), 1u);
  record->DeleteDownloadedFiles();
  EXPECT_FALSE(record->IsDownloaded());
}

}  // namespace
}  // namespace tapline::testing
