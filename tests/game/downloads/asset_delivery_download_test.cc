/*
 * Fetches stage bundles from a local server and checks what stays on the device afterwards: the
 * cached file, the preference that stamps it, and the bundle held in memory. These three are
 * separate states, since a bundle can be downloaded without being loaded. `CheckAndDownloadMap`
 * downloads and loads for play, while `DownloadBundle` and `DownloadMap` only fetch ahead of time.
 * A bundle is kept only if it opens and contains a usable stage. The last tests cover which
 * template of a bundle becomes the stage and the text shown during a download.
 */
#include "game/downloads/asset_delivery_download.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/wait.h"
#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "game/core/settings_store.h"
#include "game/gameplay/game_controller.h"
#include "game/storage/storage_registry.h"
#include "tests/game/downloads/stage_server_fixture.h"

namespace tapline::testing {
namespace {

// Downloads over HTTPS from a local server whose certificate the network trusts.
class AssetDeliveryDownloadTest : public StageServerTest {
 protected:
  // One route per kind of answer: a good bundle, a web page, a bundle with an extra `cut.json`
  // template, one whose stage template has no components, and one without a stage. The routes are
  // all in place before the server starts.
  AssetDeliveryDownloadTest() {
    Serve("/maps/remote-hard", StageBundle("remote-hard"), "application/octet-stream");
    Serve("/maps/html-hard", kHtml, "text/html");
    Serve("/maps/cut-hard", StageBundle("cut-hard", true), "application/octet-stream");
    Serve("/maps/plain-hard", StageBundle("plain-hard", false, R"({"name": "Stage"})"),
          "application/octet-stream");
    // Built by hand because this bundle must be valid as an archive and still offer no stage: its
    // manifest lists a text file only.
    const std::vector<uint8_t> empty = engine::testing::BuildZip(
        {{"notes.txt", "x"},
         {"manifest.json", R"({"name": "empty-hard", "assets": [{"name": "notes.txt", "kind": "text"}]})"}});
    Serve("/maps/empty-hard", std::string(empty.begin(), empty.end()), "application/octet-stream");
    StartServer();
  }

  // Runs the fetch on a host of the test's own, to its end.
  bool Fetch(const Song& song, std::vector<float>& progress) {
    // The result says that the fetch ran to its end, not that it succeeded; failed downloads
    // return true here as well. Success is read from the cache and from `IsLoaded`.
    return RunToEnd(AssetDeliveryDownload::Instance()->CheckAndDownloadMap(
        song, true, true, [&](float value) { progress.push_back(value); }));
  }
};

TEST_F(AssetDeliveryDownloadTest, ADownloadedStageIsCachedStampedAndCountsAsLoaded) {
  ASSERT_TRUE(started_);
  const Song song = Remote("remote", "/maps/remote-hard");
  ASSERT_FALSE(AssetDeliveryDownload::Instance()->IsLoaded(song));
  std::vector<float> progress;
  ASSERT_TRUE(Fetch(song, progress));
  // Guards the next line, since `back()` on an empty vector is undefined.
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 1.0f) << "the last report is 1 whatever the outcome";
  EXPECT_TRUE(engine::Files::Exists(Cached("remote-hard")));
  EXPECT_TRUE(AssetDeliveryDownload::IsDownloaded(song));
  EXPECT_TRUE(AssetDeliveryDownload::Instance()->IsLoaded(song));
  EXPECT_NE(AssetDeliveryDownload::Instance()->GetMap(song), nullptr);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("SongAssetKey_remote"));
}

// A song of a bundle that names its start animation: the held bundle's template of that name is placed
// under the stage background and plays as the start list; a name the bundle lacks places nothing.
TEST_F(AssetDeliveryDownloadTest, TheHeldBundleGivesTheSongsStartAnimationByName) {
  ASSERT_TRUE(started_);
  AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
  // Before any fetch there is no bundle to look in, so the lookup gives null instead of failing.
  EXPECT_EQ(delivery->GetMapAssetFromBunlde("cut.json"), nullptr) << "no bundle held";
  Song song = Remote("cut", "/maps/cut-hard");
  std::vector<float> progress;
  ASSERT_TRUE(Fetch(song, progress));
  const engine::GameObject* cut = delivery->GetMapAssetFromBunlde("cut.json");
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->Name(), "Cut");
  EXPECT_EQ(delivery->GetMapAssetFromBunlde("missing.json"), nullptr);

  auto* game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
  // The placed animation becomes a child of this object, so it has to exist before the calls
  // below.
  game->background = engine::GameObject::Create("Background");
  // The missing name goes first, while `startAnimations` is still unset; after the successful call
  // an empty result could no longer be told apart.
  song.StartAnimationPrefabId = "missing.json";
  game->PlayBundleStartAnimation(song);
  EXPECT_FALSE(game->startAnimations.has_value());
  song.StartAnimationPrefabId = "cut.json";
  game->PlayBundleStartAnimation(song);
  ASSERT_TRUE(game->startAnimations.has_value());
  ASSERT_EQ(game->startAnimations->size(), 1u);
  const engine::GameObject* placed = game->startAnimations->front().Get();
  ASSERT_NE(placed, nullptr);
  EXPECT_NE(placed, cut) << "a copy";
  EXPECT_EQ(placed->GetTransform()->Parent(), game->background->GetTransform());
  EXPECT_EQ(game->playingStartAnimations.size(), 1u) << "the start list plays";
}

// A portal page or an error page answered with 200 must not become the stage for good.
TEST_F(AssetDeliveryDownloadTest, AnAnswerThatIsNoBundleIsNeverKept) {
  ASSERT_TRUE(started_);
  const Song song = Remote("html", "/maps/html-hard");
  std::vector<float> progress;
  ASSERT_TRUE(Fetch(song, progress));
  EXPECT_EQ(progress.back(), 1.0f);
  // The server was asked and did answer, so the bundle is refused for its content and not for a
  // failed request.
  EXPECT_EQ(server_->SeenAt("/maps/html-hard").size(), 1u);
  EXPECT_FALSE(engine::Files::Exists(Cached("html-hard")));
  // Looks at the whole folder and not just the final name, so a partly written or temporary file
  // would also be noticed. The folder may also never have been created.
  const std::filesystem::path bundles = folder_.Path() / "bundles";
  EXPECT_TRUE(!std::filesystem::exists(bundles) || std::filesystem::is_empty(bundles))
      << "nothing left behind";
  EXPECT_FALSE(AssetDeliveryDownload::IsDownloaded(song));
  EXPECT_FALSE(AssetDeliveryDownload::Instance()->IsLoaded(song));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("SongAssetKey_html"));
}

// A well-formed bundle whose stage is missing or no stage at all: the song cannot play from it, so it is
// not kept, the log says why, and the next try asks the server again.
TEST_F(AssetDeliveryDownloadTest, ABundleWithoutAUsableStageIsDiscardedAndFetchedAgain) {
  ASSERT_TRUE(started_);
  for (const char* name : {"plain", "empty"}) {
    SCOPED_TRACE(name);
    const std::string route = std::string("/maps/") + name + "-hard";
    const Song song = Remote(name, route);
    // The request count has to rise with each attempt. If the first attempt had kept the file, the
    // second would find it in the cache and the count would stay at 1.
    for (size_t attempt = 1; attempt <= 2; ++attempt) {
      // A new capture for each attempt, so the reason has to be logged both times.
      engine::LogCapture log;
      std::vector<float> progress;
      ASSERT_TRUE(Fetch(song, progress));
      EXPECT_EQ(progress.back(), 1.0f);
      EXPECT_EQ(server_->SeenAt(route).size(), attempt);
      EXPECT_TRUE(log.Contains("has no usable stage and is discarded", engine::LogLevel::kError));
      EXPECT_FALSE(AssetDeliveryDownload::Instance()->IsLoaded(song));
      EXPECT_EQ(AssetDeliveryDownload::Instance()->GetMap(song), nullptr);
      EXPECT_FALSE(engine::Files::Exists(Cached(std::string(name) + "-hard")));
      EXPECT_FALSE(AssetDeliveryDownload::IsDownloaded(song));
      EXPECT_FALSE(engine::PlayerPrefs::HasKey("SongAssetKey_" + std::string(name)));
    }
  }
}

TEST_F(AssetDeliveryDownloadTest, AnOfflineDownloadWithoutAUsableStageIsNotKept) {
  ASSERT_TRUE(started_);
  const Song song = Remote("plain", "/maps/plain-hard");
  engine::LogCapture log;
  // Optional, so that a callback that was never called differs from one that reported failure.
  std::optional<bool> outcome;
  ASSERT_TRUE(RunToEnd(AssetDeliveryDownload::Instance()->DownloadBundle(
      song, false, nullptr, [&](bool done) { outcome = done; })));
  EXPECT_EQ(outcome, std::optional<bool>(false));
  EXPECT_TRUE(log.Contains("has no usable stage and is discarded", engine::LogLevel::kError));
  EXPECT_FALSE(engine::Files::Exists(Cached("plain-hard")));
  EXPECT_FALSE(AssetDeliveryDownload::IsDownloaded(song));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("SongAssetKey_plain"));
}

TEST_F(AssetDeliveryDownloadTest, ARefusedAnswerGoesOnToTheBackupAddress) {
  ASSERT_TRUE(started_);
  // The third argument is the backup address. The primary answers normally but with a web page, so
  // it is the content that sends the download on to the backup.
  const Song song = Remote("remote", "/maps/html-hard", "/maps/remote-hard");
  std::vector<float> progress;
  ASSERT_TRUE(Fetch(song, progress));
  EXPECT_EQ(server_->SeenAt("/maps/remote-hard").size(), 1u);
  EXPECT_TRUE(AssetDeliveryDownload::Instance()->IsLoaded(song));
}

// With the main server off the backup address is asked first, and the primary is its fallback.
TEST_F(AssetDeliveryDownloadTest, WithTheMainServerOffTheBackupIsAskedFirst) {
  ASSERT_TRUE(started_);
  // The setting outlives this test, so its value is remembered here and put back at the end.
  const bool useMain = SettingsStore::IsUseMainServer();
  SettingsStore::SetUseMainServer(false);
  const Song song = Remote("remote", "/maps/html-hard", "/maps/remote-hard");
  std::vector<float> progress;
  ASSERT_TRUE(Fetch(song, progress));
  EXPECT_EQ(server_->SeenAt("/maps/remote-hard").size(), 1u);
  EXPECT_TRUE(server_->SeenAt("/maps/html-hard").empty()) << "the backup answered";
  EXPECT_TRUE(AssetDeliveryDownload::Instance()->IsLoaded(song));
  SettingsStore::SetUseMainServer(useMain);
}

// A damaged file already in the cache (from an older build, a cut-off disk) reads as not downloaded, is
// deleted, and the next fetch replaces it.
TEST_F(AssetDeliveryDownloadTest, ACachedFileThatDoesNotOpenIsDeletedAndFetchedAgain) {
  ASSERT_TRUE(started_);
  ASSERT_TRUE(engine::Files::CreateDirectories(folder_.Path() / "bundles", folder_.Path()));
  // Plants a web page under the name of a cached bundle, so the file exists but cannot be opened
  // as one.
  ASSERT_TRUE(engine::Files::WriteAllText(Cached("remote-hard"), kHtml, folder_.Path()));
  const Song song = Remote("remote", "/maps/remote-hard");
  engine::LogCapture log;
  // The question itself cleans up: `IsDownloaded` tries the file, and deletes it when it does not
  // open.
  EXPECT_FALSE(AssetDeliveryDownload::IsDownloaded(song));
  EXPECT_FALSE(engine::Files::Exists(Cached("remote-hard")));
  EXPECT_TRUE(log.Contains("does not open and is deleted", engine::LogLevel::kError));

  // Planted again because the check above removed it; this time the fetch is the first to meet the
  // damaged file and must replace it by asking the server once.
  ASSERT_TRUE(engine::Files::WriteAllText(Cached("remote-hard"), kHtml, folder_.Path()));
  std::vector<float> progress;
  ASSERT_TRUE(Fetch(song, progress));
  EXPECT_EQ(server_->SeenAt("/maps/remote-hard").size(), 1u);
  EXPECT_TRUE(AssetDeliveryDownload::Instance()->IsLoaded(song));
  EXPECT_TRUE(AssetDeliveryDownload::IsDownloaded(song));
}

TEST_F(AssetDeliveryDownloadTest, AHostileIdIsNeverFetchedNorLoaded) {
  ASSERT_TRUE(started_);
  // Joined to the `bundles` folder, this id would climb out of it and name `remote-hard` one level
  // up, which is the path checked below. The route itself is a good one, so only the id can stop
  // the fetch.
  const Song song = Remote("../remote", "/maps/remote-hard");
  std::vector<float> progress;
  ASSERT_TRUE(Fetch(song, progress));
  // Exactly one report, the final 1: the song is turned away before any transfer, yet the caller
  // still learns that the fetch has ended.
  EXPECT_EQ(progress, std::vector<float>{1.0f});
  EXPECT_TRUE(server_->Seen().empty());
  EXPECT_FALSE(engine::Files::Exists(folder_.Path() / "remote-hard"));
  EXPECT_FALSE(AssetDeliveryDownload::Instance()->IsLoaded(song));
  EXPECT_FALSE(AssetDeliveryDownload::IsDownloaded(song));
}

// A fresh fetch goes to a copy that replaces the old bundle only once it has arrived and opens: a failed
// one keeps the bundle the player had, a good one takes its place and the held copy of the old one goes.
TEST_F(AssetDeliveryDownloadTest, AFetchAnewReplacesTheBundleOnlyOnceTheNewOneArrived) {
  ASSERT_TRUE(started_);
  AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
  // Runs one offline download and returns what its callback reported, or nothing if it was never
  // called. `replace` asks for a fresh copy even when the device already has the bundle.
  const auto download = [&](const Song& song, bool replace) {
    std::optional<bool> outcome;
    EXPECT_TRUE(
        RunToEnd(delivery->DownloadBundle(song, replace, nullptr, [&](bool done) { outcome = done; })));
    return outcome;
  };
  const Song song = Remote("remote", "/maps/remote-hard");
  EXPECT_EQ(download(song, false), std::optional<bool>(true));
  EXPECT_TRUE(AssetDeliveryDownload::IsDownloaded(song));
  EXPECT_FALSE(delivery->IsLoaded(song)) << "an offline download loads nothing";
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("SongAssetKey_remote"));
  EXPECT_EQ(download(song, false), std::optional<bool>(true));
  EXPECT_EQ(server_->SeenAt("/maps/remote-hard").size(), 1u) << "a bundle on the device is not fetched again";

  // Same id as `song`, so both share one cache file and stamp; only the address differs, and it
  // leads to a web page.
  const Song broken = Remote("remote", "/maps/html-hard");
  EXPECT_EQ(download(broken, true), std::optional<bool>(false));
  EXPECT_TRUE(AssetDeliveryDownload::IsDownloaded(song)) << "the old bundle stays";
  // The new copy arrives under this name beside the old bundle, and a failed one must not be left
  // there.
  EXPECT_FALSE(engine::Files::Exists(Cached("remote-hard.new")));

  std::vector<float> progress;
  // Loads the bundle already on the device, so that the replacement below has a held copy to let
  // go. It sends no request, which is why the count only reaches 2 with the replacement: one for
  // the first download and one for this last.
  ASSERT_TRUE(Fetch(song, progress));
  ASSERT_TRUE(delivery->IsLoaded(song));
  EXPECT_EQ(download(song, true), std::optional<bool>(true));
  EXPECT_EQ(server_->SeenAt("/maps/remote-hard").size(), 2u);
  EXPECT_TRUE(AssetDeliveryDownload::IsDownloaded(song));
  EXPECT_FALSE(delivery->IsLoaded(song)) << "the held copy of the replaced bundle is let go";
  EXPECT_FALSE(engine::Files::Exists(Cached("remote-hard.new")));

  // Removal takes the file and its stamp together, so the song reads as never downloaded.
  delivery->RemoveDownloadedSong(song);
  EXPECT_FALSE(engine::Files::Exists(Cached("remote-hard")));
  EXPECT_FALSE(AssetDeliveryDownload::IsDownloaded(song));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("SongAssetKey_remote"));
}

// Counts the lines that contain the fragment, where `Contains` could not tell one message from a
// repeated one. A line holding it twice counts once.
int CountLines(const engine::LogCapture& log, std::string_view fragment) {
  return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [&](const auto& line) {
    return line.message.find(fragment) != std::string::npos;
  }));
}

// A song with no address that is not in the build, and a download that fails, end in the asset-pack load,
// which this build lacks: it fails a frame later, the progress ends with one 1, and an ahead-of-time
// download tells its failure once.
TEST_F(AssetDeliveryDownloadTest, WithoutADownloadTheSongEndsInAPackLoadThatFailsOnce) {
  ASSERT_TRUE(started_);
  AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
  Song packed = FixtureSong("packed", "wk");
  packed.isIncludeInBuild = false;
  // The two songs reach the same end by different ways: the first has no address to ask, the
  // second gets an answer that is refused.
  for (const Song& song : {packed, Remote("html", "/maps/html-hard")}) {
    SCOPED_TRACE(song.id);
    engine::LogCapture log;
    std::vector<float> progress;
    ASSERT_TRUE(Fetch(song, progress));
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0f), 1) << "one final report";
    EXPECT_EQ(progress.back(), 1.0f);
    // Counted before the second download below, so the one line belongs to this fetch.
    EXPECT_EQ(CountLines(log, "Couldn't load pack " + song.weekId + " : Not support asset delivery"), 1);
    EXPECT_TRUE(delivery->isDone);
    EXPECT_FALSE(delivery->IsLoaded(song));

    // Counters instead of flags, because a callback that ran twice has to fail the test too.
    int successes = 0;
    int failures = 0;
    ASSERT_TRUE(RunToEnd(delivery->DownloadMap(
        song, true, [&] { ++successes; }, [&] { ++failures; }, nullptr)));
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(AssetDeliveryDownload::IsDownloaded(song));
  }
}

TEST_F(AssetDeliveryDownloadTest, AnAheadOfTimeDownloadKeepsTheBundleAndTellsItsSuccessOnce) {
  ASSERT_TRUE(started_);
  AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
  const Song song = Remote("remote", "/maps/remote-hard");
  std::vector<float> progress;
  int successes = 0;
  int failures = 0;
  ASSERT_TRUE(RunToEnd(delivery->DownloadMap(
      song, true, [&] { ++successes; }, [&] { ++failures; },
      [&](float value) { progress.push_back(value); })));
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_FALSE(progress.empty());
  EXPECT_TRUE(engine::Files::Exists(Cached("remote-hard")));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("SongAssetKey_remote"));
  EXPECT_FALSE(delivery->IsLoaded(song)) << "nothing is opened";

  // A song of the build needs nothing.
  const Song builtIn = FixtureSong("built", "w");
  // Reports success without a download. The counters carry on from the first part, so 2 means one
  // more success.
  ASSERT_TRUE(RunToEnd(delivery->DownloadMap(
      builtIn, true, [&] { ++successes; }, [&] { ++failures; }, nullptr)));
  EXPECT_EQ(successes, 2);
  EXPECT_EQ(failures, 0);
}

// Stage bundles whose templates are named for a difficulty, for the song only, or for neither.
class StageNameTest : public StageServerTest {
 protected:
  StageNameTest() {
    Serve("/maps/both", Stages("tide-both", {{"tide-hard.json", "Hard"}, {"tide.json", "Plain"}}),
          "application/octet-stream");
    Serve("/maps/plain", Stages("tide-plain", {{"tide.json", "Plain"}}), "application/octet-stream");
    Serve("/maps/none", Stages("tide-none", {{"other.json", "Other"}}), "application/octet-stream");
    StartServer();
  }

  // Builds a bundle in memory from pairs of asset name and object name. Each template is entered
  // twice, as a file and in the manifest, and the manifest is added last, once its asset list is
  // complete. Names are pasted into the JSON as they are, so they must not contain quotes or
  // backslashes.
  static std::string Stages(const std::string& bundle,
                            const std::vector<std::pair<std::string, std::string>>& stages) {
    engine::ComponentType::Of<MapData>();  // the templates name it
    nlohmann::json assets = nlohmann::json::array();
    std::vector<engine::testing::ZipEntry> files;
    for (const auto& [asset, name] : stages) {
      assets.push_back({{"name", asset}, {"kind", "template"}});
      files.push_back({asset, R"({"name": ")" + name + R"(", "components": [{"type": "MapData"}]})"});
    }
    files.push_back({"manifest.json", nlohmann::json{{"name", bundle}, {"assets", assets}}.dump()});
    const std::vector<uint8_t> zip = engine::testing::BuildZip(files);
    return {zip.begin(), zip.end()};
  }

  // The stage the song at `difficulty` plays, by its name; empty for none.
  std::string MapName(const Song& song, DifficultMode difficulty) {
    // The fetch and `GetMap` take no difficulty; they go by the one set on the level controller,
    // so it has to be set first.
    LevelController::ins->gameDifficultMode = difficulty;
    AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
    std::vector<float> progress;
    EXPECT_TRUE(RunToEnd(delivery->CheckAndDownloadMap(song, true, true, nullptr)));
    const engine::GameObject* map = delivery->GetMap(song);
    const std::string name = map ? map->Name() : std::string();
    // Comes after the name is copied, as the map belongs to the bundle being removed. It also
    // clears the cache: the cases share the song id `tide`, and the next one would otherwise get
    // this bundle instead of its own route's.
    delivery->RemoveDownloadedSong(song);
    return name;
  }
};

TEST_F(StageNameTest, TheStageIsTheTemplateNamedForTheDifficultyElseForTheSong) {
  ASSERT_TRUE(started_);
  // Hell plays the template named for hard. With only `tide.json` in the bundle, the difficulties
  // tried all fall back to it, and a bundle with neither name gives no stage.
  const struct {
    DifficultMode difficulty;
    const char* route;
    const char* stage;
  } cases[] = {
      {DifficultMode::hard, "/maps/both", "Hard"},     {DifficultMode::hell, "/maps/both", "Hard"},
      {DifficultMode::hard, "/maps/plain", "Plain"},   {DifficultMode::easy, "/maps/plain", "Plain"},
      {DifficultMode::normal, "/maps/plain", "Plain"}, {DifficultMode::hard, "/maps/none", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.route) + " at " + std::to_string(static_cast<int>(c.difficulty)));
    Song song = FixtureSong("tide", "w");
    song.isIncludeInBuild = false;
    // Each of the song's addresses gets the same route, so it does not matter which one the
    // difficulty picks.
    for (SongUrl& url : song.songUrlCollection().SongUrls())
      url.assetUrl = server_->Url(c.route, "localhost");
    EXPECT_EQ(MapName(song, c.difficulty), c.stage);
  }

  // A song of the build takes the built-in stage of the same names.
  const engine::Templates::Registrations saved = engine::Templates::Registered();
  for (const char* path : {"maps/solo", "maps/solo-hard"})
    engine::Templates::Register(path, [path] {
      // Each stage is named after its path, which lets `MapName` tell which template was used. The
      // lambda copies the pointer, and the string literal behind it stays valid after the loop.
      engine::GameObject* stage = engine::GameObject::Create(path);
      stage->AddComponent<MapData>();
      return stage;
    });
  // Left as part of the build and given no address, so its stage comes from the registered
  // templates.
  const Song solo = FixtureSong("solo", "w");
  for (const auto& [difficulty, stage] :
       std::vector<std::pair<DifficultMode, std::string>>{{DifficultMode::hard, "maps/solo-hard"},
                                                          {DifficultMode::hell, "maps/solo-hard"},
                                                          {DifficultMode::easy, "maps/solo"},
                                                          {DifficultMode::normal, "maps/solo"}})
    EXPECT_EQ(MapName(solo, difficulty), stage);
  engine::Templates::RestoreRegistrations(saved);
}

TEST(StageProgressText, ThePercentIsTruncatedAndTheSizeShowsOnlyWhenKnown) {
  // 0.405 is 40.5 percent and shows as 40; 0.999 shows as 99, so 100 is not shown early. A size of
  // 0 means unknown and drops the "of" part, and a whole size such as 3 is written without
  // decimals.
  const struct {
    float fraction;
    float size;
    const char* text;
  } cases[] = {
      {0.405f, 12.5f, "Downloading map Glass Tide...40% of 12.5MB"},
      {0.999f, 3, "Downloading map Glass Tide...99% of 3MB"},
      {0.405f, 0, "Downloading map Glass Tide...40%"},
      {0, 0, "Downloading map Glass Tide...0%"},
      {1, 64, "Downloading map Glass Tide...100% of 64MB"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AssetDeliveryDownload::ProgressText("Downloading map", "Glass Tide", c.fraction, c.size),
              c.text);
}

}  // namespace
}  // namespace tapline::testing
