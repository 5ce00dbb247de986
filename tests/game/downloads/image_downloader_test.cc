// Pictures and files fetched from addresses into the data folder, and read back.
#include "game/downloads/image_downloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/image/image_codec.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/http_test_server.h"
#include "tests/support/reference_server.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Runs ImageDownloader against a local HTTP server and a temporary data folder, then checks what
// was handed to the callbacks, what lies on disk and, for cached pictures, how many requests
// arrived. The fixture sets the data root and the routes before a test body starts. Routines that
// a test holds itself go through Run, which steps the world until they end; downloads that start
// on their own are waited for with Settle before their files are read. A derived fixture adds a
// second server for bodies at and just past the size caps.
struct Host : engine::Component {};

// Copies byte for byte, zero bytes included, because the length comes from the iterators and not
// from a terminator. Encoded pictures can therefore pass through a string body and back unchanged.
std::string AsText(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

class ImageDownloadTest : public engine::testing::WorldTest {
 protected:
  ImageDownloadTest() {
    // The root is static state shared by the whole process, so the destructor has to reset it for
    // later tests.
    engine::DataFolder::SetRoot(folder_.Path());
    world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
    // The sides differ, so a width of 6 and a height of 3 cannot be mistaken for each other in the
    // checks.
    jpeg_ = engine::EncodeJpeg(engine::Image(6, 3)).Value();
    Serve("/face.jpeg", 200, AsText(jpeg_), "image/jpeg");
    // Status and content type both claim a picture here, so nothing but decoding the body can
    // reject it.
    Serve("/page.jpeg", 200, "<html>moved</html>", "image/jpeg");
    // The reverse case: the body is a real picture, so the status alone must cause the failure.
    Serve("/gone.jpeg", 404, AsText(jpeg_), "image/jpeg");
    Serve("/song.json", 200, R"({"bpm": 120})", "application/json");
    EXPECT_TRUE(server_.Start());
  }
  ~ImageDownloadTest() override {
    server_.Stop();
    engine::DataFolder::SetRoot({});
  }
  // The handler runs long after this call returns, so it captures by value. For type that copies
  // just the pointer, which is why callers pass literals.
  void Serve(const char* path, int status, std::string body, const char* type) {
    server_.Get(path, [status, body, type](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, type);
    });
  }
  // The flag flips when the whole routine has ended, whichever callback it called on the way. If
  // the steps run out first, the expectation fails and the test goes on.
  void Run(engine::Routine routine) {
    bool done = false;
    host_->StartCoroutine(Mark(std::move(routine), done));
    EXPECT_TRUE(engine::testing::StepUntil(*world_, [&] { return done; }));
  }
  // The routine is taken by value so that it lives in this coroutine's frame while it is being
  // waited for.
  static engine::Routine Mark(engine::Routine inner, bool& done) {
    co_yield std::move(inner);
    done = true;
  }
  // Steps until no runner of the detached downloads is left.
  void Settle() {
    // Runners are found by name, so this also succeeds at once when no runner exists. Call it
    // after starting the downloads.
    EXPECT_TRUE(
        engine::testing::StepUntil(*world_, [] { return !engine::GameObject::Find("ImageDownloadRunner"); }));
  }

  // Declared before the server and therefore destroyed after it.
  engine::testing::TempFolder folder_;
  engine::testing::HttpTestServer server_;
  std::vector<uint8_t> jpeg_;
  // This initialiser runs after the base class constructor, so the world is already there when the
  // object is created.
  engine::Component* host_ = engine::GameObject::Create("Host")->AddComponent<Host>();
};

TEST_F(ImageDownloadTest, APictureIsTakenFromItsKeptCopyOrDownloadedAndKeptAndNothingElseCounts) {
  struct Row {
    const char* what;
    const char* path;
    bool keptBefore;
    bool allowCache;
    // Requests made by this row alone, not the server's running total.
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
    // Each row gets a file of its own, 0.jpeg to 4.jpeg, so a copy kept by one row cannot serve
    // the next. The first row runs before anything has made the pictures folder, so the download
    // has to create it.
    const std::string local = (folder_.Path() / "pictures" / (std::to_string(index++) + ".jpeg")).string();
    if (row.keptBefore) {
      ASSERT_TRUE(engine::Files::CreateDirectories(std::filesystem::path(local).parent_path(),
                                                   engine::DataFolder::Path()));
      ASSERT_TRUE(engine::Files::WriteAllBytes(local, jpeg_, engine::DataFolder::Path()));
    }
    // Three rows share /face.jpeg and the server's list keeps growing: the third row starts at 1
    // and ends at 2, which counts as 1 request.
    const size_t before = server_.SeenAt(row.path).size();
    std::unique_ptr<engine::Sprite> sprite;
    int failures = 0;
    Run(ImageDownloader::DownloadImageCor(
        server_.Url(row.path), local,
        ImageDownloader::SpriteReady([&](std::unique_ptr<engine::Sprite> s) { sprite = std::move(s); }),
        [&] { ++failures; }, row.allowCache));
    EXPECT_EQ(server_.SeenAt(row.path).size() - before, row.requests);
    ASSERT_EQ(sprite != nullptr, row.delivered);
    // Together with the check above, this requires exactly one outcome: a picture and no failure
    // call, or no picture and a single failure call.
    EXPECT_EQ(failures, row.delivered ? 0 : 1);
    if (sprite) {
      EXPECT_EQ(sprite->GetTexture()->Width(), 6) << "the whole picture";
      EXPECT_EQ(sprite->NormalizedPivot().x, 0.5f);
    }
    EXPECT_EQ(engine::Files::Exists(local), row.keptAfter);
    if (row.keptAfter) {
      // This form stores the JPEG bytes untouched, unlike download with "image", which stores a
      // PNG.
      EXPECT_EQ(engine::Files::ReadAllBytes(local).Value(), jpeg_) << "the body as received";
    }
  }
}

TEST_F(ImageDownloadTest, AKeptCopyThatIsNoPictureIsFetchedAnewAndNoConnectionFails) {
  const std::string local = (folder_.Path() / "broken.jpeg").string();
  ASSERT_TRUE(engine::Files::WriteAllText(local, "not a picture", engine::DataFolder::Path()));
  std::unique_ptr<engine::Texture2D> texture;
  // No failure callback is given, so the delivered texture is the sign of success.
  Run(ImageDownloader::DownloadImageCor(
      server_.Url("/face.jpeg"), local,
      ImageDownloader::TextureReady([&](std::unique_ptr<engine::Texture2D> t) { texture = std::move(t); }),
      {}));
  ASSERT_TRUE(texture);
  // The broken file must be replaced too, or the next load would meet it again.
  EXPECT_EQ(engine::Files::ReadAllBytes(local).Value(), jpeg_);

  // Started just to obtain a valid address with a port, then stopped so that nothing answers
  // there.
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
  // The name has no extension; the third argument decides how the body is treated. The leading
  // slash is relative to the data folder, so the file appears as banner7 directly under it.
  ImageDownloader::download(server_.Url("/face.jpeg"), "/banner7", "image");
  ImageDownloader::download(server_.Url("/song.json"), "/lumen-drift.json", "json");
  Settle();
  const std::vector<uint8_t> kept = engine::Files::ReadAllBytes(folder_.Path() / "banner7").Value();
  // A PNG file starts with one non-text byte followed by the letters PNG, hence offset 1 and
  // length 3. The server sent a JPEG, so this shows the picture was encoded again.
  EXPECT_EQ(AsText(kept).substr(1, 3), "PNG");
  EXPECT_EQ(ImageDownloader::loadText("/lumen-drift.json"), R"({"bpm": 120})");

  // Text that differs from the served body, so the next reads can tell a kept file from a replaced
  // one.
  ASSERT_TRUE(ImageDownloader::writeText("/lumen-drift.json", "older"));
  ImageDownloader::download(server_.Url("/song.json"), "/lumen-drift.json", "json");
  Settle();
  EXPECT_EQ(ImageDownloader::loadText("/lumen-drift.json"), "older") << "an existing file is kept";
  std::vector<bool> done;
  // The same call with a callback does overwrite the existing file, and reports true.
  ImageDownloader::download(server_.Url("/song.json"), "/lumen-drift.json", "json",
                            [&](bool ok) { done.push_back(ok); });
  Settle();
  EXPECT_EQ(ImageDownloader::loadText("/lumen-drift.json"), R"({"bpm": 120})");
  EXPECT_EQ(done, std::vector<bool>{true});

  ImageDownloader::download(server_.Url("/gone.jpeg"), "/banner8", "image",
                            [&](bool ok) { done.push_back(ok); });
  ImageDownloader::download(server_.Url("/page.jpeg"), "/banner9", "image");
  // Resolved against the data folder, this name would land beside it, where the last check looks.
  ImageDownloader::download(server_.Url("/face.jpeg"), "/../outside", "image");
  Settle();
  // The one entry is the earlier success; the 404 added nothing.
  EXPECT_EQ(done.size(), 1u) << "a failure does not call back";
  for (const char* name : {"banner8", "banner9"}) EXPECT_FALSE(ImageDownloader::isFileExist(name));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path().parent_path() / "outside"));
}

TEST_F(ImageDownloadTest, PicturesReadBackAsSpritesOrOnARawImageAndMissingOrBrokenFilesGiveNone) {
  // Stored without an extension, so the reader has to recognise the picture by its content.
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
  // In order: no file, a file of zero bytes, text that does not decode, and a path that climbs out
  // of the data folder although a face exists inside it.
  for (const char* name : {"/missing", "/empty", "/text", "/../face"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ImageDownloader::loadSprite(name));
    EXPECT_FALSE(ImageDownloader::loadImage(*raw, name));
  }
  EXPECT_EQ(raw->GetTexture()->Width(), 6) << "a failed read keeps the shown picture";
}

TEST_F(ImageDownloadTest, APictureByAddressComesOnARunnerOfItsOwn) {
  std::unique_ptr<engine::Texture2D> texture;
  // This call returns no routine to wait for, so the test relies on Settle instead of Run.
  ImageDownloader::LoadImgFromURL(server_.Url("/face.jpeg"),
                                  [&](std::unique_ptr<engine::Texture2D> t) { texture = std::move(t); });
  ImageDownloader::LoadImgFromURL(server_.Url("/page.jpeg"),
                                  [](std::unique_ptr<engine::Texture2D>) { FAIL(); });
  Settle();
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 6);
}

// Against the reference server: a picture is fetched only up to the picture cap and a kept text only up to a
// text asset's; past it the download fails with the cap named and what was kept before stays.
class ImageDownloadCapTest : public ImageDownloadTest {
 protected:
  // The server is built from the folder's path, so referenceFolder_ must stay declared before
  // reference_. Its certificate file has to be registered before a request is made, or the HTTPS
  // connection would not be trusted.
  ImageDownloadCapTest() : reference_(referenceFolder_.Path()) {
    world_->Service<engine::NetworkSystem>().SetCertificateAuthorityFile(reference_.CertificateFile());
  }

  engine::testing::TempFolder referenceFolder_;
  testing::ReferenceServer reference_;
};

TEST_F(ImageDownloadCapTest, APictureOrTextPastItsCapIsRefusedAndTheKeptCopyStays) {
  ASSERT_TRUE(reference_.Started()) << reference_.Error();
  // 16 << 20 is 16,777,216 bytes; the text cap below is half of that, 8,388,608.
  constexpr size_t kPictureCap = size_t{16} << 20;
  constexpr size_t kTextCap = size_t{8} << 20;
  // A picture followed by padding, which the decoder reads past.
  const std::vector<uint8_t> png = engine::EncodePng(engine::Image(6, 3)).Value();
  // The size must be at least that of the encoded picture, since the unsigned subtraction would
  // otherwise wrap to a huge count.
  auto padded = [&](size_t size) { return AsText(png) + std::string(size - png.size(), '\0'); };
  // A body of exactly the cap is accepted and one byte more is refused, so the limit is inclusive.
  reference_.PutFile("at_cap.png", padded(kPictureCap));
  reference_.PutFile("past_cap.png", padded(kPictureCap + 1));
  reference_.PutFile("past_cap.json", std::string(kTextCap + 1, ' '));

  struct Row {
    const char* file;
    bool delivered;
  };
  for (const Row row : {Row{"at_cap.png", true}, Row{"past_cap.png", false}}) {
    SCOPED_TRACE(row.file);
    const std::string local = (folder_.Path() / row.file).string();
    // The earlier copy is the small JPEG, so the file size afterwards tells which body is on disk.
    ASSERT_TRUE(engine::Files::WriteAllBytes(local, jpeg_, engine::DataFolder::Path()));
    // A fresh capture for each row, so a message from one cannot satisfy the check of another.
    engine::LogCapture log;
    std::unique_ptr<engine::Texture2D> texture;
    bool failed = false;
    Run(ImageDownloader::DownloadImageCor(
        reference_.Url(std::string("/files/") + row.file), local,
        ImageDownloader::TextureReady([&](std::unique_ptr<engine::Texture2D> t) { texture = std::move(t); }),
        [&] { failed = true; }, false));
    EXPECT_EQ(texture != nullptr, row.delivered);
    EXPECT_EQ(failed, !row.delivered);
    // On delivery the padding is kept as well, giving the full 16,777,216 bytes.
    EXPECT_EQ(engine::Files::ReadAllBytes(local).Value().size(), row.delivered ? kPictureCap : jpeg_.size());
    if (!row.delivered) {
      EXPECT_TRUE(
          log.Contains("exceeds " + std::to_string(kPictureCap) + " bytes", engine::LogLevel::kWarning));
    }
  }

  ASSERT_TRUE(ImageDownloader::writeText("/banner_list.json", "[]"));
  engine::LogCapture log;
  std::vector<bool> done;
  // The callback form would replace the list on success, so finding it unchanged shows that the
  // refused body was never stored.
  ImageDownloader::download(reference_.Url("/files/past_cap.json"), "/banner_list.json", "json",
                            [&](bool ok) { done.push_back(ok); });
  Settle();
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(ImageDownloader::loadText("/banner_list.json"), "[]");
  // Logged as an error here, whereas the picture routine above logs its refusal as a warning.
  EXPECT_TRUE(log.Contains("exceeds " + std::to_string(kTextCap) + " bytes", engine::LogLevel::kError));
}

}  // namespace
}  // namespace tapline
