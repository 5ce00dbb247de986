#include "game/downloads/asset_delivery_download.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "engine/routine/wait.h"
#include "game/gameplay/game_controller.h"
#include "game/storage/storage_registry.h"
#include "tests/engine/bundle/zip_builder.h"
#include "tests/game/catalogue/catalogue_fixture.h"
#include "tests/support/http_test_server.h"

namespace tapline::testing {
namespace {

struct Host : engine::Component {};

engine::Routine RunThenMark(engine::Routine inner, bool& done) {
  co_yield std::move(inner);
  done = true;
}

// A stage bundle as the server sends it: a manifest and one stage template, and a start animation template
// when asked.
std::string StageBundle(const std::string& name, bool withStartAnimation = false) {
  nlohmann::json manifest = {{"name", name}, {"assets", {{{"name", "stage.json"}, {"kind", "template"}}}}};
  std::vector<engine::testing::ZipEntry> files = {{"stage.json", R"({"name": "Stage"})"}};
  if (withStartAnimation) {
    manifest["assets"].push_back({{"name", "cut.json"}, {"kind", "template"}});
    files.push_back({"cut.json", R"({"name": "Cut"})"});
  }
  files.push_back({"manifest.json", manifest.dump()});
  const std::vector<uint8_t> zip = engine::testing::BuildZip(files);
  return {zip.begin(), zip.end()};
}

constexpr const char* kHtml = "<html><body>Please sign in</body></html>";

// Downloads over HTTPS from a local server whose certificate the network trusts.
class AssetDeliveryDownloadTest : public CatalogueTest {
 protected:
  AssetDeliveryDownloadTest()
      : certificate_(engine::testing::TestCertificate::Generate(certificates_.Path())),
        server_(std::make_unique<engine::testing::HttpTestServer>(certificate_)) {
    world_->Service<engine::NetworkSystem>().SetCertificateAuthorityFile(certificate_.CertificateFile());
    Serve("/maps/remote-hard", StageBundle("remote-hard"), "application/octet-stream");
    Serve("/maps/html-hard", kHtml, "text/html");
    Serve("/maps/cut-hard", StageBundle("cut-hard", true), "application/octet-stream");
    started_ = certificate_.Valid() && server_->Start();
    MakeLevelController()->gameDifficultMode = DifficultMode::hard;
  }

  // Open bundles are process-wide; the next test opens its own of the same name.
  ~AssetDeliveryDownloadTest() override { engine::AssetBundle::UnloadAll(false); }

  void Serve(const std::string& path, std::string body, std::string type) {
    server_->Get(path, [body, type](const httplib::Request&, httplib::Response& response) {
      response.set_content(body, type);
    });
  }

  Song Remote(std::string id, const std::string& path, const std::string& backupPath = {}) {
    Song song = FixtureSong(std::move(id), "w");
    song.isIncludeInBuild = false;
    SongUrl& hard = song.songUrlCollection().SongUrls()[2];
    hard.assetUrl = server_->Url(path, "localhost");
    if (!backupPath.empty()) hard.backupAssetUrl = server_->Url(backupPath, "localhost");
    return song;
  }

  // Runs the fetch on a host of the test's own, to its end.
  bool Fetch(const Song& song, std::vector<float>& progress) {
    bool done = false;
    engine::Routine fetch = AssetDeliveryDownload::Instance()->CheckAndDownloadMap(
        song, true, true, [&](float value) { progress.push_back(value); });
    engine::GameObject::Create("host")->AddComponent<Host>()->StartCoroutine(
        RunThenMark(std::move(fetch), done));
    return engine::testing::StepUntil(*world_, [&] { return done; });
  }

  std::filesystem::path Cached(const std::string& name) const { return folder_.Path() / "bundles" / name; }

  engine::testing::TempFolder certificates_;
  engine::testing::TestCertificate certificate_;
  std::unique_ptr<engine::testing::HttpTestServer> server_;
  bool started_ = false;
};

TEST_F(AssetDeliveryDownloadTest, ADownloadedStageIsCachedStampedAndCountsAsLoaded) {
  ASSERT_TRUE(started_);
  const Song song = Remote("remote", "/maps/remote-hard");
  ASSERT_FALSE(AssetDeliveryDownload::Instance()->IsLoaded(song));
  std::vector<float> progress;
  ASSERT_TRUE(Fetch(song, progress));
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
  EXPECT_EQ(delivery->GetMapAssetFromBunlde("cut.json"), nullptr) << "no bundle held";
  Song song = Remote("cut", "/maps/cut-hard");
  std::vector<float> progress;
  ASSERT_TRUE(Fetch(song, progress));
  const engine::GameObject* cut = delivery->GetMapAssetFromBunlde("cut.json");
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->Name(), "Cut");
  EXPECT_EQ(delivery->GetMapAssetFromBunlde("missing.json"), nullptr);

  auto* game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
  game->background = engine::GameObject::Create("Background");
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
  EXPECT_EQ(server_->SeenAt("/maps/html-hard").size(), 1u);
  EXPECT_FALSE(engine::Files::Exists(Cached("html-hard")));
  const std::filesystem::path bundles = folder_.Path() / "bundles";
  EXPECT_TRUE(!std::filesystem::exists(bundles) || std::filesystem::is_empty(bundles))
      << "nothing left behind";
  EXPECT_FALSE(AssetDeliveryDownload::IsDownloaded(song));
  EXPECT_FALSE(AssetDeliveryDownload::Instance()->IsLoaded(song));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("SongAssetKey_html"));
}

TEST_F(AssetDeliveryDownloadTest, ARefusedAnswerGoesOnToTheBackupAddress) {
  ASSERT_TRUE(started_);
  const Song song = Remote("remote", "/maps/html-hard", "/maps/remote-hard");
  std::vector<float> progress;
  ASSERT_TRUE(Fetch(song, progress));
  EXPECT_EQ(server_->SeenAt("/maps/remote-hard").size(), 1u);
  EXPECT_TRUE(AssetDeliveryDownload::Instance()->IsLoaded(song));
}

// A damaged file already in the cache (from an older build, a cut-off disk) reads as not downloaded, is
// deleted, and the next fetch replaces it.
TEST_F(AssetDeliveryDownloadTest, ACachedFileThatDoesNotOpenIsDeletedAndFetchedAgain) {
  ASSERT_TRUE(started_);
  ASSERT_TRUE(engine::Files::CreateDirectories(folder_.Path() / "bundles"));
  ASSERT_TRUE(engine::Files::WriteAllText(Cached("remote-hard"), kHtml));
  const Song song = Remote("remote", "/maps/remote-hard");
  engine::LogCapture log;
  EXPECT_FALSE(AssetDeliveryDownload::IsDownloaded(song));
  EXPECT_FALSE(engine::Files::Exists(Cached("remote-hard")));
  EXPECT_TRUE(log.Contains("does not open and is deleted", engine::LogLevel::kError));

  ASSERT_TRUE(engine::Files::WriteAllText(Cached("remote-hard"), kHtml));
  std::vector<float> progress;
  ASSERT_TRUE(Fetch(song, progress));
  EXPECT_EQ(server_->SeenAt("/maps/remote-hard").size(), 1u);
  EXPECT_TRUE(AssetDeliveryDownload::Instance()->IsLoaded(song));
  EXPECT_TRUE(AssetDeliveryDownload::IsDownloaded(song));
}

TEST_F(AssetDeliveryDownloadTest, AHostileIdIsNeverFetchedNorLoaded) {
  ASSERT_TRUE(started_);
  const Song song = Remote("../remote", "/maps/remote-hard");
  std::vector<float> progress;
  ASSERT_TRUE(Fetch(song, progress));
  EXPECT_EQ(progress, std::vector<float>{1.0f});
  EXPECT_TRUE(server_->Seen().empty());
  EXPECT_FALSE(engine::Files::Exists(folder_.Path() / "remote-hard"));
  EXPECT_FALSE(AssetDeliveryDownload::Instance()->IsLoaded(song));
  EXPECT_FALSE(AssetDeliveryDownload::IsDownloaded(song));
}

}  // namespace
}  // namespace tapline::testing
