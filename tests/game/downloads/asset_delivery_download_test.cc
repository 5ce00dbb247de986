#include "game/downloads/asset_delivery_download.h"

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "engine/routine/wait.h"
#include "game/storage/storage_registry.h"
#include "tests/game/catalogue/catalogue_fixture.h"
#include "tests/support/http_test_server.h"

namespace tapline::testing {
namespace {

struct Host : engine::Component {};

engine::Routine RunThenMark(engine::Routine inner, bool& done) {
  co_yield std::move(inner);
  done = true;
}

class AssetDeliveryDownloadTest : public CatalogueTest {
 protected:
  AssetDeliveryDownloadTest() {
    world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
    server_.Get("/maps/remote-hard", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("stage bundle bytes", "application/octet-stream");
    });
    started_ = server_.Start();
    MakeLevelController()->gameDifficultMode = DifficultMode::hard;
  }

  Song Remote(std::string id) {
    Song song = FixtureSong(std::move(id), "w");
    song.isIncludeInBuild = false;
    song.songUrlCollection().SongUrls()[2].assetUrl = server_.Url("/maps/remote-hard");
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

  engine::testing::HttpTestServer server_;
  bool started_ = false;
};

TEST_F(AssetDeliveryDownloadTest, ADownloadedStageIsCachedStampedAndCountsAsLoaded) {
  ASSERT_TRUE(started_);
  const Song song = Remote("remote");
  ASSERT_FALSE(AssetDeliveryDownload::Instance()->IsLoaded(song));
  std::vector<float> progress;
  ASSERT_TRUE(Fetch(song, progress));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 1.0f) << "the last report is 1 whatever the outcome";
  EXPECT_TRUE(engine::Files::Exists(folder_.Path() / "bundles" / "remote-hard"));
  EXPECT_TRUE(AssetDeliveryDownload::IsDownloaded(song));
  EXPECT_TRUE(AssetDeliveryDownload::Instance()->IsLoaded(song));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("SongAssetKey_remote"));
}

TEST_F(AssetDeliveryDownloadTest, AHostileIdIsNeverFetchedNorLoaded) {
  ASSERT_TRUE(started_);
  const Song song = Remote("../remote");
  std::vector<float> progress;
  ASSERT_TRUE(Fetch(song, progress));
  EXPECT_EQ(progress, std::vector<float>{1.0f});
  EXPECT_TRUE(server_.Seen().empty());
  EXPECT_FALSE(engine::Files::Exists(folder_.Path() / "remote-hard"));
  EXPECT_FALSE(AssetDeliveryDownload::Instance()->IsLoaded(song));
  EXPECT_FALSE(AssetDeliveryDownload::IsDownloaded(song));
}

}  // namespace
}  // namespace tapline::testing
