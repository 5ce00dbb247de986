// The loading overlay as the player sees it while a song's stage downloads from the game server, drawn
// offscreen mid-download; the frame is kept in the test's temporary folder for review.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/net/network_system.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "game/catalogue/level_controller.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/stage/map_data.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "tests/engine/bundle/zip_builder.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/reference_server.h"

namespace tapline {
namespace {

// Catches the loading overlay halfway through a real transfer and checks both its label and its
// drawn pixels. The test serves a 24 MiB bundle, opens the overlay, starts the delivery as a
// coroutine and steps the world until the reported progress lies in a middle window. It captures
// the frame there, then steps on until the delivery ends and the stage is loaded. The overlay has
// to be loading before the delivery starts, and the server's certificate trusted before the first
// request.
class StageDownloadOverlayTest : public testing::SceneSwitchTest {
 protected:
  StageDownloadOverlayTest()
      : server_(std::make_unique<testing::ReferenceServer>(
            serverFolder_.Path(), testing::ReferenceServer::Options{.seedFolder = {}})) {
    engine::Screen::SetResolution(1080, 1920);
  }
  ~StageDownloadOverlayTest() override { engine::AssetBundle::UnloadAll(false); }

  // Declared before the server, whose initialiser uses its path; members are destroyed in reverse,
  // so the server goes before its folder.
  engine::testing::TempFolder serverFolder_;
  std::unique_ptr<testing::ReferenceServer> server_;
};

struct Host : engine::Component {};

engine::Routine RunThenMark(engine::Routine inner, bool& done) {
  co_yield std::move(inner);
  done = true;
}

TEST_F(StageDownloadOverlayTest, MidDownloadTheOverlayCountsTheSongsPercentAndSize) {
  ASSERT_TRUE(server_->Started()) << server_->Error();
  world_->Service<engine::NetworkSystem>().SetCertificateAuthorityFile(server_->CertificateFile());
  // Called for its effect alone: the template below names MapData only as text, so the type has to
  // be known before the bundle is opened.
  engine::ComponentType::Of<MapData>();
  std::mt19937 noise(3);
  std::string track(size_t{24} << 20, '\0');
  // The fixed seed gives the same bytes on every run, and noise does not shrink, so the transfer
  // stays long enough to be caught midway.
  for (char& byte : track) byte = static_cast<char>(noise());
  const std::vector<uint8_t> zip = engine::testing::BuildZip(
      {{"glass-tide.json", R"({"name": "Stage", "components": [{"type": "MapData"}]})"},
       {"track.bytes", track, true},
       {"manifest.json",
        R"({"name": "glass-tide", "assets": [{"name": "glass-tide.json", "kind": "template"},)"
        R"( {"name": "track.bytes", "kind": "bytes"}]})"}});
  server_->PutFile("glass-tide.bundle", std::string(zip.begin(), zip.end()));
  engine::GameObject::Create("level")->AddComponent<LevelController>();
  Song song;
  song.id = "glass-tide";
  song.songName = "Glass Tide";
  song.isIncludeInBuild = false;
  song.bundleFileSize = 24.1f;
  // No difficulty is chosen in this test, so all entries point at the one bundle.
  for (SongUrl& url : song.songUrlCollection().SongUrls())
    url.assetUrl = server_->Url("/files/glass-tide.bundle");

  SceneLoading* overlay = SceneLoading::Instance();
  ASSERT_NE(overlay, nullptr);
  overlay->StartLoading();
  float reached = 0;
  bool done = false;
  engine::GameObject::Create("host")->AddComponent<Host>()->StartCoroutine(RunThenMark(
      AssetDeliveryDownload::Instance()->CheckAndDownloadMap(song, true, true, [&](float p) { reached = p; }),
      done));
  // Also stops when the delivery ends early, so a transfer that skips the window between 0.3 and
  // 0.9 fails at the next assertion instead of running into the 30 s limit.
  ASSERT_TRUE(engine::testing::StepUntil(
      *world_, [&] { return done || (reached > 0.3f && reached < 0.9f); }, std::chrono::seconds(30)));
  ASSERT_FALSE(done) << "the capture is taken mid-download";
  engine::Canvas::ForceUpdateCanvases();
  const engine::Image frame =
      engine::testing::CaptureFrame(*world_, "stage_download", "overlay_mid_download");
  ASSERT_TRUE(overlay->loadingText);
  const std::string text = overlay->loadingText->Text();
  EXPECT_EQ(text.rfind("Downloading map Glass Tide...", 0), 0u) << text;
  EXPECT_TRUE(text.ends_with("% of 24.1MB")) << text;
  // Counts bright pixels inside the label's own rectangle only, so bright art elsewhere on the
  // overlay cannot pass for text.
  const int lit =
      engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*overlay->loadingText->GetGameObject()),
                                [](const uint8_t* p) { return p[0] + p[1] + p[2] > 400; });
  EXPECT_GT(lit, 50) << "the text is drawn";
  // Lets the routine finish while the flag and the progress value it refers to are still alive,
  // and shows that the download survives the capture.
  ASSERT_TRUE(engine::testing::StepUntil(
      *world_, [&] { return done; }, std::chrono::seconds(30)));
  EXPECT_TRUE(AssetDeliveryDownload::Instance()->IsLoaded(song));
}

}  // namespace
}  // namespace tapline
