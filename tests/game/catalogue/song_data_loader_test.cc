/*
 * Runs the catalogue loader in a World against test servers and checks which songs the level
 * controller lists, what the cache file holds and which address is recorded as downloaded. A test
 * first sets the cache and the server's answer, then StartApp makes the level controller and the
 * loader, then RunLoader steps the World until the loader reports its main step over. A refused
 * download must leave the list, the cached bytes and the recorded address as they were. Further
 * tests cover the ads catalogue, large catalogues that arrive in later frames, and a start with
 * server calls switched off.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "game/catalogue/song_catalogue_reader.h"
#include "game/catalogue/song_data_loader_controller.h"
#include "game/core/debug_mode.h"
#include "game/net/remote/remote_config.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "tests/game/catalogue/catalogue_fixture.h"
#include "tests/game/catalogue/song_list.h"
#include "tests/support/http_test_server.h"
#include "tests/support/reference_server.h"

namespace tapline::testing {
namespace {

// Differs from the address the tests configure, so a record that still holds it after a run shows
// that the loader did not write its own address there.
constexpr const char* kOldAddress = "https://old.tapline.example/songdata";

// The level controller and the loader belong to the World, so loader_ is stale once a test
// replaces world_ and is good again only after the next StartApp.
class SongDataLoaderTest : public CatalogueTest {
 protected:
  SongDataLoaderTest() {
    GameConfig::IS_CALL_API_REQUEST = 1;
    GameConfig::ENABLE_TO_LOAD_SONG_DATA_ADS = 0;
    // The body is looked up when a request arrives, not when the route is added, so Answer can
    // change it after the server has started. The handler runs on a server thread, hence the lock.
    server_.Get("/songdata", [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard<std::mutex> hold(bodyMutex_);
      response.set_content(body_, "application/octet-stream");
    });
    // Kept for the tests to assert on, since a fatal gtest assertion cannot be used in a
    // constructor.
    started_ = server_.Start();
    GameConfig::SONG_DATA_URL = server_.Url("/songdata");
    defaults_ = std::make_unique<SongData>();
    AllowLoopback();
  }

  // The setting lives in the World's network service, so a test that makes a new World has to call
  // this again before it starts the loader.
  void AllowLoopback() { world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true); }

  void Answer(const std::vector<uint8_t>& bytes) {
    std::lock_guard<std::mutex> hold(bodyMutex_);
    body_.assign(bytes.begin(), bytes.end());
  }

  static std::string CachePath() { return SongData::AbsoluteCachedSongDataAssetPath(); }

  // Writes the bundle file and nothing else. A test that wants the cache taken as fresh must also
  // set the download time and the downloaded address. A failed assertion in here leaves only this
  // function, and the calling test goes on.
  void WriteCache(const std::vector<std::string>& ids) {
    ASSERT_TRUE(engine::Files::CreateDirectories(std::filesystem::path(CachePath()).parent_path(),
                                                 engine::DataFolder::Path()));
    ASSERT_TRUE(engine::Files::WriteAllBytes(CachePath(), CatalogueBundle(CatalogueJson(ids).dump()),
                                             engine::DataFolder::Path()));
  }

  // The app's start: the remote configuration applied, the level controller, then the loader.
  LevelController* StartApp() {
    engine::GameObject::Create("remote")->AddComponent<RemoteConfig>()->isLoad = true;
    LevelController* level = MakeLevelController();
    loader_ = engine::GameObject::Create("loader")->AddComponent<SongDataLoaderController>();
    // The default and the callback are set before the World is next stepped. The default catalogue
    // itself stays owned by the fixture.
    loader_->defaultSongData = engine::Ref<SongData>(defaults_.get());
    loader_->onDownloadedSongData.Add([this] { ++callbacks_; });
    return level;
  }

  // The flag says that the main step is over, not that it succeeded: it also becomes true after a
  // refused download, where callbacks_ stays 0.
  bool RunLoader() {
    return engine::testing::StepUntil(*world_, [this] { return loader_->isDownloadedSongData; });
  }

  // Keeps the order of the list, so a comparison with the result checks the order of the songs as
  // well as their ids.
  static std::vector<std::string> Listed(const LevelController& level) {
    std::vector<std::string> ids;
    for (const SongPtr& song : level.listSong) ids.push_back(song->id);
    return ids;
  }

  engine::testing::HttpTestServer server_;
  bool started_ = false;
  // Guards body_, which the test thread writes and the server's handler reads.
  std::mutex bodyMutex_;
  std::string body_;
  std::unique_ptr<SongData> defaults_;
  // Filled only by the ads test; the other tests start the loader without setting an ads default.
  std::unique_ptr<SongData> loaderAds_;
  SongDataLoaderController* loader_ = nullptr;
  // One call is expected when a fresh cache is kept or a new catalogue is swapped in, and none
  // after a refused download.
  int callbacks_ = 0;
};

// Both records are set to match: the time is now and the address equals SONG_DATA_URL. The server
// offers a different song, so a needless download would show in the list as well as in the
// requests seen.
TEST_F(SongDataLoaderTest, CachedCatalogueIsUsedAtStartAndKeptWhileFresh) {
  ASSERT_TRUE(started_);
  WriteCache({"cached_song"});
  StorageRegistry::Instance().PlayerSelections().SetSongDataTime(GameClock::Now());
  PlayerDataStore::SetSongDataUrlDownloaded(GameConfig::SONG_DATA_URL);
  Answer(CatalogueBundle(CatalogueJson({"server_song"}).dump()));

  LevelController* level = StartApp();
  EXPECT_EQ(Listed(*level), std::vector<std::string>{"cached_song"})
      << "the cache is open before any download";
  ASSERT_TRUE(RunLoader());
  EXPECT_TRUE(server_.Seen().empty()) << "a fresh cache of the same address is not downloaded again";
  EXPECT_EQ(Listed(*level), std::vector<std::string>{"cached_song"});
  EXPECT_EQ(callbacks_, 1);
}

// The cache is written without a time or an address, so it is listed at the start but the server
// is still asked.
TEST_F(SongDataLoaderTest, NewerCatalogueIsDownloadedCheckedAndSwappedIn) {
  ASSERT_TRUE(started_);
  WriteCache({"cached_song"});
  const std::vector<uint8_t> newer = CatalogueBundle(CatalogueJson({"new_a", "new_b"}).dump());
  Answer(newer);

  LevelController* level = StartApp();
  ASSERT_EQ(Listed(*level), std::vector<std::string>{"cached_song"});
  ASSERT_TRUE(RunLoader());
  EXPECT_EQ(server_.SeenAt("/songdata").size(), 1u);
  EXPECT_EQ(Listed(*level), (std::vector<std::string>{"new_a", "new_b"}));
  // The file must equal the served bundle byte for byte, so a catalogue written out afresh from
  // the parsed songs would not pass.
  engine::Result<std::vector<uint8_t>> cached = engine::Files::ReadAllBytes(CachePath());
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached.Value(), newer) << "the checked download became the cached bundle";
  EXPECT_FALSE(engine::Files::Exists(SongDataLoaderController::StagingPath(CachePath())));
  EXPECT_EQ(PlayerDataStore::GetSongDataUrlDownloaded(), GameConfig::SONG_DATA_URL);
  EXPECT_FALSE(SongData::IsExpired()) << "the download was stamped";
  EXPECT_EQ(callbacks_, 1);
}

TEST_F(SongDataLoaderTest, CorruptOrHostileDownloadsLeaveTheCachedCatalogue) {
  ASSERT_TRUE(started_);
  nlohmann::json climbingFileId = CatalogueJson({"fine"});
  // Starts from the helper's catalogue, whose form other tests see accepted, and changes one
  // field, which ties the refusal to that field. The build flag below is handled in the same way.
  climbingFileId["listSong"][0]["fileId"] = "../../charts/x";
  nlohmann::json unreachable = CatalogueJson({"remote_only"});
  unreachable["listSong"][0]["isIncludeInBuild"] = false;
  // A well-formed zip with a manifest whose single asset is no catalogue, so the refusal has to
  // come from looking at the contents and not from opening the bundle.
  const std::vector<uint8_t> noCatalogue = engine::testing::BuildZip(
      {{"manifest.json", R"({"name": "songdata", "assets": [{"name": "notes.json", "kind": "json"}]})"},
       {"notes.json", "{}"}});
  struct Case {
    const char* name;
    std::vector<uint8_t> body;
  };
  auto bytes = [](std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); };
  const Case cases[] = {
      {"not a bundle", bytes("<html>502 Bad Gateway</html>")},
      {"empty answer", {}},
      {"catalogue that is not JSON", CatalogueBundle(R"({"$type": "SongData", "listSong": [{"id": )")},
      {"bundle without a catalogue", noCatalogue},
      {"song id climbing out of its folder", CatalogueBundle(CatalogueJson({"ok", "../../evil"}).dump())},
      {"file id climbing out of its folder", CatalogueBundle(climbingFileId.dump())},
      {"song neither in the build nor downloadable", CatalogueBundle(unreachable.dump())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world_.reset();  // the World being made becomes the current one only once the old one is gone
    world_ = std::make_unique<engine::World>();
    AllowLoopback();
    callbacks_ = 0;
    Answer(c.body);
    WriteCache({"cached_song"});
    // The cache is rewritten in each round and read back before the start, so a case cannot pass
    // or fail on bytes left by the one before it.
    const std::vector<uint8_t> before = engine::Files::ReadAllBytes(CachePath()).Value();
    PlayerDataStore::SetSongDataUrlDownloaded(kOldAddress);

    LevelController* level = StartApp();
    ASSERT_TRUE(RunLoader());
    EXPECT_EQ(Listed(*level), std::vector<std::string>{"cached_song"});
    EXPECT_EQ(engine::Files::ReadAllBytes(CachePath()).Value(), before);
    EXPECT_FALSE(engine::Files::Exists(SongDataLoaderController::StagingPath(CachePath())));
    EXPECT_EQ(PlayerDataStore::GetSongDataUrlDownloaded(), kOldAddress)
        << "a rejected address does not count as downloaded";
    // This test never sets the download time itself, so a catalogue that is not expired here would
    // mean that the loader had stamped a refused download.
    EXPECT_TRUE(SongData::IsExpired()) << "no stamp for a rejected download";
    EXPECT_EQ(callbacks_, 0);
  }
}

// The same start against the reference server, whose files route serves the catalogue.
class SongDataLoaderServerTest : public SongDataLoaderTest {
 protected:
  // The base constructor has already pointed SONG_DATA_URL at its own server; this one runs after
  // it and replaces the address.
  SongDataLoaderServerTest() : reference_(referenceFolder_.Path()) {
    TrustReference();
    GameConfig::SONG_DATA_URL = reference_.Url("/files/songdata.bundle");
  }

  // Held by the World's network service like the loopback setting, so it too must be repeated for
  // each new World.
  void TrustReference() {
    world_->Service<engine::NetworkSystem>().SetCertificateAuthorityFile(reference_.CertificateFile());
  }

  // Declared before the server because members are initialised in this order and the server is
  // built from the folder's path. On destruction the server goes first, while its folder still
  // exists.
  engine::testing::TempFolder referenceFolder_;
  ReferenceServer reference_;
};

// A catalogue has a cap of its own: a download past what its bundle can need is cut at the cap, and a
// bundle whose document is past the catalogue's cap is refused unread. Either way the line says why and
// the cached catalogue stays as it was.
TEST_F(SongDataLoaderServerTest, ACatalogueOverItsCapIsRefusedAndTheCachedOneStays) {
  ASSERT_TRUE(reference_.Started()) << reference_.Error();
  constexpr size_t kCap = SongCatalogueReader::kMaxBytes;
  // Letters in no simple order, so the bundle packs the document as a real catalogue's is packed.
  std::string longName(kCap, 'a');
  // The fixed seed gives the same letters in every run, and the unsigned arithmetic wraps by
  // definition. The first step makes the seed 1103527590; shifted right by 16 that is 16838, the
  // remainder by 26 is 16, and the first letter is 'q'.
  uint32_t seed = 1;
  for (char& c : longName) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>('a' + (seed >> 16) % 26);
  }
  nlohmann::json pastCap = CatalogueJson({"long_song"});
  // The name alone is as long as the cap, so the JSON around it takes the document past the cap.
  pastCap["listSong"][0]["songName"] = std::move(longName);
  const std::vector<uint8_t> pastCapBundle = CatalogueBundle(pastCap.dump());
  struct Case {
    const char* what;
    std::string body;
    std::string logged;
  };
  // The first body is one byte over the download limit, which is the cap plus 1048576 bytes, so it
  // tests the edge of that limit. The second is expected to get through the download and to be
  // refused when its document is unpacked. The different log lines tell the two refusals apart.
  const Case cases[] = {
      {"a download past what a catalogue's bundle can need", std::string(kCap + (size_t{1} << 20) + 1, 'x'),
       "response body exceeds " + std::to_string(kCap + (size_t{1} << 20)) + " bytes"},
      {"a bundle whose document is past the catalogue's cap",
       std::string(pastCapBundle.begin(), pastCapBundle.end()),
       "asset 'songdata.asset.json': larger than its cap of " + std::to_string(kCap) + " bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world_.reset();  // the World being made becomes the current one only once the old one is gone
    world_ = std::make_unique<engine::World>();
    AllowLoopback();
    TrustReference();
    callbacks_ = 0;
    reference_.PutFile("songdata.bundle", c.body);
    WriteCache({"cached_song"});
    const std::vector<uint8_t> before = engine::Files::ReadAllBytes(CachePath()).Value();
    PlayerDataStore::SetSongDataUrlDownloaded(kOldAddress);
    // Made before the start so that no early line is missed, and anew in each round so that a line
    // from the previous case cannot satisfy the check.
    engine::LogCapture log;

    LevelController* level = StartApp();
    ASSERT_TRUE(RunLoader());
    EXPECT_TRUE(log.Contains(c.logged)) << "no line says why";
    EXPECT_EQ(Listed(*level), std::vector<std::string>{"cached_song"});
    EXPECT_EQ(engine::Files::ReadAllBytes(CachePath()).Value(), before);
    EXPECT_FALSE(engine::Files::Exists(SongDataLoaderController::StagingPath(CachePath())));
    EXPECT_EQ(PlayerDataStore::GetSongDataUrlDownloaded(), kOldAddress);
    EXPECT_EQ(callbacks_, 0);
  }
}

TEST_F(SongDataLoaderTest, AdsCatalogueFollowsTheMainStepAndTheWebGameListArrives) {
  ASSERT_TRUE(started_);
  GameConfig::ENABLE_TO_LOAD_SONG_DATA_ADS = 1;
  GameConfig::SONG_DATA_ADS_URL = server_.Url("/ads");
  GameConfig::HTML5_GAME_URL = server_.Url("/games/list.json");
  server_.Get("/ads", [](const httplib::Request&, httplib::Response& response) {
    const std::vector<uint8_t> bundle = CatalogueBundle(CatalogueJson({"advert"}).dump());
    response.set_content(std::string(bundle.begin(), bundle.end()), "application/octet-stream");
  });
  server_.Get("/games/list.json", [](const httplib::Request&, httplib::Response& response) {
    // The bannerId becomes the id of the listed song, which is what the wait below looks for.
    response.set_content(R"([{"bannerId": "game_a", "bannerText": "Game A", "fileUrl": "https://g/a.zip"}])",
                         "application/json");
  });
  Answer(CatalogueBundle(CatalogueJson({"main_song"}).dump()));
  auto* ads = new SongData();  // kept alive past the World: the loader's default needs only an object
  // Ownership passes to the fixture here; the plain pointer is only used to make the loader's
  // reference.
  loaderAds_.reset(ads);

  LevelController* level = StartApp();
  // StartApp sets only the main default, so the ads default is added here, before the first step
  // of the World that this test asks for.
  loader_->defaultSongDataAds = engine::Ref<SongData>(ads);
  // The built-in web game list stands until the downloaded one replaces it.
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] {
    // The wait covers the ads catalogue and the game list together, since the ads flag says
    // nothing about the list. The check for an empty list must come before the access to its first
    // element.
    return loader_->isDownloadedSongDataAds && !level->listSongsHtml5.empty() &&
           level->listSongsHtml5[0]->id == "game_a";
  }));
  ASSERT_NE(level->GetSongDataAds(), nullptr);
  ASSERT_EQ(level->GetSongDataAds()->listSong.size(), 1u);
  EXPECT_EQ(level->GetSongDataAds()->listSong[0]->songType, SongType::ADS);
  EXPECT_EQ(PlayerDataStore::GetSongDataAdsUrlDownloaded(), GameConfig::SONG_DATA_ADS_URL);
  // The list is cached where the file downloader keeps the address's path.
  EXPECT_TRUE(engine::Files::Exists(folder_.Path() / "download_cache" / "games" / "list.json"));
}

// A big downloaded catalogue does not hold up the frame it lands in: that frame still shows the cached
// list, and the new one fills a later frame, whole and checked.
TEST_F(SongDataLoaderTest, ABigDownloadedCatalogueFillsTheListsInALaterFrame) {
  ASSERT_TRUE(started_);
  WriteCache({"cached_song"});
  std::vector<std::string> ids;
  // Adds one id per round, so the list runs from far_song_0 to far_song_3999.
  for (int i = 0; ids.size() < 4000; ++i) ids.push_back("far_song_" + std::to_string(i));
  const std::string text = CatalogueJson(ids).dump();
  // Guards the premise of the test: if the bound for small catalogues rose above this text's size,
  // the test would stop here instead of checking the wrong path.
  ASSERT_FALSE(SongCatalogueReader::CatalogueIsSmall(text.size()));
  Answer(CatalogueBundle(text));
  DebugMode::on = true;  // the landing is logged
  engine::LogCapture log;

  LevelController* level = StartApp();
  const bool landed =
      engine::testing::StepUntil(*world_, [&] { return log.Contains("DOWNLOAD SongData COMPLETE"); });
  // Switched off before the assertion, because a fatal failure returns from the test at once and
  // would leave the shared flag on.
  DebugMode::on = false;
  ASSERT_TRUE(landed);
  // The wait ended at the step in which the log line appeared, so this looks at the landing frame
  // itself and not at a later one.
  EXPECT_EQ(Listed(*level), std::vector<std::string>{"cached_song"}) << "the landing frame is not held up";
  EXPECT_FALSE(loader_->isDownloadedSongData);
  ASSERT_TRUE(RunLoader());
  EXPECT_EQ(Listed(*level), ids);
  EXPECT_EQ(level->GetSongData()->Name(), "songdata.asset") << "named as the bundle names its assets";
  EXPECT_EQ(callbacks_, 1);
  EXPECT_EQ(PlayerDataStore::GetSongDataUrlDownloaded(), GameConfig::SONG_DATA_URL);
}

// A big cached catalogue does not hold up the start: the first frames list the built-in catalogue, and the
// cached one takes its place once read, unless a download came first.
TEST_F(SongDataLoaderTest, ABigCachedCatalogueReplacesTheBuiltInOneAfterTheStart) {
  std::vector<std::string> ids;
  for (int i = 0; ids.size() < 4000; ++i) ids.push_back("kept_song_" + std::to_string(i));
  WriteCache(ids);

  // No loader is made in this test, so the change of list seen below comes from reading the cache
  // and not from a download.
  LevelController* level = MakeLevelController();
  ASSERT_FALSE(level->listSong.empty());
  EXPECT_NE(level->listSong.front()->id, ids.front()) << "the start shows the built-in catalogue";
  // Compares the whole list, so a list that is only partly filled does not end the wait.
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return Listed(*level) == ids; }));
  EXPECT_TRUE(level->needUpdateListSong) << "open menus rebuild their lists";

  // A second start whose download is handed over before the cache is read keeps the download.
  world_.reset();
  // The cache file of the first start is still on disk, so this World has the same 4000 songs to
  // read. The old level pointer went with the old World and is replaced next.
  world_ = std::make_unique<engine::World>();
  level = MakeLevelController();
  auto downloaded = std::make_unique<SongData>();
  downloaded->listSong = SongList({Song("fresh", "", "Fresh", "Mira", true, true, true, true)});
  level->PrepareListSong(engine::Ref<SongData>(downloaded.get()));
  // Time passes here without a frame being stepped, so the reading can finish before the steps
  // that could take up its result. Without the pause the test might pass merely because the
  // reading was still under way.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the cache's reading ends meanwhile
  Step(3);
  EXPECT_EQ(Listed(*level), std::vector<std::string>{"fresh"});
}

TEST_F(SongDataLoaderTest, NothingIsRequestedWhileServerCallsAreOff) {
  ASSERT_TRUE(started_);
  GameConfig::IS_CALL_API_REQUEST = 0;
  // An address is set so that the absence of a request is due to the switch and not to a missing
  // address.
  GameConfig::HTML5_GAME_URL = server_.Url("/games");
  StartApp();
  ASSERT_TRUE(RunLoader());
  // The ads flag becomes true as well although nothing was fetched, so code that waits for either
  // flag is not held up when server calls are off.
  EXPECT_TRUE(loader_->isDownloadedSongDataAds);
  EXPECT_FALSE(loader_->isStartDownloadListSongsHtml5);
  // A few more frames give a late request the chance to show up before the server's record is
  // checked.
  Step(3);
  EXPECT_TRUE(server_.Seen().empty());
}

}  // namespace
}  // namespace tapline::testing
