// The board routes of the reference server against its seeded table of song limits, driven over HTTPS:
// a post at a limit is taken, one past it is refused with 422 and a JSON reason, and the boards stay as
// they were.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "tests/server/server_test_fixture.h"

namespace tapline::testing {
namespace {

using engine::WebRequest;

// Expected limits are read from the seed table itself, so the tests follow it when its numbers
// change.
class BoardRoutesTest : public ReferenceServerTest {
 protected:
  BoardRoutesTest() {
    std::ifstream in(ReferenceServer::ProjectSeed() / "song_limits.json");
    // This parse throws on bad or empty text, so a seed file that can't be read fails the test at
    // construction instead of leaving an empty table.
    table_ = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  // Both indexes and both names must exist: operator[] on a const json value neither adds nor
  // checks them.
  const nlohmann::json& Limits(size_t song, int difficulty) const {
    return table_["songs"][song]["difficulties"][difficulty];
  }
  std::string SongId(size_t song) const { return table_["songs"][song]["id"]; }
  // A song score post doesn't say which difficulty was played, so the bound is the highest of the
  // four ceilings. With 1000, 2000, 4000 and 3000 it is 4000.
  int64_t SongCeiling(size_t song) const {
    int64_t highest = 0;
    for (int d = 0; d < 4; ++d) highest = std::max(highest, Limits(song, d)["scoreCeiling"].get<int64_t>());
    return highest;
  }

  WebRequest Post(const std::string& path, const nlohmann::json& body) {
    // The two services have separate tokens, and the path's start decides which one is sent; Board
    // below chooses the same way.
    const char* service = path.starts_with("/songLeaderboard") ? "songLeaderboard" : "clientData";
    return PostJson(path, body.dump(), server_->Token(service));
  }
  nlohmann::json Board(const std::string& pathAndQuery) {
    const char* service = pathAndQuery.starts_with("/songLeaderboard") ? "songLeaderboard" : "clientData";
    WebRequest request = WebRequest::Get(server_->Url(pathAndQuery));
    EXPECT_TRUE(
        request.SetSecretHeader("cloudToken", server_->Token(service), engine::HostPolicy{"localhost"}));
    EXPECT_TRUE(Run(request));
    EXPECT_EQ(request.StatusCode(), 200);
    // Parsing with exceptions off turns a malformed answer into a discarded value, which then
    // fails the caller's checks.
    return nlohmann::json::parse(request.Text(), nullptr, false);
  }
  // 422 with {"success": false, "message"}.
  void ExpectRefused(WebRequest request) {
    EXPECT_EQ(request.StatusCode(), 422);
    const nlohmann::json answer = nlohmann::json::parse(request.Text(), nullptr, false);
    // Both defaults are the failing values: a missing "success" reads as true and a missing
    // "message" as empty, so an answer without them can't pass as a proper refusal.
    EXPECT_EQ(answer.value("success", true), false);
    EXPECT_FALSE(answer.value("message", "").empty());
  }

  nlohmann::json table_;
};

// The userKey made here, such as "d1_Mira_", is what the board gives back as playerId.
nlohmann::json SongScore(const std::string& device, const std::string& song, double score) {
  return {{"deviceId", device},
          {"gamePackageId", "app"},
          {"os", "android"},
          {"userKey", device + "_Mira_"},
          {"leaderboardKey", "app_FreePlay_" + song},
          {"value", score},
          {"gameMode", 0}};
}

TEST_F(BoardRoutesTest, ASongScoreUpToItsCeilingIsTakenAndOnePastItRefused) {
  // Song 1 is used below, and the const lookups don't check their index, so the test stops here if
  // the table is too short.
  ASSERT_GE(table_["songs"].size(), 2u);
  const std::string song = SongId(1);
  const int64_t ceiling = SongCeiling(1);
  ASSERT_GT(ceiling, 0);
  EXPECT_EQ(Post("/songLeaderboard/leaderboard", SongScore("d1", song, ceiling)).StatusCode(), 200);
  // The refused posts come from another device than the taken one. Had either been stored, the
  // board read below would hold a second entry.
  ExpectRefused(Post("/songLeaderboard/leaderboard", SongScore("d2", song, ceiling + 1)));
  ExpectRefused(Post("/songLeaderboard/leaderboard", SongScore("d2", "no_such_song", 1)));
  const nlohmann::json board = Board("/songLeaderboard/leaderboard?leaderboardKey=app_FreePlay_" + song);
  ASSERT_EQ(board["board"].size(), 1u) << board.dump();
  EXPECT_EQ(board["board"][0]["playerId"], "d1_Mira_");
  EXPECT_EQ(board["board"][0]["score"], ceiling);
}

TEST_F(BoardRoutesTest, APlayersPPIsHeldToItsSongsDifficultyMaxPP) {
  const std::string song = SongId(1);
  const int64_t maxPP = Limits(1, 3)["maxPP"];
  std::string posted = song;
  // Underscores separate the descriptor's fields, so those inside the song id have to be '+':
  // "night_glow" is sent as "night+glow".
  std::replace(posted.begin(), posted.end(), '_', '+');
  // The two arguments part what the post claims as the max from what it scores, so each can go
  // over its limit alone.
  auto pp = [&](int64_t descriptorMax, int64_t value) {
    return nlohmann::json{{"deviceId", posted},
                          {"gamePackageId", "app"},
                          {"os", "android"},
                          {"userKey", posted + "_3_" + std::to_string(descriptorMax) + "_1.5"},
                          {"leaderboardKey", "app_pp10_d1"},
                          {"value", value},
                          {"maxRank", 25}};
  };
  // With a max PP of 300: a claim of 301 is refused though the value is 300, a value of 302 is
  // refused under a true claim, and 301 is taken because one over is allowed for rounding.
  ExpectRefused(Post("/songLeaderboard/leaderboard", pp(maxPP + 1, maxPP)));
  ExpectRefused(Post("/songLeaderboard/leaderboard", pp(maxPP, maxPP + 2)));
  WebRequest taken = Post("/songLeaderboard/leaderboard", pp(maxPP, maxPP + 1));
  ASSERT_EQ(taken.StatusCode(), 200) << taken.Text();
  const nlohmann::json board = nlohmann::json::parse(taken.Text());
  // The answer to a taken PP post is the board itself; a single entry shows that the two refused
  // posts before it left nothing.
  ASSERT_EQ(board["board"].size(), 1u);
  EXPECT_EQ(board["board"][0]["score"], maxPP + 1);
  EXPECT_EQ(Post("/songLeaderboard/leaderboard", pp(maxPP, maxPP + 1)).Text(), taken.Text())
      << "a retry is the same post";
}

TEST_F(BoardRoutesTest, AModeScoreIsHeldToTheSumOfItsSongsCeilings) {
  int64_t ceiling = 0;
  // A mode score may span all songs, so the bound is the sum of their highest ceilings: 4000 and
  // 5000 would let 9000 through and refuse 9001.
  for (size_t s = 0; s < table_["songs"].size(); ++s) ceiling += SongCeiling(s);
  auto mode = [](const std::string& player, int64_t score) {
    return nlohmann::json{
        {"gameModeName", "StoryMode"},
        {"gameMode", 1},
        {"player", {{"name", "Mira"}, {"playerId", player}, {"gamePackageId", "app"}, {"avatarId", ""}}},
        {"score", score}};
  };
  // The refused post goes first, while the board is still empty, so that any trace of it shows in
  // the next read.
  ExpectRefused(Post("/leaderboard/player", mode("p1", ceiling + 1)));
  EXPECT_TRUE(Board("/leaderboard/?gameModeName=StoryMode")["topPlayers"].empty());
  ASSERT_EQ(Post("/leaderboard/player", mode("p1", ceiling)).StatusCode(), 200);
  const nlohmann::json board = Board("/leaderboard/?gameModeName=StoryMode");
  ASSERT_EQ(board["topPlayers"].size(), 1u);
  EXPECT_EQ(board["topPlayers"][0]["score"], ceiling);
}

TEST_F(BoardRoutesTest, AModePostWithAnOffRuleNameOrUnknownModeIsRefusedAndNothingStored) {
  auto mode = [](const std::string& modeName, int number, const std::string& name) {
    return nlohmann::json{
        {"gameModeName", modeName},
        {"gameMode", number},
        {"player", {{"name", name}, {"playerId", "p1"}, {"gamePackageId", "app"}, {"avatarId", ""}}},
        {"score", 10}};
  };
  // All rows but the last change one thing in a post that would be taken. The over-long player id
  // is expected to give 400, where names and modes that break a rule give 422.
  const struct {
    const char* what;
    nlohmann::json body;
    int status;
  } cases[] = {
      {"a 1 MiB name", mode("StoryMode", 1, std::string(1 << 20, 'a')), 422},
      {"a 16-character name", mode("StoryMode", 1, std::string(16, 'a')), 422},
      {"a 3-character name", mode("StoryMode", 1, "Mir"), 422},
      {"a name with a sign", mode("StoryMode", 1, "Mira<b>"), 422},
      {"an unknown mode", mode("NightMarket", 1, "Mira"), 422},
      {"a mode under another's number", mode("StoryMode", 0, "Mira"), 422},
      {"an over-long player id",
       {{"gameModeName", "StoryMode"},
        {"gameMode", 1},
        {"player", {{"name", "Mira"}, {"playerId", std::string(129, 'p')}}},
        {"score", 10}},
       400},
  };
  for (const auto& c : cases) EXPECT_EQ(Post("/leaderboard/player", c.body).StatusCode(), c.status) << c.what;
  EXPECT_TRUE(Board("/leaderboard/?gameModeName=StoryMode")["topPlayers"].empty());
  // This name has exactly 15 characters, with spaces and digits, and is taken where 16 were
  // refused. It also shows that "StoryMode" with number 1 is a good pair, so the refusals above
  // came from the changed part.
  EXPECT_EQ(Post("/leaderboard/player", mode("StoryMode", 1, "Mira Vale 15chr")).StatusCode(), 200);
  EXPECT_EQ(Board("/leaderboard/?gameModeName=StoryMode")["topPlayers"].size(), 1u);
}

// The bounds themselves pass: 1000 for top, and 100 for before. One more of either gives 400.
TEST_F(BoardRoutesTest, AskingForMorePlacesThanTheGameDoesIsRefused) {
  const std::string key = "/songLeaderboard/leaderboard?leaderboardKey=app_pp10";
  const struct {
    std::string query;
    int status;
  } cases[] = {
      {"&top=1000", 200},
      {"&top=1001", 400},
      {"&top=999999", 400},
      {"&deviceId=d&top=100&before=100", 200},
      {"&deviceId=d&top=100&before=101", 400},
  };
  for (const auto& c : cases) {
    // Built by hand because Board expects a 200, and some of these queries must fail.
    WebRequest request = WebRequest::Get(server_->Url(key + c.query));
    ASSERT_TRUE(request.SetSecretHeader("cloudToken", server_->Token("songLeaderboard"),
                                        engine::HostPolicy{"localhost"}));
    ASSERT_TRUE(Run(request));
    EXPECT_EQ(request.StatusCode(), c.status) << c.query;
  }
  // Reading an unknown mode gives 400, while posting to one gives 422.
  WebRequest unknown = WebRequest::Get(server_->Url("/leaderboard/?gameModeName=NightMarket"));
  ASSERT_TRUE(
      unknown.SetSecretHeader("cloudToken", server_->Token("clientData"), engine::HostPolicy{"localhost"}));
  ASSERT_TRUE(Run(unknown));
  EXPECT_EQ(unknown.StatusCode(), 400);
}

}  // namespace
}  // namespace tapline::testing
