// Pictures from addresses, cached as files under their address's download stamp, and the data folder's
// text files named by outside ids.
#include "game/downloads/image_loader.h"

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
#include "engine/resources/resources.h"
#include "engine/text/date_time.h"
#include "game/downloads/image_downloader.h"
#include "game/storage/storage_registry.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/http_test_server.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// What lies on the device before a load: the cache file (a picture, or bytes that are none) and the
// address's stamp.
enum class Before { kNothing, kFileAndStamp, kFileOnly, kStampOnly, kBrokenFileAndStamp };

// Something to start coroutines on, kept on an object apart from the loader's, which a failed load
// makes inactive.
struct Host : engine::Component {};

// Gives each test a loader with both of its picture targets set, a server and an empty data
// folder. Tests put files and stamps in place with Prepare, run a load and then look at the
// targets, the disk and the stamp.
class ImageLoaderTest : public engine::testing::WorldTest {
 protected:
  ImageLoaderTest() {
    engine::DataFolder::SetRoot(folder_.Path());
    world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
    // The width of 4 is how ShowsPicture recognises this picture.
    png_ = engine::EncodePng(engine::Image(4, 2)).Value();
    // One path for each case, so request counts start at zero without subtracting earlier ones.
    for (const char* path : {"/a.png", "/b.png", "/c.png", "/d.png", "/e.png", "/f.png", "/g.png"})
      server_.Get(path, [this](const httplib::Request&, httplib::Response& response) {
        // The handler reads png_ through this at request time, so the bytes must be set before the
        // server starts.
        response.set_content(std::string(png_.begin(), png_.end()), "image/png");
      });
    server_.Get("/page.png", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("<html>moved</html>", "image/png");
    });
    // Sends a real picture with the error status, so a loader that looked at the body alone would
    // wrongly accept it.
    server_.Get("/missing.png", [this](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content(std::string(png_.begin(), png_.end()), "image/png");
    });
    EXPECT_TRUE(server_.Start());
    engine::GameObject* object = engine::GameObject::Create("Picture");
    loader_ = object->AddComponent<ImageLoader>();
    loader_->image = object->AddComponent<engine::UiImage>();
    // The raw image sits on another object, so hiding the loader does not deactivate it.
    loader_->rawImage = engine::GameObject::Create("Raw")->AddComponent<engine::RawImage>();
  }
  ~ImageLoaderTest() override {
    // Members are destroyed in reverse order, so png_ goes before server_. Stopping here keeps a
    // handler from reading the bytes after they are gone.
    server_.Stop();
    engine::DataFolder::SetRoot({});
  }

  // Pass the name without a leading slash: joining an absolute path would discard the folder in
  // front of it.
  std::string Local(const std::string& path) const {
    return (folder_.Path() / "CloudBannerImage" / path).string();
  }
  // A failed assertion in here leaves just this helper; the calling test carries on.
  void Prepare(Before before, const std::string& url, const std::string& local) {
    ASSERT_TRUE(engine::Files::CreateDirectories(std::filesystem::path(local).parent_path(),
                                                 engine::DataFolder::Path()));
    if (before == Before::kFileAndStamp || before == Before::kFileOnly) {
      ASSERT_TRUE(engine::Files::WriteAllBytes(local, png_, engine::DataFolder::Path()));
    }
    if (before == Before::kBrokenFileAndStamp) {
      ASSERT_TRUE(engine::Files::WriteAllText(local, "not a picture", engine::DataFolder::Path()));
    }
    // True for the three cases with a stamp: file and stamp, stamp only, and broken file with
    // stamp. The time is now, so the stamp is fresh for any row that allows 24 hours.
    if (before != Before::kNothing && before != Before::kFileOnly)
      StorageRegistry::Instance().DownloadTimes().SetDownloadTime(engine::DateTime::UtcNow(), url);
  }
  // Relies on an address without a stamp counting as expired, so true means that a recent stamp
  // exists.
  bool Stamped(const std::string& url) const {
    return !StorageRegistry::Instance().DownloadTimes().IsExpired(url, 1);
  }
  // Both targets must show the picture; the null checks come first because the tests clear the
  // targets before loading.
  bool ShowsPicture() const {
    const engine::Sprite* sprite = loader_->image->GetSprite();
    const engine::Texture* raw = loader_->rawImage->GetTexture();
    return sprite && sprite->GetTexture()->Width() == 4 && raw && raw->Width() == 4;
  }
  // Runs the load to its end on a host of its own, as the song rows do (bounded in real time).
  void Run(engine::Routine load) {
    bool done = false;
    host_->StartCoroutine(Mark(std::move(load), done));
    EXPECT_TRUE(engine::testing::StepUntil(*world_, [&] { return done; }));
  }
  // Waits for the inner routine before setting the flag, so Run sees the state after the load's
  // last step.
  static engine::Routine Mark(engine::Routine inner, bool& done) {
    co_yield std::move(inner);
    done = true;
  }

  engine::testing::TempFolder folder_;
  engine::testing::HttpTestServer server_;
  std::vector<uint8_t> png_;
  ImageLoader* loader_ = nullptr;
  engine::Component* host_ = engine::GameObject::Create("Host")->AddComponent<Host>();
};

TEST_F(ImageLoaderTest, EachCaseIsServedFromTheCacheOrTheAddressAndOnlyAPictureIsKept) {
  struct Row {
    const char* what;
    const char* path;
    // The age allowed for a stamp. As the rows show, 0 goes to the address despite a fresh stamp,
    // while -1 with a fresh stamp uses the file.
    int hours;
    Before before;
    size_t requests;
    bool shown;
    bool kept;
  };
  const std::vector<Row> rows = {
      {"a first load downloads, keeps and stamps", "/a.png", -1, Before::kNothing, 1, true, true},
      {"a fresh stamp with its file makes no request", "/b.png", -1, Before::kFileAndStamp, 0, true, true},
      {"hours 0 always downloads", "/c.png", 0, Before::kFileAndStamp, 1, true, true},
      {"a file never stamped is downloaded again", "/d.png", 24, Before::kFileOnly, 1, true, true},
      {"a stamp whose file went is downloaded again", "/e.png", 24, Before::kStampOnly, 1, true, true},
      {"a kept file that is no picture is fetched anew", "/f.png", 24, Before::kBrokenFileAndStamp, 1, true,
       true},
      {"an error status is no picture", "/missing.png", -1, Before::kNothing, 1, false, false},
      {"a page served as a picture is none", "/page.png", -1, Before::kNothing, 1, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string url = server_.Url(row.path);
    // Drops the slash, turning "/a.png" into "a.png" for the join in Local.
    const std::string local = Local(std::string(row.path).substr(1));
    Prepare(row.before, url, local);
    // A failed row leaves the loader inactive, and an earlier picture would make ShowsPicture
    // true, so all three are reset before each load.
    loader_->GetGameObject()->SetActive(true);
    loader_->image->SetSprite(nullptr);
    loader_->rawImage->SetTexture(nullptr);
    Run(loader_->LoadFromUrlCoroutine(url, local, row.hours));
    EXPECT_EQ(server_.SeenAt(row.path).size(), row.requests);
    EXPECT_EQ(ShowsPicture(), row.shown);
    EXPECT_EQ(loader_->GetGameObject()->ActiveSelf(), row.shown) << "a failed load hides the loader";
    EXPECT_EQ(std::filesystem::exists(local), row.kept);
    // File and stamp must agree: a refused body may leave neither. The failing rows start with
    // nothing, so whatever was found here would come from the load itself.
    EXPECT_EQ(Stamped(url), row.kept);
    EXPECT_FALSE(loader_->isLoading);
  }
}

TEST_F(ImageLoaderTest, AnEmptyAddressHidesTheLoaderAndNoConnectionHidesItToo) {
  Run(loader_->LoadFromUrlCoroutine("", Local("none.png")));
  EXPECT_FALSE(loader_->GetGameObject()->ActiveSelf());
  // Looks at requests to all paths, not just one.
  EXPECT_TRUE(server_.Seen().empty());

  engine::testing::HttpTestServer closed;
  ASSERT_TRUE(closed.Start());
  const std::string gone = closed.Url("/a.png");
  closed.Stop();
  // The first half hid the loader; without this the expectation below would hold even if the
  // second load did nothing.
  loader_->GetGameObject()->SetActive(true);
  Run(loader_->LoadFromUrlCoroutine(gone, Local("gone.png")));
  EXPECT_FALSE(loader_->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(loader_->isLoading);
}

TEST_F(ImageLoaderTest, WithoutTheCacheAPictureIsShownAndNothingKept) {
  for (const char* path : {"/g.png", "/page.png"}) {
    SCOPED_TRACE(path);
    const bool picture = std::string(path) == "/g.png";
    loader_->GetGameObject()->SetActive(true);
    loader_->image->SetSprite(nullptr);
    loader_->rawImage->SetTexture(nullptr);
    loader_->LoadFromUrlWithoutCache(server_.Url(path));
    // Checked right after the call because the wait below ends when the flag is false. A load that
    // never raised it would make that wait succeed at once.
    EXPECT_TRUE(loader_->isLoading);
    ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return !loader_->isLoading; }));
    EXPECT_EQ(ShowsPicture(), picture);
    EXPECT_EQ(loader_->GetGameObject()->ActiveSelf(), picture);
    EXPECT_FALSE(Stamped(server_.Url(path)));
  }
  // Nothing in this test creates the folder, so its absence shows that neither load wrote to the
  // cache.
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "CloudBannerImage"));
}

// Song and banner ids name these files: one that would leave the data folder names no file.
TEST(ImageDownloaderTest, TextFilesStayInsideTheDataFolder) {
  engine::testing::TempFolder folder;
  // The root is one level below the temporary folder, which leaves room for a file just outside it
  // that the test still owns.
  engine::DataFolder::SetRoot(folder.Path() / "data");
  ASSERT_TRUE(ImageDownloader::writeText("/lumen-drift.json", R"({"bpm": 120})"));
  EXPECT_TRUE(ImageDownloader::isFileExist("/lumen-drift.json"));
  EXPECT_EQ(ImageDownloader::loadText("/lumen-drift.json"), R"({"bpm": 120})");
  EXPECT_EQ(ImageDownloader::loadText("/missing.json"), "");
  // The target really exists, so the empty reads below come from refusing the name and not from a
  // missing file.
  ASSERT_TRUE(engine::Files::WriteAllText(folder.Path() / "outside.json", "secret", folder.Path()));
  // Straight up, down one and up two, and with a backslash as separator; each would reach
  // outside.json if followed.
  for (const char* name : {"/../outside.json", "/a/../../outside.json", "/..\\outside.json"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ImageDownloader::writeText(name, "overwritten"));
    EXPECT_FALSE(ImageDownloader::isFileExist(name));
    EXPECT_EQ(ImageDownloader::loadText(name), "");
  }
  // An unreadable file gives "" here and fails the comparison, so this catches removal as well as
  // overwriting.
  EXPECT_EQ(engine::Files::ReadAllText(folder.Path() / "outside.json").ValueOr(""), "secret");
  // No fixture destructor runs for this test, so it resets the shared root itself.
  engine::DataFolder::SetRoot({});
}

// A picture that comes with the game is shown from the package as it stands: no request, no cache file, no
// stamp; a shipped file that is no picture hides the loader and stays in the package.
TEST_F(ImageLoaderTest, AShippedPictureIsShownFromThePackageWithoutCacheOrStamp) {
  // A relative path with no scheme or host, which the loader looks up among the shipped resources.
  const std::string banner = "Sprites/WebGames/firefly catch banner.png";
  Run(loader_->LoadFromUrlCoroutine(banner, Local("shipped.png")));
  const engine::Sprite* sprite = loader_->image->GetSprite();
  ASSERT_NE(sprite, nullptr);
  // The shipped picture's own width, not the 4 of the served one.
  EXPECT_EQ(sprite->GetTexture()->Width(), 640);
  EXPECT_TRUE(loader_->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(std::filesystem::exists(Local("shipped.png")));
  EXPECT_FALSE(Stamped(banner));
  EXPECT_FALSE(loader_->isLoading);

  // This file exists in the package but does not decode, so the load fails on its content and not
  // on a missing file.
  const std::string page = "WebGames/firefly_catch.html";
  Run(loader_->LoadFromUrlCoroutine(page, Local("page.png")));
  EXPECT_FALSE(loader_->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(loader_->isLoading);
  // A broken cache file may be replaced, but a shipped one has to survive the failed load.
  EXPECT_TRUE(std::filesystem::exists(engine::Resources::Root() / page)) << "the package keeps its file";
}

}  // namespace
}  // namespace tapline
