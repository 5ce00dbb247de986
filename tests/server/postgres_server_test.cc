// The reference server started with --postgres: every route's data on the PostgreSQL database, nothing in
// an SQLite file; and what neither engine can keep is refused alike.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/image/image.h"
#include "engine/image/image_codec.h"
#include "tests/server/server_test_fixture.h"
#include "tests/support/postgres_cluster.h"

namespace tapline::testing {
namespace {

using engine::WebRequest;

// The cluster is made on the first call and shared by all tests of this program, so its cost is
// paid once. It lasts until the program ends.
PostgresCluster& Cluster() {
  static PostgresCluster cluster;
  return cluster;
}

// Each call asks for a new database, so no test sees rows of another. If there is no cluster the
// options stay at their defaults, and the fixtures then skip the test in SetUp.
ReferenceServer::Options OnPostgres() {
  ReferenceServer::Options options;
  if (Cluster().Available()) options.postgres = Cluster().NewDatabase();
  return options;
}

// A post of a route, with the service whose token it carries.
struct RoutePost {
  const char* path;
  const char* service;
  // Owned text and not a pointer, because one body below is put together at run time.
  std::string body;
};

class PostgresServerTest : public ReferenceServerTest {
 protected:
  // The options go to the base class in the constructor, so the database is chosen before SetUp
  // runs.
  PostgresServerTest() : ReferenceServerTest(OnPostgres()) {}

  void SetUp() override {
    // GTEST_SKIP returns from SetUp at once, so the shared set-up does not run and neither does
    // the test body. The reason is printed, to tell a skipped run from a passed one.
    if (!Cluster().Available()) GTEST_SKIP() << "PostgreSQL server test skipped: " << Cluster().Reason();
    ReferenceServerTest::SetUp();
  }

  // Every file of the data folder that SQLite made: a database, its log or its shared memory.
  std::vector<std::string> SqliteFiles() const {
    // Names are matched in two ways: ".db" anywhere finds the database and companions such as
    // "server.db-wal", and the endings find companions of a database that is named without ".db".
    // Subfolders are searched too.
    std::vector<std::string> found;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder_.Path())) {
      const std::string name = file.path().filename().string();
      if (name.find(".db") != std::string::npos || name.ends_with("-wal") || name.ends_with("-shm") ||
          name.ends_with("-journal"))
        found.push_back(name);
    }
    return found;
  }
};

// The test sends one request or more to each group of routes, then reads the tables directly, and
// last looks through the data folder for SQLite files. That search comes at the end so that
// whatever the requests cause to be written is there to be found.
TEST_F(PostgresServerTest, EveryRouteKeepsItsDataOnPostgresAndNoSqliteFileIsWritten) {
  EXPECT_EQ(Get("/ping").StatusCode(), 200);
  EXPECT_EQ(Get("/remote-config").StatusCode(), 200);
  EXPECT_EQ(Get("/country").StatusCode(), 200);
  EXPECT_EQ(Get("/api/Time/current/zone?timeZone=Europe/Amsterdam").StatusCode(), 200);
  // The part of this path after "/hit/" is the name under which the hit is counted, and it is
  // looked up again below.
  EXPECT_EQ(Get("/hit/Lumora/home-fullscreen-2024-3-7").StatusCode(), 200);
  // The length 7 is given because the text begins with a NUL, at which a plain C string would end:
  // two bytes and the five of " page". The FF byte makes it invalid as UTF-8 too, so the content
  // must be kept as bytes.
  const std::string bytes("\x00\xFF page", 7);
  server_->PutFile("song.ogg", bytes);
  EXPECT_EQ(Get("/files/song.ogg").Text(), bytes) << "bytes that are no text";

  // The ids in these bodies are used again further down: "dev one", with a space that has to be
  // sent as %20 in an address, then "b1", "k1" and "x". The value and score of 0 are accepted as
  // real results. The leaderboard post carries the clientData token, which both services share.
  const RoutePost posts[] = {
      {"/supporter/feedback", "supporter",
       R"({"feedback": {"userId": "dev one", "type": 1, "gamePackageId": "app", "email": "mira@tapline.example", "content": "The second lane skips a beat."}})"},
      {"/supporter/follow-us", "supporter",
       R"({"deviceId": "dev one", "gamePackageId": "app", "os": "android", "email": "mira@tapline.example"})"},
      {"/clientData/backup", "clientData",
       R"({"deviceId":"d1","gamePackageId":"p","os":"android","backupDatas":[{"data":"7","key":"Coins","typeCode":9}],"backupDataId":"b1"})"},
      {"/songLeaderboard/leaderboard", "songLeaderboard",
       R"({"deviceId":"d1","gamePackageId":"p","os":"android","userKey":"TotalPP_","leaderboardKey":"k1","value":0})"},
      {"/adsBanners/events", "adsBanners",
       R"({"deviceId":"d1","bannerCounters":[{"bannerId":"x","clicked":1,"viewed":2}]})"},
      {"/leaderboard/player", "clientData",
       R"({"gameModeName":"StoryMode","gameMode":1,"player":{"name":"Mira","playerId":"p1","gamePackageId":"app","avatarId":""},"score":0})"},
  };
  for (const auto& post : posts) {
    const WebRequest answer = PostJson(post.path, post.body, server_->Token(post.service));
    EXPECT_EQ(answer.StatusCode(), 200) << post.path << ": " << answer.Text();
  }
  EXPECT_EQ(GetWithToken("/supporter/user-information?deviceId=dev%20one", server_->Token("supporter"))
                .StatusCode(),
            200);
  EXPECT_EQ(GetWithToken("/clientData/restore?backupDataId=b1&deviceId=d1", server_->Token("clientData"))
                .StatusCode(),
            200);
  EXPECT_EQ(GetWithToken("/leaderboard/?gameModeName=StoryMode", server_->Token("clientData")).StatusCode(),
            200);

  // A real picture is needed, since the upload route refuses bytes that are no whole JPEG.
  const engine::Result<std::vector<uint8_t>> jpeg = engine::EncodeJpeg(engine::Image(8, 8));
  ASSERT_TRUE(jpeg);
  engine::MultipartForm form;
  form.AddField("deviceId", "d1");
  form.AddFile("avatar", jpeg.Value(), "avatar.jpeg", "image/jpeg");
  WebRequest upload = WebRequest::PostForm(server_->Url("/userAsset/avatar/file"), std::move(form));
  // The token header is tied to localhost, the host this upload goes to.
  ASSERT_TRUE(
      upload.SetSecretHeader("cloudToken", server_->Token("userAsset"), engine::HostPolicy{"localhost"}));
  ASSERT_TRUE(Run(upload));
  ASSERT_EQ(upload.StatusCode(), 200) << upload.Text();
  const std::string avatarId = nlohmann::json::parse(upload.Text())["avatarId"];
  // The picture has to come back from PostgreSQL with the same bytes, which tests binary data
  // through a second route besides the files.
  EXPECT_EQ(Get("/avatars/" + avatarId + ".jpeg").Text(),
            std::string(jpeg.Value().begin(), jpeg.Value().end()));

  // What the routes stored, read back from the database the server was given.
  server::Store& data = server_->Data();
  // The counts are exact because this test has a database to itself, and each of these tables
  // received one post.
  EXPECT_EQ(data.Feedback().size(), 1u);
  EXPECT_TRUE(data.FindSubscriber("dev one"));
  EXPECT_EQ(data.PlayerInfoRows("k1").size(), 1u);
  EXPECT_EQ(data.BannerCounts().size(), 1u);
  EXPECT_EQ(data.Hits("Lumora/home-fullscreen-2024-3-7"), 1);
  EXPECT_TRUE(data.Avatar(avatarId));
  EXPECT_FALSE(data.RemoteValues().empty()) << "the seed";
  EXPECT_TRUE(server_->BackupEntries("b1"));
  // The test has sent 17 requests by now: six plain reads, six posts, three reads with a token,
  // the upload and the fetch of the avatar. The bound of 15 leaves a little room.
  EXPECT_GE(data.SeenRequests().size(), 15u);
  // Compared with an empty list, and not merely tested for emptiness, so that a failure prints the
  // names of the files found.
  EXPECT_EQ(SqliteFiles(), std::vector<std::string>{});
}

// A text holding a NUL character, which PostgreSQL's texts cannot hold: refused alike on both engines
// (false SQLite, true PostgreSQL), before anything is stored.
class NulTextTest : public ReferenceServerTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The parameter is already set when the fixture is constructed, so it can choose the engine
  // here.
  NulTextTest() : ReferenceServerTest(GetParam() ? OnPostgres() : ReferenceServer::Options{}) {}

  void SetUp() override {
    // Only the PostgreSQL variant depends on the cluster. The SQLite variant runs on any machine.
    if (GetParam() && !Cluster().Available())
      GTEST_SKIP() << "PostgreSQL server test skipped: " << Cluster().Reason();
    ReferenceServerTest::SetUp();
  }
};

TEST_P(NulTextTest, ATextHoldingANulIsRefusedAndNothingIsStored) {
  // The first body hides its NUL under a million nested arrays. A search that called itself once
  // for each level could run out of stack, so the server has to find the NUL at this depth and
  // still answer.
  constexpr size_t kDeep = 1000000;
  const RoutePost posts[] = {
      {"/supporter/feedback", "supporter",
       R"({"feedback": {"userId": "dev one", "email": "mira@tapline.example", "content": "text", "notes": )" +
           std::string(kDeep, '[') + R"("\u0000")" + std::string(kDeep, ']') + "}}"},
      {"/supporter/feedback", "supporter",
       R"({"feedback": {"userId": "dev one", "type": 1, "email": "mira@tapline.example", "content": "lane\u0000two"}})"},
      {"/supporter/follow-us", "supporter",
       R"({"deviceId": "dev one", "gamePackageId": "app", "os": "and\u0000roid", "email": "mira@tapline.example"})"},
      {"/clientData/backup", "clientData",
       R"({"deviceId":"d1","gamePackageId":"p","os":"android","backupDatas":[{"data":"7\u0000","key":"Coins","typeCode":9}],"backupDataId":"b1"})"},
      {"/adsBanners/events", "adsBanners",
       R"({"deviceId":"d1","bannerCounters":[{"bannerId":"x\u0000","clicked":1,"viewed":2}]})"},
      {"/leaderboard/player", "clientData",
       R"({"gameModeName":"StoryMode","gameMode":1,"player":{"name":"Mira","playerId":"p\u00001","gamePackageId":"app","avatarId":""},"score":0})"},
  };
  for (const auto& post : posts) {
    const WebRequest answer = PostJson(post.path, post.body, server_->Token(post.service));
    EXPECT_EQ(answer.StatusCode(), 400) << post.path << ": " << answer.Text();
    // The message must name the NUL. A status of 400 alone could come from some other complaint
    // about the body.
    EXPECT_NE(answer.Text().find("NUL"), std::string::npos) << post.path << ": " << answer.Text();
  }
  // The tables are read directly for the ids used in the posts above. The board is read through
  // its route, where the name "Mira" would show a stored score.
  server::Store& data = server_->Data();
  EXPECT_TRUE(data.Feedback().empty());
  EXPECT_FALSE(data.FindSubscriber("dev one"));
  EXPECT_FALSE(server_->BackupEntries("b1"));
  EXPECT_TRUE(data.BannerCounts().empty());
  EXPECT_EQ(
      GetWithToken("/leaderboard/?gameModeName=StoryMode", server_->Token("clientData")).Text().find("Mira"),
      std::string::npos);
}

// The same NUL sent in an address, as %00 in the query or the path, is refused before any route reads it.
TEST_P(NulTextTest, ANulInAnAddressIsRefusedAndNothingIsStored) {
  const std::string token = server_->Token("clientData");
  // This body is valid and would be stored if sent to a clean address, so the query of the last
  // request is the one thing wrong with it.
  const std::string score =
      R"({"gameModeName":"StoryMode","gameMode":1,"player":{"name":"Mira","playerId":"p1","gamePackageId":"app","avatarId":""},"score":5})";
  // The NUL stands in turn in a query value, in the name of a query parameter, in the path, and in
  // the query of a post whose body is good.
  const WebRequest answers[] = {
      GetWithToken("/leaderboard/?gameModeName=Story%00Mode", token),
      GetWithToken("/leaderboard/?gameModeName=StoryMode&top=10&%00=1", token),
      Get("/files/remote%00config.json"),
      PostJson("/leaderboard/player?gameModeName=Story%00Mode", score, token),
  };
  for (const WebRequest& answer : answers) {
    EXPECT_EQ(answer.StatusCode(), 400) << answer.GetUrl() << ": " << answer.Text();
    EXPECT_NE(answer.Text().find("NUL"), std::string::npos) << answer.GetUrl() << ": " << answer.Text();
  }
  // The score of 5 came with a refused address, so the player must not be on the board.
  EXPECT_EQ(GetWithToken("/leaderboard/?gameModeName=StoryMode", token).Text().find("Mira"),
            std::string::npos);
}

// Bool() gives false and then true, so each NulTextTest runs once for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, NulTextTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Puts the engine's name into the test's name, so a failure shows which
                           // one it was on.
                           return info.param ? "Postgres" : "Sqlite";
                         });

}  // namespace
}  // namespace tapline::testing
