// Stage bundles of songs outside the build, fetched from the reference game server as the game does: the
// overlay's progress, the verified and stamped copy, play from the cache without the server, and a
// download cut by a killed server that resumes once the server is back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "engine/net/staged_download.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/net/asset_bundle_center.h"
#include "game/stage/map_data.h"
#include "game/storage/storage_registry.h"
#include "server/digest.h"
#include "tests/engine/bundle/zip_builder.h"
#include "tests/game/catalogue/catalogue_fixture.h"
#include "tests/game/downloads/stage_server_fixture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/reference_server.h"

namespace tapline::testing {
namespace {

// Delivers the song "Glass Tide" from a reference server running on a temporary folder and checks
// what is left in memory, on disk and in the download stamps. Start runs CheckAndDownloadMap as a
// coroutine, and Deliver steps the world until that routine ends. The tests then compare the
// cached file, its staging file and the stamp, with the loading labels gathered in texts_ through
// a process-wide callback. A server has to be started and its certificate trusted before a
// delivery, which SetUp does for the first one and the resume test repeats for its replacement.
class StageDeliveryServerTest : public CatalogueTest {
 protected:
  StageDeliveryServerTest() {
    server_ =
        std::make_unique<ReferenceServer>(serverFolder_.Path(), ReferenceServer::Options{.seedFolder = {}});
    MakeLevelController()->gameDifficultMode = DifficultMode::hard;
    // Tells a stage from other templates by its MapData component; the hook is static, so it is
    // set for this fixture and cleared in the destructor.
    AssetDeliveryDownload::isStage = [](const engine::GameObject& stage) {
      return stage.GetComponent<MapData>() != nullptr;
    };
    AssetBundleCenter::showLoadingText = [this](const std::string& text) { texts_.push_back(text); };
  }
  ~StageDeliveryServerTest() override {
    engine::AssetBundle::UnloadAll(false);
    AssetDeliveryDownload::isStage = nullptr;
    // The callback captures this fixture, so leaving it set would let a later test call into a
    // destroyed object.
    AssetBundleCenter::showLoadingText = nullptr;
  }

  void SetUp() override {
    // Checked here and not in the constructor, because a fatal gtest assertion needs a function
    // that returns void.
    ASSERT_TRUE(server_->Started()) << server_->Error();
    Trust();
  }
  void Trust() {
    world_->Service<engine::NetworkSystem>().SetCertificateAuthorityFile(server_->CertificateFile());
  }

  // "Glass Tide", outside the build, its HARD bundle served as `file`.
  Song GlassTide(const std::string& file) {
    Song song = FixtureSong("glass-tide", "w");
    song.songName = "Glass Tide";
    song.isIncludeInBuild = false;
    // The labels take their size from this field and not from the transfer: it stays at 3.2 while
    // the served bundles carry from 1 KiB to 24 MiB of noise.
    song.bundleFileSize = 3.2f;
    // Entry 2 is the HARD one, matching the mode the constructor gave the level controller.
    song.songUrlCollection().SongUrls()[2].assetUrl = server_->Url("/files/" + file);
    return song;
  }

  // Starts the delivery on a host of the test's own; `done` turns true at its end.
  void Start(const Song& song, bool& done, std::vector<float>& progress) {
    struct Host : engine::Component {};
    // The lambda captures nothing on purpose of lifetime: a coroutine would reach captures through
    // the lambda object, which is gone once Start returns. What it needs comes in as parameters,
    // and the flag must outlive the routine.
    auto run = [](engine::Routine inner, bool& flag) -> engine::Routine {
      co_yield std::move(inner);
      flag = true;
    };
    engine::GameObject::Create("host")->AddComponent<Host>()->StartCoroutine(
        run(AssetDeliveryDownload::Instance()->CheckAndDownloadMap(
                song, true, true, [&progress](float value) { progress.push_back(value); }),
            done));
  }
  bool Deliver(const Song& song) {
    bool done = false;
    std::vector<float> progress;
    Start(song, done, progress);
    // True means that the routine ended within 30 s, not that the stage arrived; the offline test
    // gets true for a failed download. Callers check IsLoaded for the outcome.
    return engine::testing::StepUntil(
        *world_, [&] { return done; }, std::chrono::seconds(30));
  }

  // The file name is the song's id with the difficulty added, so it fits only "glass-tide" at
  // HARD.
  std::filesystem::path Cached() const { return folder_.Path() / "bundles" / "glass-tide-hard"; }
  bool Staged() const {
    return std::filesystem::exists(engine::DownloadHandlerStagedFile::StagingPath(Cached()));
  }
  // A missing file is hashed as no bytes instead of failing, which cannot match the digest of a
  // served bundle.
  std::string CachedDigest() const {
    const std::string bytes = engine::Files::ReadAllText(Cached()).ValueOr("");
    return server::Sha256Hex(bytes);
  }

  engine::testing::TempFolder serverFolder_;
  std::unique_ptr<ReferenceServer> server_;
  std::vector<std::string> texts_;
};

TEST_F(StageDeliveryServerTest, TheOverlayCountsTheDownloadAndTheStoppedServerLeavesTheCachedStagePlaying) {
  const std::string bundle = LargeStageBundle("glass-tide-hard", 3 << 20);
  server_->PutFile("glass-tide-hard.bundle", bundle);
  const Song song = GlassTide("glass-tide-hard.bundle");
  ASSERT_TRUE(Deliver(song));

  AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
  ASSERT_TRUE(delivery->IsLoaded(song));
  EXPECT_NE(delivery->GetMap(song), nullptr);
  EXPECT_EQ(CachedDigest(), server::Sha256Hex(bundle));
  EXPECT_FALSE(Staged());
  EXPECT_FALSE(StorageRegistry::Instance().DownloadTimes().IsExpired(song.AssetUrl(), 1));
  ASSERT_GE(texts_.size(), 3u);
  // Searching backwards from position 0 can only match at the start, so this is a test for the
  // prefix; the percentage after it is left open.
  EXPECT_EQ(texts_.front().rfind("Downloading map Glass Tide...", 0), 0u) << texts_.front();
  const bool midway = std::any_of(texts_.begin(), texts_.end(), [](const std::string& text) {
    // The dots belong to the excluded endings: "...10% of 3.2MB" also ends in "0% of 3.2MB", and
    // without the dots 10, 20 and the like would be thrown out along with 0.
    return text.ends_with("% of 3.2MB") && !text.ends_with("...100% of 3.2MB") &&
           !text.ends_with("...0% of 3.2MB");
  });
  EXPECT_TRUE(midway) << "a percentage between 0 and 100 was shown";
  // Once the copy is in place the label names the cache, as it does for every later record.
  EXPECT_EQ(texts_.back(), "Loading song from cached Glass Tide...100% of 3.2MB");

  // Without the server the fresh copy serves: no request, the stage loads again.
  delivery->UnloadAllCurrentAssets({});
  server_->Stop();
  // Drops the first delivery's labels, so that front() below proves the second one began with the
  // cache and showed no download label before it.
  texts_.clear();
  ASSERT_TRUE(Deliver(song));
  EXPECT_TRUE(delivery->IsLoaded(song));
  EXPECT_NE(delivery->GetMap(song), nullptr);
  ASSERT_FALSE(texts_.empty());
  EXPECT_EQ(texts_.front(), "Loading song from cached Glass Tide...100% of 3.2MB");
}

TEST_F(StageDeliveryServerTest, AServerKilledMidDownloadKeepsNothingAndTheNextTryResumesTheRest) {
  const std::string bundle = LargeStageBundle("glass-tide-hard", 24 << 20);
  server_->PutFile("glass-tide-hard.bundle", bundle);
  const Song song = GlassTide("glass-tide-hard.bundle");
  // Read before the kill, since the song's address contains this port and the next try must find a
  // server there.
  const int port = server_->Port();

  bool done = false;
  std::vector<float> progress;
  Start(song, done, progress);
  // The kill has to fall after some bytes have come and before the last, hence a progress above
  // 0.05 and below 1; the 24 MiB of noise makes that window wide enough to hit.
  ASSERT_TRUE(engine::testing::StepUntil(
      *world_, [&] { return !progress.empty() && progress.back() > 0.05f && progress.back() < 1; },
      std::chrono::seconds(30)));
  server_->Kill();
  ASSERT_TRUE(engine::testing::StepUntil(
      *world_, [&] { return done; }, std::chrono::seconds(30)));
  AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
  EXPECT_FALSE(delivery->IsLoaded(song));
  EXPECT_FALSE(std::filesystem::exists(Cached())) << "nothing half-downloaded is kept as the bundle";
  EXPECT_TRUE(StorageRegistry::Instance().DownloadTimes().IsExpired(song.AssetUrl(), 1)) << "no stamp";
  EXPECT_TRUE(Staged()) << "the bytes that came wait for the next try";

  // The same server back on the same port, with its database: the next try asks only for the rest.
  server_.reset();
  // The old server is destroyed before this line because make_unique would otherwise build the new
  // one while the old still existed, on the same port and folder. The bundle is not put again: it
  // is served from what the folder kept.
  server_ = std::make_unique<ReferenceServer>(serverFolder_.Path(),
                                              ReferenceServer::Options{.seedFolder = {}, .port = port});
  ASSERT_TRUE(server_->Started()) << server_->Error();
  Trust();
  ASSERT_TRUE(Deliver(song));
  EXPECT_TRUE(delivery->IsLoaded(song));
  // The digest matches only if the staged bytes and the resumed rest join without a gap or an
  // overlap.
  EXPECT_EQ(CachedDigest(), server::Sha256Hex(bundle));
  EXPECT_FALSE(Staged());
  const std::vector<std::string> lines = server_->LoggedLines();
  // 206 is HTTP's answer to a range request, while 200 would mean that the whole file was sent
  // again.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "GET /files 206"), lines.end()) << "resumed by a range";
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "GET /files 200"), lines.end()) << "never fetched whole";
}

TEST_F(StageDeliveryServerTest, OfflineADownloadFailsAndLeavesTheBundlesAndStampsAsTheyWere) {
  server_->PutFile("glass-tide-hard.bundle", LargeStageBundle("glass-tide-hard", 1024));
  server_->PutFile("other-hard.bundle", LargeStageBundle("other-hard", 1024));
  const Song song = GlassTide("glass-tide-hard.bundle");
  ASSERT_TRUE(Deliver(song));
  ASSERT_TRUE(AssetDeliveryDownload::Instance()->IsLoaded(song));
  const std::string before = CachedDigest();

  // The server keeps running; only the network service is told that there is no connection.
  world_->Service<engine::NetworkSystem>().SetReachable(false);
  Song other = GlassTide("other-hard.bundle");
  // Gives the second song its own cache name, "other-hard". With the id left as "glass-tide" both
  // songs would share one file and the checks below could not tell them apart.
  other.id = "other";
  ASSERT_TRUE(Deliver(other));
  EXPECT_FALSE(AssetDeliveryDownload::Instance()->IsLoaded(other));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "bundles" / "other-hard"));
  EXPECT_FALSE(std::filesystem::exists(
      engine::DownloadHandlerStagedFile::StagingPath(folder_.Path() / "bundles" / "other-hard")));
  EXPECT_TRUE(StorageRegistry::Instance().DownloadTimes().IsExpired(other.AssetUrl(), 1));
  // The digest was taken before going offline, so a rewrite or removal of the first song's file
  // would show here.
  EXPECT_EQ(CachedDigest(), before) << "the stored bundle of the other song is untouched";
  EXPECT_FALSE(StorageRegistry::Instance().DownloadTimes().IsExpired(song.AssetUrl(), 1));
}

}  // namespace
}  // namespace tapline::testing
