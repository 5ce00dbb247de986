// Pictures and files fetched from addresses into the data folder, and read back.
#include "game/downloads/image_downloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/image/image_codec.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/http_test_server.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

struct Host : engine::Component {};

std::string AsText(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

class ImageDownloadTest : public engine::testing::WorldTest {
 protected:
  ImageDownloadTest() {
    engine::DataFolder::SetRoot(folder_.Path());
    world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
    jpeg_ = engine::EncodeJpeg(engine::Image(6, 3)).Value();
    Serve("/face.jpeg", 200, AsText(jpeg_), "image/jpeg");
    Serve("/page.jpeg", 200, "<html>moved</html>", "image/jpeg");
    Serve("/gone.jpeg", 404, AsText(jpeg_), "image/jpeg");
    Serve("/song.json", 200, R"({"bpm": 120})", "application/json");
    EXPECT_TRUE(server_.Start());
  }
  ~ImageDownloadTest() override {
    server_.Stop();
    engine::DataFolder::SetRoot({});
  }
  void Serve(const char* path, int status, std::string body, const char* type) {
    server_.Get(path, [status, body, type](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, type);
    });
  }
  void Run(engine::Routine routine) {
    bool done = false;
    host_->StartCoroutine(Mark(std::move(routine), done));
    EXPECT_TRUE(engine::testing::StepUntil(*world_, [&] { return done; }));
  }
  static engine::Routine Mark(engine::Routine inner, bool& done) {
    co_yield std::move(inner);
    done = true;
  }
  // Steps until no runner of the detached downloads is left.
  void Settle() {
    EXPECT_TRUE(
        engine::testing::StepUntil(*world_, [] { return !engine::GameObject::Find("ImageDownloadRunner"); }));
  }

  engine::testing::TempFolder folder_;
  engine::testing::HttpTestServer server_;
  std::vector<uint8_t> jpeg_;
  engine::Component* host_ = engine::GameObject::Create("Host")->AddComponent<Host>();
};

TEST_F(ImageDownloadTest, APictureIsTakenFromItsKeptCopyOrDownloadedAndKeptAndNothingElseCounts) {
  struct Row {
    const char* what;
    const char* path;
    bool keptBefore;
    bool allowCache;
    size_t requests;
    bool delivered;
    bool keptAfter;
  };
  const std::vector<Row> rows = {
      {"a first download keeps the body", "/face.jpeg", false, true, 1, true, true},
      {"a kept copy makes no request", "/face.jpeg", true, true, 0, true, true},
      {"no cache downloads anew", "/face.jpeg", true, false, 1, true, true},
      {"an error status is no picture", "/gone.jpeg", false, true, 1, false, false},
      {"a page is no picture", "/page.jpeg", false, true, 1, false, false},
  };
  int index = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string local = (folder_.Path() / "pictures" / (std::to_string(index++) + ".jpeg")).string();
    if (row.keptBefore) {
      ASSERT_TRUE(engine::Files::CreateDirectories(std::filesystem::path(local).parent_path(),
                                                   engine::DataFolder::Path()));
      ASSERT_TRUE(engine::Files::WriteAllBytes(local, jpeg_, engine::DataFolder::Path()));
    }
    const size_t before = server_.SeenAt(row.path).size();
    std::unique_ptr<engine::Sprite> sprite;
    int failures = 0;
    Run(ImageDownloader::DownloadImageCor(
        server_.Url(row.path), local,
        ImageDownloader::SpriteReady([&](std::unique_ptr<engine::Sprite> s) { sprite = std::move(s); }),
        [&] { ++failures; }, row.allowCache));
    EXPECT_EQ(server_.SeenAt(row.path).size() - before, row.requests);
    ASSERT_EQ(sprite != nullptr, row.delivered);
    EXPECT_EQ(failures, row.delivered ? 0 : 1);
    if (sprite) {
      EXPECT_EQ(sprite->GetTexture()->Width(), 6) << "the whole picture";
      EXPECT_EQ(sprite->NormalizedPivot().x, 0.5f);
    }
    EXPECT_EQ(engine::Files::Exists(local), row.keptAfter);
    if (row.keptAfter) {
      EXPECT_EQ(engine::Files::ReadAllBytes(local).Value(), jpeg_) << "the body as received";
    }
  }
}

TEST_F(ImageDownloadTest, AKeptCopyThatIsNoPictureIsFetchedAnewAndNoConnectionFails) {
  const std::string local = (folder_.Path() / "broken.jpeg").string();
  ASSERT_TRUE(engine::Files::WriteAllText(local, "not a picture", engine::DataFolder::Path()));
  std::unique_ptr<engine::Texture2D> texture;
  Run(ImageDownloader::DownloadImageCor(
      server_.Url("/face.jpeg"), local,
      ImageDownloader::TextureReady([&](std::unique_ptr<engine::Texture2D> t) { texture = std::move(t); }),
      {}));
  ASSERT_TRUE(texture);
  EXPECT_EQ(engine::Files::ReadAllBytes(local).Value(), jpeg_);

  engine::testing::HttpTestServer closed;
  ASSERT_TRUE(closed.Start());
  const std::string gone = closed.Url("/face.jpeg");
  closed.Stop();
  bool failed = false;
  Run(ImageDownloader::DownloadImageCor(
      gone, "", ImageDownloader::TextureReady([](std::unique_ptr<engine::Texture2D>) { FAIL(); }),
      [&] { failed = true; }));
  EXPECT_TRUE(failed);
}

TEST_F(ImageDownloadTest, DownloadsKeepPicturesAsPngAndTextAsSentAndOnlyTheCallbackFormReplaces) {
  ImageDownloader::download(server_.Url("/face.jpeg"), "/banner7", "image");
  ImageDownloader::download(server_.Url("/song.json"), "/lumen-drift.json", "json");
  Settle();
  const std::vector<uint8_t> kept = engine::Files::ReadAllBytes(folder_.Path() / "banner7").Value();
  EXPECT_EQ(AsText(kept).substr(1, 3), "PNG");
  EXPECT_EQ(ImageDownloader::loadText("/lumen-drift.json"), R"({"bpm": 120})");

  ASSERT_TRUE(ImageDownloader::writeText("/lumen-drift.json", "older"));
  ImageDownloader::download(server_.Url("/song.json"), "/lumen-drift.json", "json");
  Settle();
  EXPECT_EQ(ImageDownloader::loadText("/lumen-drift.json"), "older") << "an existing file is kept";
  std::vector<bool> done;
  ImageDownloader::download(server_.Url("/song.json"), "/lumen-drift.json", "json",
                            [&](bool ok) { done.push_back(ok); });
  Settle();
  EXPECT_EQ(ImageDownloader::loadText("/lumen-drift.json"), R"({"bpm": 120})");
  EXPECT_EQ(done, std::vector<bool>{true});

  ImageDownloader::download(server_.Url("/gone.jpeg"), "/banner8", "image",
                            [&](bool ok) { done.push_back(ok); });
  ImageDownloader::download(server_.Url("/page.jpeg"), "/banner9", "image");
  ImageDownloader::download(server_.Url("/face.jpeg"), "/../outside", "image");
  Settle();
  EXPECT_EQ(done.size(), 1u) << "a failure does not call back";
  for (const char* name : {"banner8", "banner9"}) EXPECT_FALSE(ImageDownloader::isFileExist(name));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path().parent_path() / "outside"));
}

TEST_F(ImageDownloadTest, PicturesReadBackAsSpritesOrOnARawImageAndMissingOrBrokenFilesGiveNone) {
  ASSERT_TRUE(engine::Files::WriteAllBytes(folder_.Path() / "face", jpeg_, folder_.Path()));
  ASSERT_TRUE(engine::Files::WriteAllBytes(folder_.Path() / "empty", std::vector<uint8_t>{}, folder_.Path()));
  ASSERT_TRUE(engine::Files::WriteAllText(folder_.Path() / "text", "no picture", folder_.Path()));
  const std::unique_ptr<engine::Sprite> sprite = ImageDownloader::loadSprite("/face");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->GetTexture()->Height(), 3);
  auto* raw = engine::GameObject::Create("Raw")->AddComponent<engine::RawImage>();
  EXPECT_TRUE(ImageDownloader::loadImage(*raw, "/face"));
  ASSERT_TRUE(raw->GetTexture());
  EXPECT_EQ(raw->GetTexture()->Width(), 6);
  for (const char* name : {"/missing", "/empty", "/text", "/../face"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ImageDownloader::loadSprite(name));
    EXPECT_FALSE(ImageDownloader::loadImage(*raw, name));
  }
  EXPECT_EQ(raw->GetTexture()->Width(), 6) << "a failed read keeps the shown picture";
}

TEST_F(ImageDownloadTest, APictureByAddressComesOnARunnerOfItsOwn) {
  std::unique_ptr<engine::Texture2D> texture;
  ImageDownloader::LoadImgFromURL(server_.Url("/face.jpeg"),
                                  [&](std::unique_ptr<engine::Texture2D> t) { texture = std::move(t); });
  ImageDownloader::LoadImgFromURL(server_.Url("/page.jpeg"),
                                  [](std::unique_ptr<engine::Texture2D>) { FAIL(); });
  Settle();
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 6);
}

}  // namespace
}  // namespace tapline
