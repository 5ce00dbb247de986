#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "tests/server/server_test_fixture.h"

namespace tapline::testing {
namespace {

using engine::RequestOutcome;
using engine::WebRequest;

class SeedFolder {
 public:
  SeedFolder() {
    Write("remote_config.json", R"({"ISCLLAPI": "1"})");
    Write("callback_replies.json", R"({"get_banner_ads": {"list": []}})");
  }
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((folder_ / name).parent_path());
    std::ofstream(folder_ / name) << text;
  }
  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  engine::testing::TempFolder folder_;
};

TEST(ServerSeedingTest, ABadSeedFileStopsTheServerWithItsNameAndFault) {
  const struct {
    const char* file;
    const char* text;
    const char* said;
  } cases[] = {
      {"remote_config.json", "not json", "remote_config.json is not a JSON object"},
      {"remote_config.json", R"({"ISCLLAPI": 1})", "the value of ISCLLAPI is not a text"},
      {"callback_replies.json", "[]", "callback_replies.json is not a JSON object"},
      {"route_behaviour.json", R"({"files": {"status": 500}})", "files is no route"},
      {"service.json", R"({"callbackCredential": ""})", "callbackCredential must be a name"},
      {"ads_banners.json", R"({"banners": {}})", "banners must be a list"},
      {"ads_banners.json", "[]", "ads_banners.json is not a JSON object"},
      {"song_limits.json", R"({"songs": {}})", "song_limits.json: the table has no list of songs"},
      {"song_limits.json", R"({"songs": [{"id": "a", "difficulties": []}]})",
       "song a: the table needs its four"},
      {"song_limits.json",
       R"({"songs": [{"id": "a", "difficulties": [{"playerNotes": 1, "scoreCeiling": -1, "maxPP": 1}, {}, {}, {}]}]})",
       "song a: scoreCeiling is no whole number"},
  };
  for (const auto& c : cases) {
    SeedFolder seed;
    seed.Write(c.file, c.text);
    engine::testing::TempFolder data;
    ReferenceServer server(data.Path(), {.seedFolder = seed.Path()});
    EXPECT_FALSE(server.Started()) << c.file << " " << c.text;
    EXPECT_NE(server.Error().find(c.said), std::string::npos) << server.Error();
  }
}

// A server stopped and started again on the same data with a changed seed: the changed file gets a new
// version and update time, the unchanged one keeps both, and the secrets stay.
TEST(ServerSeedingTest, ReseedingBumpsTheVersionAndUpdateTimeOfChangedFilesOnly) {
  engine::testing::TempFolder data;
  SeedFolder seed;
  seed.Write("files/week.json", "first");
  seed.Write("files/news.txt", "same");
  std::optional<server::StoredFile> week, news;
  std::string token;
  {
    ReferenceServer first(data.Path(), {.seedFolder = seed.Path()});
    ASSERT_TRUE(first.Started()) << first.Error();
    week = first.Data().File("week.json");
    news = first.Data().File("news.txt");
    token = first.Token("supporter");
  }
  ASSERT_TRUE(week && news);
  EXPECT_EQ(week->version, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // update times are whole seconds
  seed.Write("files/week.json", "second");

  ReferenceServer second(data.Path(), {.seedFolder = seed.Path()});
  ASSERT_TRUE(second.Started()) << second.Error();
  const std::optional<server::StoredFile> changed = second.Data().File("week.json");
  const std::optional<server::StoredFile> unchanged = second.Data().File("news.txt");
  ASSERT_TRUE(changed && unchanged);
  EXPECT_EQ(changed->content, "second");
  EXPECT_EQ(changed->version, 2);
  EXPECT_GT(changed->updatedAt, week->updatedAt);
  EXPECT_EQ(unchanged->version, 1);
  EXPECT_EQ(unchanged->updatedAt, news->updatedAt);
  EXPECT_EQ(second.Token("supporter"), token) << "a re-seed keeps the secrets a game already holds";
}

class SeededBehaviourTest : public engine::testing::WorldTest {};

TEST_F(SeededBehaviourTest, SeededRouteBehaviourAndServiceValuesApply) {
  SeedFolder seed;
  seed.Write("route_behaviour.json", R"({"/ping": {"status": 503}, "/files": {"emptyBody": true}})");
  seed.Write("service.json", R"({"countryCode": "VN"})");
  seed.Write("files/week.json", "{}");
  engine::testing::TempFolder data;
  ReferenceServer server(data.Path(), {.seedFolder = seed.Path()});
  ASSERT_TRUE(server.Started()) << server.Error();
  world_->Service<engine::NetworkSystem>().SetCertificateAuthorityFile(server.CertificateFile());
  const auto fetch = [&](const std::string& path) {
    WebRequest request = WebRequest::Get(server.Url(path));
    request.Send();
    EXPECT_TRUE(engine::testing::StepUntil(*world_, [&] { return request.IsDone(); }));
    return request;
  };
  EXPECT_EQ(fetch("/ping").StatusCode(), 503);
  WebRequest file = fetch("/files/week.json");
  EXPECT_EQ(file.StatusCode(), 200);
  EXPECT_EQ(file.Outcome(), RequestOutcome::DataProcessingError) << "an empty body misses the file's digest";
  EXPECT_EQ(file.Text(), "");
  EXPECT_NE(fetch("/country").Text().find("\"VN\""), std::string::npos);
}

}  // namespace
}  // namespace tapline::testing
