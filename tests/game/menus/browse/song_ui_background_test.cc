/*
 * Checks how a song row gets its background picture, from a local HTTP server through the loader
 * to the sprite on the row's image. The fixture points the data folder at a temporary one and
 * opens the home scene; a test then builds rows, fills them with a server path and steps the world
 * until a condition holds. Results are read in three places: the sprite shown, the server's record
 * of requests and the cache file on disk. Rows of one test share a single song object, so each
 * fill rewrites the address for all of them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/image/image_codec.h"
#include "engine/io/data_folder.h"
#include "engine/net/network_system.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/downloads/image_loader.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/http_test_server.h"

namespace tapline {
namespace {

using testing::ConfigOverride;

// Song rows with a background loader over a picture server; the cache lies in a data folder of the test.
class SongUIBackgroundTest : public testing::SceneSwitchTest {
 protected:
  SongUIBackgroundTest() {
    engine::DataFolder::SetRoot(folder_.Path());
    // Four pixels wide against two for the default texture, which is how ShowsPicture tells them
    // apart.
    engine::Image picture(4, 2);
    png_ = engine::EncodePng(picture).Value();
    server_.Get("/bg/mira.png", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(png_.begin(), png_.end()), "image/png");
    });
    // Announced as a PNG but holding HTML, so the content type alone cannot give it away.
    server_.Get("/bg/broken.png", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("<html>moved</html>", "image/png");
    });
    EXPECT_TRUE(server_.Start());
    Open(SceneController::SCENE_HOME);
    Step(3);
    world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
    // A copy, because Fill writes the picture address into it and the catalogue's record must stay
    // as it is.
    song_ = std::make_shared<Song>(*LevelController::ins->GetSong("week1_dawn"));
  }
  // The server stops before any member goes: png_ is destroyed ahead of server_, and a handler
  // still running would read it.
  ~SongUIBackgroundTest() override {
    server_.Stop();
    engine::DataFolder::SetRoot({});
  }

  // A fresh row whose loader shows `defaultSprite_` until a picture comes.
  SongUI* MakeCell() {
    engine::GameObject* root = engine::GameObject::Create("cell");
    auto* cell = root->AddComponent<SongUI>();
    engine::GameObject* picture = engine::GameObject::Create("BackgroundPicture");
    picture->GetTransform()->SetParent(root->GetTransform());
    auto* loader = picture->AddComponent<ImageLoader>();
    loader->image = picture->AddComponent<engine::UiImage>();
    loader->defaultSprite = defaultSprite_.get();
    cell->backgroundImageLoader = loader;
    return cell;
  }
  // An empty path gives an empty address, not the server's root, so the row has no picture to
  // load.
  void Fill(SongUI* cell, const std::string& path) {
    song_->backgroundAssetUrl = path.empty() ? "" : server_.Url(path);
    cell->SetInfo("1", song_, 0, 0, false, true, 0, nullptr);
  }
  static engine::Sprite* Shown(SongUI* cell) { return cell->backgroundImageLoader->image->GetSprite(); }
  bool ShowsPicture(SongUI* cell) {
    engine::Sprite* sprite = Shown(cell);
    return sprite && sprite != defaultSprite_.get() && sprite->GetTexture()->Width() == 4;
  }
  bool WaitFor(const std::function<bool()>& done) { return engine::testing::StepUntil(*world_, done); }
  size_t Requests(const char* path) const { return server_.SeenAt(path).size(); }
  // The expected cache path is the host without its port, then the address path with the dot
  // dropped: /bg/mira.png ends as bg/mirapng.
  std::filesystem::path CachedFile() const {
    return folder_.Path() / "CloudBannerImage" / "127.0.0.1" / "bg" / "mirapng";
  }

  engine::testing::TempFolder folder_;
  engine::testing::HttpTestServer server_;
  std::vector<uint8_t> png_;
  engine::Texture2D defaultTexture_{2, 2};
  std::unique_ptr<engine::Sprite> defaultSprite_ = engine::Sprite::Create(&defaultTexture_);
  SongPtr song_;
};

TEST_F(SongUIBackgroundTest, ThePictureIsDownloadedOnceThenShownFromTheCacheWhileItIsFresh) {
  SongUI* first = MakeCell();
  Fill(first, "/bg/mira.png");
  EXPECT_EQ(Shown(first), defaultSprite_.get()) << "the default until the picture comes";
  ASSERT_TRUE(WaitFor([&] { return ShowsPicture(first); }));
  EXPECT_TRUE(std::filesystem::exists(CachedFile()));
  EXPECT_EQ(Requests("/bg/mira.png"), 1u);

  SongUI* second = MakeCell();
  Fill(second, "/bg/mira.png");
  ASSERT_TRUE(WaitFor([&] { return ShowsPicture(second); }));
  EXPECT_EQ(Requests("/bg/mira.png"), 1u) << "from the cache";

  // With a lifetime of zero hours the file just written is already stale, so the third row must
  // ask the server again. The request count is awaited with the picture, since a picture alone
  // could have come from the cache.
  ConfigOverride<int> stale(GameConfig::BANNER_IMAGE_CACHE_IN_HOURS, 0);
  SongUI* third = MakeCell();
  Fill(third, "/bg/mira.png");
  ASSERT_TRUE(WaitFor([&] { return Requests("/bg/mira.png") == 2u && ShowsPicture(third); }));
}

TEST_F(SongUIBackgroundTest, ABodyThatIsNoPictureLeavesTheDefaultIsNotKeptAndTheReusedRowLoadsTheNext) {
  SongUI* cell = MakeCell();
  Fill(cell, "/bg/broken.png");
  ASSERT_TRUE(WaitFor([&] { return Requests("/bg/broken.png") == 1u; }));
  // The count rises when the server sees the request, which is before the loader has handled the
  // body.
  Step(30);  // the answer reaches the loader
  EXPECT_EQ(Shown(cell), defaultSprite_.get());
  EXPECT_FALSE(
      std::filesystem::exists(folder_.Path() / "CloudBannerImage" / "127.0.0.1" / "bg" / "brokenpng"));

  // The list reuses the row for another song, whose picture comes.
  Fill(cell, "/bg/mira.png");
  EXPECT_TRUE(WaitFor([&] { return ShowsPicture(cell); }));
}

TEST_F(SongUIBackgroundTest, AHiddenRowWaitsAndARefillStopsTheLoadAndShowsTheDefault) {
  SongUI* cell = MakeCell();
  // Hidden before the fill, so the load has no active frame in which to start.
  cell->GetGameObject()->SetActive(false);
  Fill(cell, "/bg/mira.png");
  Step(20);
  EXPECT_EQ(Requests("/bg/mira.png"), 0u) << "waits for the row to be in the open hierarchy";

  Fill(cell, "");
  EXPECT_FALSE(cell->backgroundRoutine) << "the earlier load is stopped";
  cell->GetGameObject()->SetActive(true);
  // Showing the row again must not revive the load of the first fill, so the count stays at zero.
  Step(20);
  EXPECT_EQ(Requests("/bg/mira.png"), 0u);
  EXPECT_EQ(Shown(cell), defaultSprite_.get());

  Fill(cell, "/bg/mira.png");
  ASSERT_TRUE(WaitFor([&] { return ShowsPicture(cell); }));
  // The picture is on screen here and no frame follows the fill, so the default has to be restored
  // within SetInfo itself.
  Fill(cell, "");
  EXPECT_EQ(Shown(cell), defaultSprite_.get()) << "each fill starts from the default";
}

}  // namespace
}  // namespace tapline
