// The player-info client against the reference server, and the statistics read from its rows.
#include "game/net/player_info_client.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/image/image_codec.h"
#include "engine/net/url.h"
#include "engine/platform/application.h"
#include "game/core/common_util.h"
#include "tests/game/net/reference_server_fixture.h"

namespace tapline {
namespace {

// Runs the client against the reference server; the tests step frames until a callback has come.
class PlayerInfoClientTest : public testing::ReferenceServerClientTest<PlayerInfoClient> {
 protected:
  // The rows of the own player, or none after a failure.
  std::optional<GetPlayerInfoResponse> Read(PlayerInfoClient& client, int& failures) {
    std::optional<GetPlayerInfoResponse> got;
    // The caller's count may already hold earlier failures, so only a rise above this value ends
    // the wait.
    const int before = failures;
    client.GetPlayerInfo(
        GetPlayerInfoRequest(""), [&](const GetPlayerInfoResponse& r) { got = r; }, [&] { ++failures; });
    EXPECT_TRUE(WaitFor([&] { return got.has_value() || failures > before; }));
    return got;
  }
};

TEST_F(PlayerInfoClientTest, PostedRowsComeBackAsTheOwnPlayersBoardAndSummary) {
  server_.Data().ReplaceSongLimits({{"a_b", {{{10, 100000, 1500}, {}, {}, {}}}}});
  PlayerInfoClient client = Client(settings_);
  int posted = 0;
  int failures = 0;
  int sent = 0;
  for (const PlayerInfoRowData& row : {PlayerInfoRowData(PlayerInfoRowType::TotalPP, 1200, ""),
                                       PlayerInfoRowData(PlayerInfoRowType::MaxPPOfSong, 90, "a_b"),
                                       PlayerInfoRowData(PlayerInfoRowType::TotalPP, 1300, "")}) {
    // Adds 1 for an accepted row and 0 for a refused one. An answer without success leaves the sum
    // short of the rows sent, and the wait below fails.
    client.PostPlayerInfo(
        PostPlayerInfoRequest(row), [&](const PlayerInfoUpdateResponse& r) { posted += r.success; },
        [&] { ++failures; });
    ++sent;
    // Each post is answered before the next goes out. That fixes their order on the server, so the
    // total of 1300 surely comes after 1200 and replaces it.
    ASSERT_TRUE(WaitFor([&] { return posted + failures == sent; }));
  }
  EXPECT_EQ(failures, 0);

  const std::string ownKey = engine::Application::Identifier() + "_PlayerInfo1_device-ref";
  const std::vector<server::SeenRequest> seen = SeenAt("/songLeaderboard/leaderboard");
  ASSERT_EQ(seen.size(), 3u);
  // Parsing and dumping again removes the layout but keeps the order of the keys, so the text
  // compares both fields and order.
  EXPECT_EQ(nlohmann::ordered_json::parse(seen[0].body).dump(),
            R"({"deviceId":"device-ref","gamePackageId":")" + engine::Application::Identifier() +
                R"(","os":"android","userKey":"TotalPP_","leaderboardKey":")" + ownKey +
                R"(","value":1200})");

  // A missing answer or an answer without a board stops the test here, before the board is
  // dereferenced.
  const std::optional<GetPlayerInfoResponse> read = Read(client, failures);
  ASSERT_TRUE(read && read->board);
  ASSERT_EQ(read->board->size(), 2u) << "a repeated user key replaces its value";
  EXPECT_EQ((*read->board)[0].playerId, "TotalPP_");
  EXPECT_EQ((*read->board)[0].score, 1300);
  EXPECT_EQ((*read->board)[1].playerId, "MaxPPOfSong_a_b");
  const std::vector<server::SeenRequest> got = SeenAt("/songLeaderboard/leaderboard");
  // The three posts and the read share one path, so the read is the fourth request, at index 3.
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[3].method, "GET");
  EXPECT_EQ(got[3].query, "leaderboardKey=" + engine::Url::EscapeQueryValue(ownKey));

  const PlayerStatistics summary(*read->board, [](std::string_view id) { return "Song " + std::string(id); });
  EXPECT_EQ(summary.totalPP, 1300);
  EXPECT_EQ(summary.maxPP, 90);
  EXPECT_EQ(summary.maxPPSongName, "Song a_b");
  EXPECT_EQ(summary.favoriteSongName, "???");
}

// Every doubtful answer must lead to one failure callback per call and to no success. A post and a
// read are made for each case, hence two failures.
TEST_F(PlayerInfoClientTest, RefusalsErrorsAndUnreadableAnswersFailOnce) {
  for (const DoubtfulAnswer& c : DoubtfulAnswers("songLeaderboard")) {
    SCOPED_TRACE(c.what);
    // A case either scripts how the route answers or differs only in the client's settings.
    if (c.behaviour) server_.SetRouteBehaviour("/songLeaderboard", *c.behaviour);
    PlayerInfoClient client = Client(c.settings);
    int successes = 0;
    int failures = 0;
    client.PostPlayerInfo(
        PostPlayerInfoRequest(PlayerInfoRowData(PlayerInfoRowType::TotalPP, 5, "")),
        [&](const PlayerInfoUpdateResponse&) { ++successes; }, [&] { ++failures; });
    ASSERT_TRUE(WaitFor([&] { return successes + failures > 0; }));
    EXPECT_FALSE(Read(client, failures).has_value());
    // Extra frames give a late second callback the chance to show up in the counts.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 2);
    // Without a scripted route the reference server itself handled the post, so its stored rows
    // can show that nothing was kept.
    if (!c.behaviour) {
      EXPECT_TRUE(server_.Data().PlayerInfoRows(GetPlayerInfoRequest::OwnLeaderboardKey()).empty())
          << "refused unread";
    }
    // The scripted answer would otherwise stay in force for the next case.
    server_.ClearRouteBehaviour("/songLeaderboard");
  }
}

TEST_F(PlayerInfoClientTest, EitherSwitchOffSendsNothingAndCallsNothing) {
  // Each switch is turned off by itself, which shows that either one is enough to stop both calls.
  for (int* flag : {&GameConfig::IS_CALL_API_REQUEST, &GameConfig::PLAYER_INFO_CLOUD_ENABLE}) {
    testing::ConfigOverride<int> off(*flag, 0);
    PlayerInfoClient client = Client(settings_);
    int callbacks = 0;
    client.PostPlayerInfo(
        PostPlayerInfoRequest(PlayerInfoRowData(PlayerInfoRowType::TotalPP, 5, "")),
        [&](const PlayerInfoUpdateResponse&) { ++callbacks; }, [&] { ++callbacks; });
    client.GetPlayerInfo(
        GetPlayerInfoRequest(""), [&](const GetPlayerInfoResponse&) { ++callbacks; }, [&] { ++callbacks; });
    for (int i = 0; i < 30; ++i) Step();
    // Neither callback runs, not even the one for failure, so a caller must not wait for an answer
    // while a switch is off.
    EXPECT_EQ(callbacks, 0);
  }
  EXPECT_TRUE(SeenAt("/songLeaderboard/leaderboard").empty());
}

TEST_F(PlayerInfoClientTest, AnUploadedAvatarIsStoredUnderTheIdItAnswers) {
  // The player-information switch does not hold the upload back.
  testing::ConfigOverride<int> off(GameConfig::PLAYER_INFO_CLOUD_ENABLE, 0);
  // A real encoded picture is used, since the server refuses bytes that are no JPEG, as the next
  // test shows.
  const engine::Result<std::vector<uint8_t>> jpeg = engine::EncodeJpeg(engine::Image(8, 8));
  ASSERT_TRUE(jpeg);
  PlayerInfoClient client = Client(settings_);
  std::optional<UploadAvatarResponse> answer;
  int failures = 0;
  client.UploadAvatar(
      jpeg.Value(), [&](const UploadAvatarResponse& r) { answer = r; }, [&] { ++failures; });
  ASSERT_TRUE(WaitFor([&] { return answer.has_value() || failures > 0; }));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->success);
  // rfind with position 0 matches only at the start, so this tests the prefix of the id.
  EXPECT_EQ(answer->avatarId.rfind("custom", 0), 0u) << answer->avatarId;
  const std::optional<std::string> stored = server_.Data().Avatar(answer->avatarId);
  ASSERT_TRUE(stored);
  // The stored bytes must equal the sent ones, so the upload is neither encoded again nor cut
  // short.
  EXPECT_EQ(*stored, std::string(jpeg.Value().begin(), jpeg.Value().end()));
}

TEST_F(PlayerInfoClientTest, AFailedOrUnreadableUploadFailsOnce) {
  std::vector<DoubtfulAnswer> cases = DoubtfulAnswers("userAsset");
  // This added case has working settings and no scripted route, so the failure can only come from
  // the three bytes sent, which are no picture.
  cases.push_back({"no JPEG", settings_, std::nullopt});
  for (const DoubtfulAnswer& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.behaviour) server_.SetRouteBehaviour("/userAsset", *c.behaviour);
    PlayerInfoClient client = Client(c.settings);
    int successes = 0;
    int failures = 0;
    client.UploadAvatar(
        {'n', 'o', 't'}, [&](const UploadAvatarResponse&) { ++successes; }, [&] { ++failures; });
    ASSERT_TRUE(WaitFor([&] { return successes + failures > 0; }));
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(successes, 0);
    // One call per case here, so one failure, where the test of the rows above counts two.
    EXPECT_EQ(failures, 1);
    server_.ClearRouteBehaviour("/userAsset");
  }
}

TEST_F(PlayerInfoClientTest, ARowsKeysAndJsonFollowItsKind) {
  const PlayerInfoRowData total(PlayerInfoRowType::TotalPP, 1200, "");
  // The underscore stays even when there is no song id behind it.
  EXPECT_EQ(total.UserKey(), "TotalPP_");
  // A row being posted carries the device id here, while a row read back has its user key in the
  // same field.
  EXPECT_EQ(total.playerId, "device-ref");
  EXPECT_EQ(PlayerInfoRowData(PlayerInfoRowType::FavoriteSong, 3, "x_y").UserKey(), "FavoriteSong_x_y");
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(CommonUtil::ToPrettyJson(total));
  EXPECT_EQ(KeysInOrder(json), (std::vector<std::string>{"name", "playerId", "gamePackageId", "avatarId",
                                                         "type", "subData", "score"}));
  EXPECT_EQ(json["type"], 0);
  // An empty player id means the own device, so both requests name the same board.
  EXPECT_EQ(GetPlayerInfoRequest("").leaderboardKey, GetPlayerInfoRequest("device-ref").leaderboardKey);
}

// Rows as the service returns them: the user key in playerId, the value in score.
PlayerInfoRowData Returned(const char* userKey, int score) {
  PlayerInfoRowData row;
  row.playerId = userKey;
  row.score = score;
  return row;
}

// With no rows the total is 0 but the best song value is -1. Of two songs with 7 plays the first
// one stays, so "x" wins over "z". Kinds match in any letter case, and a row of unknown kind
// counts as a total, which is how "Bogus_9" gives 77. Only the first underscore ends the kind, so
// "FavoriteSong_a_b" names the song "a_b".
TEST(PlayerStatistics, KeepsTheLastTotalAndTheFirstHighestSongRows) {
  const struct {
    const char* what;
    std::vector<PlayerInfoRowData> rows;
    int totalPP;
    int maxPP;
    const char* maxName;
    const char* favoriteName;
  } cases[] = {
      {"no rows", {}, 0, -1, "???", "???"},
      {"a total, two best songs, a tie of plays",
       {Returned("TotalPP_", 500), Returned("MaxPPOfSong_x", 90), Returned("MaxPPOfSong_y", 120),
        Returned("FavoriteSong_x", 7), Returned("FavoriteSong_z", 7)},
       500,
       120,
       "y",
       "x"},
      {"a kind in lower case and one of no kind",
       {Returned("maxppofsong_k", 40), Returned("Bogus_9", 77)},
       77,
       40,
       "k",
       "???"},
      {"a song row without a song id", {Returned("MaxPPOfSong", 10)}, 0, 10, "???", "???"},
      {"a song id holding the separator", {Returned("FavoriteSong_a_b", 2)}, 0, -1, "???", "a_b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a naming function the summary shows the bare song ids.
    const PlayerStatistics summary(c.rows);
    EXPECT_EQ(summary.totalPP, c.totalPP);
    EXPECT_EQ(summary.maxPP, c.maxPP);
    EXPECT_EQ(summary.maxPPSongName, c.maxName);
    EXPECT_EQ(summary.favoriteSongName, c.favoriteName);
  }
}

}  // namespace
}  // namespace tapline
