// The leaderboard client against the reference server: what each operation sends, what the server keeps
// and refuses, and what comes back.
#include "game/net/leaderboards/leaderboard_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/io/data_folder.h"
#include "engine/net/url.h"
#include "engine/platform/application.h"
#include "game/storage/dat_file_store.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "tests/game/net/reference_server_fixture.h"

namespace tapline {
namespace {

// Runs the client against the reference server, with PP ranking and song boards switched on and a
// data folder per test. Operations answer through callbacks, so the helpers wrap them in Run(),
// which waits for the answer and returns it as an optional. Tests post before they read, since the
// boards hold only what the test itself has sent.
class LeaderboardClientTest : public testing::ReferenceServerClients {
 protected:
  LeaderboardClientTest() {
    // The outbox is a data file: each test keeps its own.
    engine::DataFolder::SetRoot(folder_.Path() / "data");
    // The boards return this name for the device's own entries, and the tests compare against it.
    StorageRegistry::Instance().PlayerSelections().SetPlayerName("Mira");
  }
  ~LeaderboardClientTest() override { engine::DataFolder::SetRoot({}); }

  // Built on first use, so a test can still alter settings_ beforehand. After client_.reset() the
  // next call builds a new client, which is how a test plays a restart.
  LeaderboardClient& Client() {
    if (!client_) client_.emplace(engine::Ref<engine::Component>(host_), settings_);
    return *client_;
  }
  // Runs one operation to its callback: the answer, or none after a failure (counted).
  template <class Response, class Call>
  std::optional<Response> Run(Call call) {
    // The callbacks write into these locals by reference, so Run must not return before one of
    // them has fired. Response appears only inside the callbacks and cannot be deduced, so callers
    // name it.
    std::optional<Response> got;
    bool failed = false;
    call([&](const Response& r) { got = r; }, [&] { failed = true; });
    EXPECT_TRUE(WaitFor([&] { return got.has_value() || failed; }));
    if (failed) ++failures_;
    return got;
  }
  std::optional<PostPlayerPPResponse> PostPP(const PostPlayerPPRequest& request) {
    return Run<PostPlayerPPResponse>(
        [&](auto done, auto fail) { Client().PostPlayerPP(request, done, fail); });
  }
  // True means that the server took the post, not that the board changed: a total below the stored
  // one is taken as well.
  bool PostTotal(int total) {
    return Run<PostTotalPPResponse>(
               [&](auto done, auto fail) { Client().PostTotalPP(PostTotalPPRequest(total), done, fail); })
        .has_value();
  }
  std::optional<GetTotalPPLeaderboardResponse> Totals() {
    return Run<GetTotalPPLeaderboardResponse>([&](auto done, auto fail) {
      Client().GetTotalPPLeaderboard(GetTotalPPLeaderboardRequest(), done, fail);
    });
  }
  std::string TotalKey() const { return engine::Application::Identifier() + "_pp10"; }
  // The difficulty max PP the server's seeded song limits allow the built-in song.
  static int TableMaxPP(const std::string& song, int difficulty) {
    // Reading the seed keeps the tests in step with the server's own limits, so they compute their
    // PP values from the table instead of fixing them. Difficulty is an index from 0.
    std::ifstream in(testing::ReferenceServer::ProjectSeed() / "song_limits.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    for (const nlohmann::json& entry : table["songs"])
      if (entry["id"] == song) return entry["difficulties"][difficulty]["maxPP"];
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with a max
    // PP of 0.
    ADD_FAILURE() << song << " is not in the song limits";
    return 0;
  }
  // Built-in songs, one with "_" in its id, which the PP descriptor carries as "+".
  static constexpr const char* kSong = "free_spark";
  static constexpr const char* kOther = "neon_glow";

  // Both switches are declared before client_, and members are destroyed in reverse order, so the
  // client goes while they are still set.
  testing::ConfigOverride<int> pp_{GameConfig::PP_RANKING_ENABLE, 1};
  testing::ConfigOverride<int> songs_{GameConfig::IS_ENABLE_SONG_LEADERBOARD, 1};
  std::optional<LeaderboardClient> client_;
  // Adds up over the whole test, so compare it with 0 or with a value taken just before the call.
  int failures_ = 0;
};

TEST_F(LeaderboardClientTest, EveryOperationReachesItsServiceAndReadsItsBoardBack) {
  ASSERT_TRUE(Run<PostSongScoreResponse>([&](auto done, auto fail) {
    Client().PostSongScore(PostSongScoreRequest(kSong, GameMode::FreePlay, 950), done, fail);
  }));
  const auto song = Run<GetSongLeaderboardResponse>([&](auto done, auto fail) {
    Client().GetSongLeaderboard(GetSongLeaderboardRequest(kSong, GameMode::FreePlay), done, fail);
  });
  ASSERT_TRUE(song && song->TopPlayers().size() == 1);
  EXPECT_TRUE(song->TopPlayers()[0].IsMainPlayer());
  EXPECT_EQ(song->TopPlayers()[0].Name(), "Mira");
  EXPECT_FLOAT_EQ(song->TopPlayers()[0].score, 950);

  const int maxPP = TableMaxPP(kSong, 1);
  // Half the max PP stays within what the server accepts for this song and difficulty.
  const auto pp = PostPP(PostPlayerPPRequest(kSong, maxPP / 2, maxPP, 1, 1.5f));
  ASSERT_TRUE(pp && pp->TopPlayers().size() == 1);
  // On a player's own PP board the entries are songs: the player id holds the song id and the max
  // score holds the max PP. The "_" in the id has to survive its trip as "+".
  EXPECT_EQ(pp->TopPlayers()[0].PlayerId(), kSong);
  EXPECT_EQ(pp->TopPlayers()[0].MaxScore(), maxPP);
  EXPECT_EQ(pp->TopPlayers()[0].index, 1);
  // The server accepts a total only when posted PP stands behind it, so this must follow the PP
  // post. A single song counts whole, which makes maxPP / 2 exactly the permitted total.
  ASSERT_TRUE(PostTotal(maxPP / 2));
  const auto totals = Totals();
  ASSERT_TRUE(totals && totals->TopPlayers().size() == 1 && totals->PlayerPosition().size() == 1);
  EXPECT_EQ(totals->PlayerPosition()[0].Name(), "Mira");
  EXPECT_FLOAT_EQ(totals->PlayerPosition()[0].score, maxPP / 2);
  const auto own = Run<GetPlayerPPLeaderboardResponse>([&](auto done, auto fail) {
    Client().GetPlayerPPLeaderboard(GetPlayerPPLeaderboardRequest(""), done, fail);
  });
  ASSERT_TRUE(own && own->TopPlayers().size() == 1);

  const auto posted = Run<PostGameModeScoreResponse>([&](auto done, auto fail) {
    Client().PostGameModeScore(PostGameModeScoreRequest(GameMode::StoryMode, 4321), done, fail);
  });
  ASSERT_TRUE(posted && posted->TopPlayers().size() == 1);
  EXPECT_EQ(posted->gameMode, static_cast<int>(GameMode::StoryMode));
  const auto mode = Run<GetGameModeLeaderboardResponse>([&](auto done, auto fail) {
    Client().GetGameModeLeaderboard(GetGameModeLeaderboardRequest(GameMode::StoryMode), done, fail);
  });
  ASSERT_TRUE(mode && mode->TopPlayers().size() == 1);
  EXPECT_EQ(mode->TopPlayers()[0].Name(), "Mira");
  EXPECT_FLOAT_EQ(mode->TopPlayers()[0].score, 4321);
  EXPECT_EQ(failures_, 0);

  // What went out: the total-PP GET names the device, the song-PP GET does not; the mode GET starts "os".
  const std::vector<server::SeenRequest> gets = [&] {
    // The posts go to the same path, so they are filtered out. The three GETs left stand in call
    // order: song board, total PP, own PP.
    std::vector<server::SeenRequest> found;
    for (server::SeenRequest& seen : SeenAt("/songLeaderboard/leaderboard"))
      if (seen.method == "GET") found.push_back(seen);
    return found;
  }();
  ASSERT_EQ(gets.size(), 3u);
  // The whole query is compared, so a change in parameter order, in the escaping of the key or in
  // the default top and before values shows up here.
  EXPECT_EQ(gets[1].query, "leaderboardKey=" + engine::Url::EscapeQueryValue(TotalKey()) +
                               "&deviceId=device-ref&top=100&before=2");
  EXPECT_EQ(gets[2].query.find("deviceId"), std::string::npos);
  const std::vector<server::SeenRequest> modeGets = SeenAt("/leaderboard/");
  ASSERT_EQ(modeGets.size(), 1u);
  EXPECT_EQ(modeGets[0].query.rfind("os=android&deviceId=device-ref&", 0), 0u) << modeGets[0].query;
}

TEST_F(LeaderboardClientTest, EachSwitchSilencesItsOperationsOnly) {
  struct Case {
    const char* what;
    int api, pp, songs;
    int songCalls, modeCalls;  // requests the server saw, and callbacks, per service
  };
  // All on, six calls go to the song service and two to the mode service. PP ranking off removes
  // the two PP reads and the two PP posts, leaving 2; song boards off removes one post and one
  // read, leaving 4; server calls off removes all eight.
  for (const Case& c : {Case{"all on", 1, 1, 1, 6, 2}, Case{"PP ranking off", 1, 0, 1, 2, 2},
                        Case{"song boards off", 1, 1, 0, 4, 2}, Case{"server calls off", 0, 1, 1, 0, 0}}) {
    SCOPED_TRACE(c.what);
    testing::ConfigOverride<int> api(GameConfig::IS_CALL_API_REQUEST, c.api);
    testing::ConfigOverride<int> pp(GameConfig::PP_RANKING_ENABLE, c.pp);
    testing::ConfigOverride<int> songs(GameConfig::IS_ENABLE_SONG_LEADERBOARD, c.songs);
    // The server's record grows from row to row, so each row compares against the counts it
    // started with.
    const size_t songSeen = SeenAt("/songLeaderboard/leaderboard").size();
    const size_t modeSeen = SeenAt("/leaderboard/").size() + SeenAt("/leaderboard/player").size();
    int callbacks = 0;
    // Success and failure count alike: song "s" is not a real song and its posts may be refused,
    // but a refusal still proves that a request went out.
    auto count = [&](const auto&) { ++callbacks; };
    auto fail = [&] { ++callbacks; };
    // The same client serves every row, so the switches have to be read at each call and not when
    // the client is built.
    LeaderboardClient& client = Client();
    client.GetTotalPPLeaderboard(GetTotalPPLeaderboardRequest(), count, fail);
    client.GetPlayerPPLeaderboard(GetPlayerPPLeaderboardRequest(""), count, fail);
    client.PostPlayerPP(PostPlayerPPRequest("s", 10, 20, 0, 1), count, fail);
    client.GetGameModeLeaderboard(GetGameModeLeaderboardRequest(GameMode::FreePlay), count, fail);
    client.PostGameModeScore(PostGameModeScoreRequest(GameMode::FreePlay, 5), count, fail);
    client.PostSongScore(PostSongScoreRequest("s", GameMode::FreePlay, 5), count, fail);
    client.GetSongLeaderboard(GetSongLeaderboardRequest("s", GameMode::FreePlay), count, fail);
    client.PostTotalPP(PostTotalPPRequest(0), count, fail);
    const int expected = c.songCalls + c.modeCalls;
    ASSERT_TRUE(WaitFor([&] { return callbacks >= expected; }));
    // The wait ends as soon as the expected number is reached; these steps let a callback from a
    // silenced operation arrive and break the equality below.
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_EQ(callbacks, expected);
    EXPECT_EQ(SeenAt("/songLeaderboard/leaderboard").size() - songSeen, static_cast<size_t>(c.songCalls));
    EXPECT_EQ(SeenAt("/leaderboard/").size() + SeenAt("/leaderboard/player").size() - modeSeen,
              static_cast<size_t>(c.modeCalls));
  }
}

TEST_F(LeaderboardClientTest, ImpossiblePostsAreRefusedAndLeaveTheBoardsAsTheyWere) {
  const int high = TableMaxPP(kSong, 3);
  const int low = TableMaxPP(kOther, 0);
  // The weighted sum further down takes high as the larger of the two PP values, so the seeded
  // limits must keep that order.
  ASSERT_GT(high, low + 1);
  ASSERT_TRUE(PostPP(PostPlayerPPRequest(kSong, high, high, 3, 1)));
  ASSERT_TRUE(PostPP(PostPlayerPPRequest(kOther, low + 1, low, 0, 1)))
      << "one over the max is its rounding up";
  // A PP of low + 1 was taken above, so low + 2 is the first value out of range. Likewise
  // difficulty 3 was taken, which makes 4 the first one refused.
  const struct {
    const char* what;
    PostPlayerPPRequest request;
  } refused[] = {
      {"over the max by more than 1", PostPlayerPPRequest(kOther, low + 2, low, 0, 1)},
      {"a max PP over the song's", PostPlayerPPRequest(kOther, 10, low + 1, 0, 1)},
      {"an unknown song", PostPlayerPPRequest("no_such_song", 10, 50, 1, 1)},
      {"difficulty 4", PostPlayerPPRequest(kOther, 10, low, 4, 1)},
      {"a negative PP", PostPlayerPPRequest(kOther, -1, low, 0, 1)},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    // Checking the count as well as the missing answer tells a refusal from a wait that ran out.
    const int before = failures_;
    EXPECT_FALSE(PostPP(c.request));
    EXPECT_EQ(failures_, before + 1);
  }
  const auto own = Run<GetPlayerPPLeaderboardResponse>([&](auto done, auto fail) {
    Client().GetPlayerPPLeaderboard(GetPlayerPPLeaderboardRequest(""), done, fail);
  });
  ASSERT_TRUE(own);
  // Only the two accepted posts are on the board; none of the refused ones added or replaced an
  // entry.
  ASSERT_EQ(own->TopPlayers().size(), 2u);

  // The weighted sum: the higher PP whole, the other at 96 %, rounded up.
  const int weighted = high + (96 * (low + 1) + 99) / 100;
  // Adding 99 before dividing by 100 rounds up in integers. With high 200 and low + 1 at 51, 96 *
  // 51 is 4896, plus 99 is 4995, which divides to 49; the limit is 249, so 250 is refused and 249
  // taken.
  EXPECT_FALSE(PostTotal(weighted + 1));
  ASSERT_TRUE(PostTotal(weighted));
  ASSERT_TRUE(PostTotal(weighted)) << "a retry is the same post";
  ASSERT_TRUE(PostTotal(weighted - 29)) << "a late lower total is taken and changes nothing";
  const auto totals = Totals();
  ASSERT_TRUE(totals);
  ASSERT_EQ(totals->TopPlayers().size(), 1u);
  EXPECT_FLOAT_EQ(totals->TopPlayers()[0].score, weighted);
  EXPECT_EQ(totals->TopPlayers()[0].index, 1);
}

TEST_F(LeaderboardClientTest, BoardsRankByBestScoreAndShowTheAskersNeighbourhood) {
  // Five other devices post totals of 2, 4, 6, 8 and 10 steps; each has the PP behind it.
  const int maxPP = TableMaxPP(kSong, 3);
  // Ten steps never exceed the max PP, so the highest post is still accepted. A max PP of 87 gives
  // a step of 8: the others post 16, 32, 48, 64 and 80, and the own device 40.
  const int step = maxPP / 10;
  ASSERT_GE(step, 2);
  for (int i = 0; i < 5; ++i) {
    // Changing the device id makes the same client post as another player. The PP goes first in
    // each round, because the total needs it as backing.
    device_->uniqueId = "other-" + std::to_string(i);
    ASSERT_TRUE(PostPP(PostPlayerPPRequest(kSong, 2 * step * (i + 1), maxPP, 3, 1)));
    ASSERT_TRUE(PostTotal(2 * step * (i + 1)));
  }
  // The own id has to be back before the last posts and the read, as the neighbourhood is cut
  // around the device that asks.
  device_->uniqueId = "device-ref";
  ASSERT_TRUE(PostPP(PostPlayerPPRequest(kSong, 5 * step, maxPP, 3, 1)));
  ASSERT_TRUE(PostTotal(5 * step));
  // With a top of 3 the own entry, ranked fourth, falls outside the top list and can show up only
  // in the position list.
  testing::ConfigOverride<int> top(GameConfig::TOP_PLAYER_PP_RANKING, 3);
  const auto totals = Totals();
  ASSERT_TRUE(totals);
  ASSERT_EQ(totals->TopPlayers().size(), 3u);
  EXPECT_EQ(totals->TopPlayers()[0].PlayerId(), "other-4");
  ASSERT_EQ(totals->PlayerPosition().size(), 3u) << "two ahead and the own";
  // Ranks count from 1, so the list covers ranks 2 to 4: 8 steps, 6 steps and the own 5. The
  // devices behind, at 4 and 2 steps, are not part of it.
  EXPECT_EQ(totals->PlayerPosition()[0].index, 2);
  EXPECT_EQ(totals->PlayerPosition()[2].index, 4) << "behind 10, 8 and 6 steps";
  EXPECT_TRUE(totals->PlayerPosition()[2].IsMainPlayer());
}

TEST_F(LeaderboardClientTest, RefusalsErrorsAndUnreadableAnswersFailOnce) {
  for (const DoubtfulAnswer& c : DoubtfulAnswers("songLeaderboard")) {
    SCOPED_TRACE(c.what);
    // Rows without a behaviour get their bad answer from the settings alone.
    if (c.behaviour) server_.SetRouteBehaviour("/songLeaderboard", *c.behaviour);
    // Each row needs a client of its own, because Client() would keep the fixture's settings.
    LeaderboardClient client(engine::Ref<engine::Component>(host_), c.settings);
    int successes = 0;
    int failures = 0;
    client.GetSongLeaderboard(
        GetSongLeaderboardRequest("s", GameMode::FreePlay), [&](const auto&) { ++successes; },
        [&] { ++failures; });
    ASSERT_TRUE(WaitFor([&] { return successes + failures > 0; }));
    // A few more steps would reveal a second callback for the same request.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    server_.ClearRouteBehaviour("/songLeaderboard");
  }
}

TEST_F(LeaderboardClientTest, PostsAFailingServerDidNotTakeWaitAndGoAgainWithTheirFollowUps) {
  server::RouteBehaviour failing;
  failing.status = 503;
  server_.SetRouteBehaviour("/songLeaderboard", failing);
  const int maxPP = TableMaxPP(kSong, 1);
  const int pp = maxPP - 1;
  // The test never posts a total itself; the one it later reads comes from the follow-up to the
  // resent PP. The stored list holds this one song, which counts whole, so that total must equal
  // pp.
  PlayerDataStore::SetPlayerPPList(R"({"listPlayerPP":[{"songId":")" + std::string(kSong) + R"(","pp":)" +
                                   std::to_string(pp) + "}]}");
  EXPECT_FALSE(PostPP(PostPlayerPPRequest(kSong, pp, maxPP, 1, 1)));
  EXPECT_FALSE(PostPP(PostPlayerPPRequest(kSong, pp / 2, maxPP, 1, 1))) << "a lower one waits not beside it";
  EXPECT_FALSE(Run<PostSongScoreResponse>([&](auto done, auto fail) {
    // The last argument names the mode and song to mark as posted once the score is taken, even if
    // that happens through the outbox in a later run.
    Client().PostSongScore(PostSongScoreRequest(kSong, GameMode::FreePlay, 950), done, fail,
                           {GameMode::FreePlay, kSong});
  }));
  std::vector<OutboxPost> waiting = LeaderboardOutbox::Pending();
  // Three posts failed but two wait: the PP of pp / 2 is covered by the higher one for the same
  // song.
  ASSERT_EQ(waiting.size(), 2u);
  EXPECT_EQ(waiting[0].kind, "PostPlayerPP");
  EXPECT_FLOAT_EQ(waiting[0].value, pp);
  EXPECT_EQ(waiting[1].kind, "PostSongScore");

  // Back, as at the next start: each waiting post goes, the PP followed by the total, the score marked.
  server_.ClearRouteBehaviour("/songLeaderboard");
  // Dropping the client loses what it held in memory, while the outbox lies in a file and is still
  // there for the new one.
  client_.reset();
  Client().SendPending();
  // An empty outbox is not enough, because the total follows only after the PP has been answered.
  // The condition therefore also asks for the totals board until an entry appears.
  ASSERT_TRUE(WaitFor([&] {
    return LeaderboardOutbox::Pending().empty() && Totals().has_value() && !Totals()->TopPlayers().empty();
  }));
  const auto totals = Totals();
  EXPECT_FLOAT_EQ(totals->TopPlayers()[0].score, pp);
  EXPECT_TRUE(PlayerDataStore::IsHighScorePosted(GameMode::FreePlay, kSong, 950));
  const auto song = Run<GetSongLeaderboardResponse>([&](auto done, auto fail) {
    Client().GetSongLeaderboard(GetSongLeaderboardRequest(kSong, GameMode::FreePlay), done, fail);
  });
  ASSERT_TRUE(song && song->TopPlayers().size() == 1);
  EXPECT_FLOAT_EQ(song->TopPlayers()[0].score, 950);
}

TEST_F(LeaderboardClientTest, NoConnectionKeepsAPostAndARefusalDropsIt) {
  DeploymentSettings unreachable = settings_;
  // Nothing is expected to listen on port 1, so the connection itself fails. Only the copy is
  // changed, and Client() still reaches the server afterwards.
  unreachable.services["songLeaderboard"].url = "https://localhost:1/songLeaderboard";
  {
    LeaderboardClient offline(engine::Ref<engine::Component>(host_), unreachable);
    bool failed = false;
    offline.PostTotalPP(PostTotalPPRequest(0), {}, [&] { failed = true; });
    ASSERT_TRUE(WaitFor([&] { return failed; }));
  }
  ASSERT_EQ(LeaderboardOutbox::Pending().size(), 1u);
  EXPECT_EQ(LeaderboardOutbox::Pending()[0].kind, "PostTotalPP");

  // The same total refused as impossible (no PP behind 5) leaves the outbox.
  EXPECT_FALSE(PostTotal(5));
  // Empty means that the total of 0 kept above is gone too, not just the refused 5.
  EXPECT_TRUE(LeaderboardOutbox::Pending().empty());
}

TEST_F(LeaderboardClientTest, AnUnreadableOutboxIsMovedAsideAndCountsAsEmpty) {
  const auto path = DatFileStore::PathOf(LeaderboardOutbox::kFileName);
  ASSERT_TRUE(path.Ok());
  // The test writes the file directly, before any store call could have made its folder.
  std::filesystem::create_directories(path.Value().parent_path());
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // Pending() reads it.
  std::ofstream(path.Value()) << "not an outbox";
  EXPECT_TRUE(LeaderboardOutbox::Pending().empty());
  std::filesystem::path aside = path.Value();
  // Appends to the full file name, extension included, whereas replace_extension would swap the
  // old extension out.
  aside += ".unreadable";
  EXPECT_TRUE(std::filesystem::exists(aside));
  EXPECT_FALSE(std::filesystem::exists(path.Value()));
  // With the unreadable file out of the way, a new post starts a fresh outbox that can be read
  // back.
  LeaderboardOutbox::Keep({"PostTotalPP", "b", "e", 3, "{}", 0, ""});
  EXPECT_EQ(LeaderboardOutbox::Pending().size(), 1u);
}

}  // namespace
}  // namespace tapline
