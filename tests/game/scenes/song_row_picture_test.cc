// The song rows of free play with their downloadable pictures, as the player opens the list: a picture from
// the game's picture server is drawn in its row, behind the row's texts, and kept; a row whose picture is
// refused or is no picture keeps the panel it starts with. Drawn offscreen at both phone shapes; the
// frames are kept in the test's temporary folder for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/image/image_codec.h"
#include "engine/io/data_folder.h"
#include "engine/net/network_system.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/catalogue/level_controller.h"
#include "game/downloads/image_loader.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/ui/menu_kit.h"
#include "tests/support/frame_capture.h"
#include "tests/support/free_play_fixture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

// Which pixel reads as the served picture's orange under the row's fade; the rows themselves are blue.
bool Orange(const uint8_t* p) {
  return p[0] > p[2] + 60 && p[0] > 110;
}

class SongRowPictureTest : public testing::ShapedFreePlayTest {
 protected:
  SongRowPictureTest() {
    engine::Image picture(64, 16);
    // Orange, lighter towards the right.
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        uint8_t* pixel = picture.At(x, y);
        pixel[0] = 255;
        pixel[1] = static_cast<uint8_t>(60 + 2 * x);
        pixel[2] = 20;
        pixel[3] = 255;
      }
    const std::vector<uint8_t> png = engine::EncodePng(picture).Value();
    server_.Get("/banners/ember.png", [png](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    server_.Get("/banners/gone.png", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("not here", "text/plain");
    });
    server_.Get("/banners/page.png", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("<html>sign in</html>", "image/png");
    });
    started_ = server_.Start();
  }
  ~SongRowPictureTest() override { server_.Stop(); }

  // From the open Home, the mode select and free play, each by its button.
  void OpenFreePlay() {
    ASSERT_NO_FATAL_FAILURE(LeaveHomeForModeSelect());
    ASSERT_NO_FATAL_FAILURE(EnterFreePlay());
  }
  void EnterFreePlay() {
    freePlay_ = TapFreePlay();
    ASSERT_NE(freePlay_, nullptr);
  }
  // The first three catalogue songs carry the three pictures.
  void ServePictures() {
    const std::vector<SongPtr>& songs = LevelController::ins->listSong;
    ASSERT_GE(songs.size(), 3u);
    songs[0]->backgroundAssetUrl = server_.Url("/banners/ember.png");
    songs[1]->backgroundAssetUrl = server_.Url("/banners/gone.png");
    songs[2]->backgroundAssetUrl = server_.Url("/banners/page.png");
  }
  SongUI* Row(int index) {
    return static_cast<SongUI*>(freePlay_->listSongController->scroller->CellAtDataIndex(index));
  }
  static ImageLoader& PictureOf(SongUI& row) { return *row.backgroundImageLoader.Get(); }
  static bool ShowsServedPicture(SongUI& row) {
    const engine::Sprite* sprite = PictureOf(row).image->GetSprite();
    return sprite && sprite != MenuSprite("panel") && sprite->GetTexture()->Width() == 64;
  }
  engine::Image Render(const std::string& name) {
    engine::Canvas::ForceUpdateCanvases();
    Step();
    return engine::testing::CaptureFrame(*world_, "song_row_picture", name + "_" + GetParam().name);
  }
  // The served picture covers most of the row's picture box in the frame.
  static ::testing::AssertionResult PictureDrawn(const engine::Image& frame, SongUI& row) {
    engine::RectTransform& box = *engine::RectTransform::Of(*PictureOf(row).GetGameObject());
    const engine::Rect area = engine::testing::ScreenRect(box);
    const int orange = engine::testing::PixelsIn(frame, box, Orange);
    if (orange > area.width * area.height / 3) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << orange << " orange pixels in a box of " << area.width << "x" << area.height;
  }
  size_t Requests(const char* path) const { return server_.SeenAt(path).size(); }
  static std::filesystem::path CachedPicture(const char* name) {
    return engine::DataFolder::Path() / "CloudBannerImage" / "127.0.0.1" / "banners" / name;
  }

  engine::testing::HttpTestServer server_;
  bool started_ = false;
  FreePlayController* freePlay_ = nullptr;
};

TEST_P(SongRowPictureTest, AServedPictureIsDrawnBehindItsRowAndKeptWhileRefusedOnesLeaveThePanel) {
  ASSERT_TRUE(started_);
  world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
  Open(SceneController::SCENE_HOME);
  Step(3);
  ASSERT_NO_FATAL_FAILURE(ServePictures());
  ASSERT_NO_FATAL_FAILURE(OpenFreePlay());
  SongUI* served = Row(0);
  ASSERT_NE(served, nullptr);
  ASSERT_TRUE(served->backgroundImageLoader) << "the row has its picture";
  ASSERT_TRUE(engine::testing::StepUntil(
      *world_, [&] { return ShowsServedPicture(*served) && Requests("/banners/page.png") == 1; }));
  Step(30);  // the refused answers reach their rows

  const engine::Image frame = Render("open");
  engine::RectTransform& box = *engine::RectTransform::Of(*PictureOf(*served).GetGameObject());
  const engine::Rect picture = engine::testing::ScreenRect(box);
  const engine::Rect row = engine::testing::ScreenRect(*engine::RectTransform::Of(*served->GetGameObject()));
  EXPECT_NEAR(picture.width, row.width, 1) << "the picture spans its row";
  EXPECT_NEAR(picture.height, row.height, 1);
  EXPECT_TRUE(PictureDrawn(frame, *served));
  EXPECT_GT(
      engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*served->songNameTxt->GetGameObject()),
                                [](const uint8_t* p) { return p[0] + p[1] + p[2] > 600; }),
      10)
      << "the name is drawn over it";
  for (const char* button : {"UnlockGroup/BtnPlay", "BtnPreviewMusic", "BtnSongOption"})
    EXPECT_TRUE(engine::testing::Reachable(served->GetTransform()->Find(button)->GetGameObject()))
        << button << ": the picture takes no touches";
  EXPECT_TRUE(std::filesystem::exists(CachedPicture("emberpng")));

  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    SongUI* refused = Row(index);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(PictureOf(*refused).image->GetSprite(), MenuSprite("panel"));
    const engine::Rect box =
        engine::testing::ScreenRect(*engine::RectTransform::Of(*refused->GetGameObject()));
    // The row's left edge, where only its number lies over the picture (the singer's face follows it).
    EXPECT_EQ(
        engine::testing::PixelsIn(frame, engine::Rect(box.x, box.y, box.width * 0.07f, box.height), Orange),
        0);
  }
  EXPECT_FALSE(std::filesystem::exists(CachedPicture("gonepng")));
  EXPECT_FALSE(std::filesystem::exists(CachedPicture("pagepng")));

  // Back to the mode select and in again: the kept file shows, with no request.
  ASSERT_TRUE(engine::testing::Tap(*world_, *freePlay_->GetGameObject(), "BtnBack"));
  Step(30);
  ASSERT_NO_FATAL_FAILURE(EnterFreePlay());
  SongUI* again = Row(0);
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return ShowsServedPicture(*again); }));
  ASSERT_TRUE(engine::testing::ScrollIntoView(*world_, *again->GetGameObject(),
                                              *freePlay_->listSongController->scroller->GetGameObject()));
  EXPECT_EQ(Requests("/banners/ember.png"), 1u) << "read from the kept file";
  EXPECT_TRUE(PictureDrawn(Render("reopened"), *again));
}

INSTANTIATE_TEST_SUITE_P(Phones, SongRowPictureTest,
                         ::testing::Values(testing::ScreenShape{"portrait_9x16", 1080, 1920},
                                           testing::ScreenShape{"landscape_16x9", 1920, 1080}),
                         testing::ShapeName);

}  // namespace
}  // namespace tapline
