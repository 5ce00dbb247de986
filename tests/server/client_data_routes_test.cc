// The backup, player-info and house-banner routes of the reference server, driven over HTTPS.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/server/server_test_fixture.h"

namespace tapline::testing {
namespace {

using engine::WebRequest;

// The three ids asked for here, "b1" and "k1" and the whole banner table, are the ones the request
// bodies below write to. A body posted under another backup id or leaderboard key would pass this
// check unseen, so new cases must keep to "b1" and "k1".
class ClientDataRoutesTest : public ReferenceServerTest {
 protected:
  // Nothing any of these routes stores.
  bool NothingStored() {
    // True only if all three stores are empty at once. A false result says that at least one of
    // them holds something, not which one.
    return !server_->BackupEntries("b1") && server_->Data().PlayerInfoRows("k1").empty() &&
           server_->Data().BannerCounts().empty();
  }
};

// These three bodies are well formed, so a refusal of one of them can come only from the token it
// is sent with.
constexpr const char* kBackup =
    R"({"deviceId":"d1","gamePackageId":"p","os":"android","backupDatas":[{"data":"7","key":"Coins","typeCode":9}],"backupDataId":"b1"})";
constexpr const char* kRow =
    R"({"deviceId":"d1","gamePackageId":"p","os":"android","userKey":"TotalPP_","leaderboardKey":"k1","value":12})";
constexpr const char* kEvents =
    R"({"deviceId":"d1","bannerCounters":[{"bannerId":"x","clicked":1,"viewed":2}]})";

// The same bodies are posted twice, first with wrong tokens and then with the right ones. The
// second round proves that the first was refused for its token and not for its body.
TEST_F(ClientDataRoutesTest, EachServiceRefusesAnotherServicesTokenBeforeStoring) {
  const struct {
    const char* path;
    const char* body;
    const char* service;
  } posts[] = {
      {"/clientData/backup", kBackup, "clientData"},
      {"/songLeaderboard/leaderboard", kRow, "songLeaderboard"},
      {"/adsBanners/events", kEvents, "adsBanners"},
  };
  for (const auto& post : posts) {
    SCOPED_TRACE(post.path);
    // An empty token stands for a caller with none, and the supporter token is a real one that
    // belongs to a service outside the table.
    for (const std::string& token : {std::string(), server_->Token("supporter")}) {
      WebRequest refused = PostJson(post.path, post.body, token);
      EXPECT_EQ(refused.StatusCode(), 401);
      EXPECT_EQ(nlohmann::json::parse(refused.Text())["success"], false);
    }
  }
  // Reading is guarded like writing: a valid token of the leaderboard service does not open the
  // backup service.
  EXPECT_EQ(
      GetWithToken("/clientData/restore?backupDataId=b1", server_->Token("songLeaderboard")).StatusCode(),
      401);
  EXPECT_TRUE(NothingStored());
  for (const auto& post : posts)
    EXPECT_EQ(PostJson(post.path, post.body, server_->Token(post.service)).StatusCode(), 200);
  EXPECT_FALSE(NothingStored());
  // The backup was made by device d1 and is restored by d2, so the backup id alone selects it. The
  // reply holds the entries and leaves out the device, package and os that were posted with them.
  // Comparing parsed JSON keeps the check free of key order and spacing.
  EXPECT_EQ(nlohmann::json::parse(GetWithToken("/clientData/restore?backupDataId=b1&deviceId=d2&os=android",
                                               server_->Token("clientData"))
                                      .Text()),
            nlohmann::json::parse(R"({"backupDatas":[{"data":"7","key":"Coins","typeCode":9}]})"));
}

TEST_F(ClientDataRoutesTest, MalformedBodiesAreRefusedWithAMessageAndStoreNothing) {
  // The cases cover text that is no JSON, a missing backup id, an empty entry key, a number where
  // text is due and the reverse, a negative count, an object where a list is due, and 99999999999,
  // which is past the 32-bit range (4294967295 at most). Their ids are "b1" and "k1" wherever one
  // is given, so NothingStored would notice a partial write.
  const struct {
    const char* path;
    const char* service;
    const char* body;
  } cases[] = {
      {"/clientData/backup", "clientData", "not json"},
      {"/clientData/backup", "clientData", R"({"deviceId":"d1","backupDatas":[]})"},
      {"/clientData/backup", "clientData",
       R"({"deviceId":"d1","backupDataId":"b1","backupDatas":[{"data":"7","key":"","typeCode":9}]})"},
      {"/clientData/backup", "clientData",
       R"({"deviceId":"d1","backupDataId":"b1","backupDatas":[{"data":7,"key":"Coins","typeCode":9}]})"},
      {"/songLeaderboard/leaderboard", "songLeaderboard",
       R"({"userKey":"TotalPP_","leaderboardKey":"k1","value":"12"})"},
      {"/songLeaderboard/leaderboard", "songLeaderboard",
       R"({"userKey":"TotalPP_","leaderboardKey":"k1","value":99999999999})"},
      {"/songLeaderboard/leaderboard", "songLeaderboard",
       R"({"userKey":"","leaderboardKey":"k1","value":1})"},
      {"/adsBanners/events", "adsBanners", R"({"bannerCounters":[{"bannerId":"x","clicked":-1}]})"},
      {"/adsBanners/events", "adsBanners", R"({"bannerCounters":{"bannerId":"x"}})"},
      {"/adsBanners/click", "adsBanners", R"({"bannerId":5})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.body);
    WebRequest refused = PostJson(c.path, c.body, server_->Token(c.service));
    EXPECT_EQ(refused.StatusCode(), 400);
    const nlohmann::json reply = nlohmann::json::parse(refused.Text(), nullptr, false);
    EXPECT_EQ(reply["success"], false);
    EXPECT_FALSE(reply["message"].get<std::string>().empty());
  }
  EXPECT_TRUE(NothingStored());
}

// A backup over the limits is refused whole, and an earlier backup of the same id stays as it was.
TEST_F(ClientDataRoutesTest, AnOversizeBackupIsRefusedAndKeepsTheStoredOne) {
  const std::string token = server_->Token("clientData");
  // The small backup must be in place first, since the loop below dereferences BackupEntries("b1")
  // and compares it with these entries.
  ASSERT_EQ(PostJson("/clientData/backup", kBackup, token).StatusCode(), 200);
  // Builds a backup for the same id with the given number of entries, keyed k0, k1 and so on, and
  // a data text of the given length in each.
  const auto body = [](size_t count, size_t dataBytes) {
    nlohmann::json entries = nlohmann::json::array();
    for (size_t i = 0; i < count; ++i)
      entries.push_back(
          {{"data", std::string(dataBytes, 'x')}, {"key", "k" + std::to_string(i)}, {"typeCode", 18}});
    return nlohmann::json{{"deviceId", "d1"}, {"backupDatas", entries}, {"backupDataId", "b1"}}.dump();
  };
  // The first two cases lie one past a limit: 50001 entries against 50000, and 65537 bytes against
  // 65536. The entry-count case uses empty texts, which keeps its body near 2 MB, so the count is
  // what refuses it and not the size of the body.
  const struct {
    const char* what;
    std::string body;
    long status;
  } cases[] = {
      {"too many entries", body(50001, 0), 413},
      {"a data text too long", body(1, 64 * 1024 + 1), 413},
      {"a body past the server's bound", body(1, 9 * 1024 * 1024), 413},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PostJson("/clientData/backup", c.body, token).StatusCode(), c.status);
    // The dump is compact with its keys in alphabetical order, so the expected text must be
    // written the same way.
    EXPECT_EQ(server_->BackupEntries("b1")->dump(), R"([{"data":"7","key":"Coins","typeCode":9}])");
  }
  // At the limits a backup is taken.
  EXPECT_EQ(PostJson("/clientData/backup", body(50000, 0), token).StatusCode(), 200);
  // A count of 50000 where one entry stood before shows that an accepted backup replaces the
  // stored one and is not merged into it.
  EXPECT_EQ(server_->BackupEntries("b1")->size(), 50000u);
  EXPECT_EQ(PostJson("/clientData/backup", body(1, 64 * 1024), token).StatusCode(), 200);
}

}  // namespace
}  // namespace tapline::testing
