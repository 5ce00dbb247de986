// The game-mode boards: one source per mode for the run, the cached board, and the rule that decides
// whether a score goes out, seen from what the service receives.
#include "game/net/leaderboards/game_mode_leaderboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/data_folder.h"
#include "engine/prefs/player_prefs.h"
#include "game/net/application_client.h"
#include "game/net/leaderboards/game_mode_leaderboard_registry.h"
#include "game/net/leaderboards/leaderboard_outbox.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/net/leaderboards/mode_board_server.h"
#include "tests/game/ranking/leaderboard_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class GameModeLeaderboardTest : public engine::testing::WorldTest {
 protected:
  GameModeLeaderboardTest() { engine::DataFolder::SetRoot(folder_.Path()); }
  ~GameModeLeaderboardTest() override { engine::DataFolder::SetRoot({}); }

  static std::shared_ptr<ILeaderboardSource> Source(GameMode mode) {
    return GameModeLeaderboardRegistry::Instance().GetSource(mode);
  }
  // A board of `count` players scoring from `lowest` upwards.
  static std::vector<std::pair<std::string, float>> Board(int count, float lowest) {
    std::vector<std::pair<std::string, float>> board;
    for (int i = 0; i < count; ++i) board.emplace_back("P" + std::to_string(i), lowest + 10.0f * i);
    return board;
  }
  // Fetches the board through the source; the players it handed over, none after a failure.
  std::optional<std::vector<LeaderboardPlayer>> Fetch(ILeaderboardSource& source) {
    std::optional<std::vector<LeaderboardPlayer>> got;
    bool failed = false;
    source.GetTopPlayers([&](const std::vector<LeaderboardPlayer>& players) { got = players; },
                         [&] { failed = true; });
    EXPECT_TRUE(engine::testing::StepUntil(*world_, [&] { return got || failed; }));
    return got;
  }
  // Posts through the source and waits for its callback; a post the rule turns down calls none, so the
  // wait for it is bounded.
  enum class Outcome { kTaken, kFailed, kSilent };
  Outcome Post(ILeaderboardSource& source, int score, std::vector<LeaderboardPlayer>* board = nullptr) {
    std::optional<Outcome> outcome;
    source.PostScore(
        score,
        [&](const std::vector<LeaderboardPlayer>& players) {
          outcome = Outcome::kTaken;
          if (board) *board = players;
        },
        [&] { outcome = Outcome::kFailed; });
    engine::testing::StepUntil(
        *world_, [&] { return outcome.has_value(); }, std::chrono::milliseconds(400));
    return outcome.value_or(Outcome::kSilent);
  }
  static int StoredBest(GameMode mode) {
    return engine::PlayerPrefs::GetInt(GameModeLeaderboard::BestScoreKey(mode), 0);
  }

  engine::testing::TempFolder folder_;
  testing::ModeBoardServer server_{*world_};
};

TEST_F(GameModeLeaderboardTest, EachBoardedModeHasOneSourceForTheRunAndOthersAFreshEmptyOne) {
  struct Row {
    GameMode mode;
    const char* bestKey;
  };
  for (const Row& row :
       {Row{GameMode::StoryMode, "LeaderboardStoryMode"}, Row{GameMode::FreePlay, "LeaderboardFreePlay"},
        Row{GameMode::FreePlayNoteUp, "LeaderboardFreePlayNoteUp"},
        Row{GameMode::RiduzIvuFreePlay, "LeaderboardRiduzIvuFreePlay"}}) {
    SCOPED_TRACE(row.bestKey);
    const std::shared_ptr<ILeaderboardSource> source = Source(row.mode);
    EXPECT_EQ(source->GameMode(), row.mode);
    EXPECT_EQ(Source(row.mode), source) << "the same source every time";
    EXPECT_NE(dynamic_cast<GameModeLeaderboard*>(source.get()), nullptr);
    EXPECT_EQ(GameModeLeaderboard::BestScoreKey(row.mode), row.bestKey);
  }
  EXPECT_NE(dynamic_cast<RiduzIvuFreePlayModeLeaderboard*>(Source(GameMode::RiduzIvuFreePlay).get()),
            nullptr);

  const std::shared_ptr<ILeaderboardSource> challenge = Source(GameMode::Challenge);
  ASSERT_NE(dynamic_cast<EmptyLeaderboardSource*>(challenge.get()), nullptr);
  EXPECT_NE(Source(GameMode::Challenge), challenge) << "a new empty source on every call";
  // The empty source answers at once with no players and takes no post.
  bool answered = false;
  challenge->GetTopPlayers([&](const std::vector<LeaderboardPlayer>& players) { answered = players.empty(); },
                           {});
  EXPECT_TRUE(answered);
  EXPECT_EQ(Post(*challenge, 900), Outcome::kSilent);
  EXPECT_EQ(server_.Fetches(), 0u);
  EXPECT_TRUE(server_.Posted().empty());
}

TEST_F(GameModeLeaderboardTest, AFilledBoardIsServedFromTheCacheSortedAndAnEmptyOneIsAskedAgain) {
  const std::shared_ptr<ILeaderboardSource> source = Source(GameMode::RiduzIvuFreePlay);
  ASSERT_TRUE(Fetch(*source)) << "an empty board";
  EXPECT_TRUE(source->TopPlayers().empty());
  // Equal scores keep the service's order.
  server_.SetBoard({{"Lio", 300}, {"Ama", 900}, {"Ren", 300}, {"Oda", 500}});
  const auto board = Fetch(*source);
  EXPECT_EQ(server_.Fetches(), 2u) << "an empty board is not kept";
  ASSERT_TRUE(board && board->size() == 4);
  std::vector<std::string> names;
  for (const LeaderboardPlayer& player : *board) names.push_back(player.Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Ama", "Oda", "Lio", "Ren"}));

  // Answered within the call, from the cache, while the service has moved on.
  server_.SetBoard({{"Zed", 5000}});
  bool within = false;
  source->GetTopPlayers([&](const std::vector<LeaderboardPlayer>& players) { within = players.size() == 4; },
                        {});
  EXPECT_TRUE(within);
  EXPECT_EQ(server_.Fetches(), 2u);
  // The cache lasts for the run, so a new run asks again.
  GameModeLeaderboardRegistry::Forget();
  EXPECT_TRUE(Source(GameMode::RiduzIvuFreePlay)->TopPlayers().empty());
}

TEST_F(GameModeLeaderboardTest, AFailedFetchCallsItsFailureAndKeepsNothing) {
  server_.SetBoard(Board(3, 100));
  server_.SetStatus(503);
  EXPECT_FALSE(Fetch(*Source(GameMode::FreePlay)));
  EXPECT_TRUE(Source(GameMode::FreePlay)->TopPlayers().empty());
  server_.SetStatus(200);
  EXPECT_TRUE(Fetch(*Source(GameMode::FreePlay)));
  EXPECT_EQ(Source(GameMode::FreePlay)->TopPlayers().size(), 3u);
}

// A score goes out when it beats the stored best and the board last received (if any) has room for it:
// fewer than 100 players, or a lowest score below it.
TEST_F(GameModeLeaderboardTest, AScoreIsPostedOnlyAboveTheStoredBestAndWhereItEntersTheCachedBoard) {
  struct Row {
    const char* name;
    int storedBest;
    int cachedPlayers;  // -1: no board received yet
    float lowestCached;
    int score;
    bool sent;
  };
  for (const Row& row :
       {Row{"equal to the best", 500, -1, 0, 500, false},
        Row{"one above the best, no board yet", 500, -1, 0, 501, true},
        Row{"a score of 0", 0, -1, 0, 0, false}, Row{"a negative score", 0, -1, 0, -5, false},
        Row{"a full board's lowest", 0, 100, 800, 800, false},
        Row{"above a full board's lowest", 0, 100, 800, 801, true},
        Row{"above the lowest but not the best", 900, 100, 800, 850, false},
        Row{"99 players: anything above the best", 0, 99, 5000, 10, true},
        Row{"an empty board received", 0, 0, 0, 1, true}}) {
    SCOPED_TRACE(row.name);
    GameModeLeaderboardRegistry::Forget();
    engine::PlayerPrefs::DeleteAll();
    const std::shared_ptr<ILeaderboardSource> source = Source(GameMode::StoryMode);
    if (row.cachedPlayers >= 0) {
      server_.SetBoard(Board(row.cachedPlayers, row.lowestCached));
      ASSERT_TRUE(Fetch(*source));
      ASSERT_EQ(source->TopPlayers().size(), static_cast<size_t>(row.cachedPlayers));
    }
    engine::PlayerPrefs::SetInt("LeaderboardStoryMode", row.storedBest);
    const size_t before = server_.Posted().size();
    EXPECT_EQ(Post(*source, row.score), row.sent ? Outcome::kTaken : Outcome::kSilent);
    EXPECT_EQ(server_.Posted().size(), before + (row.sent ? 1 : 0));
    EXPECT_EQ(StoredBest(GameMode::StoryMode), row.sent ? row.score : row.storedBest);
  }
}

TEST_F(GameModeLeaderboardTest, ATakenPostFillsTheCacheAndTheBestAndAFailedOneChangesNeither) {
  server_.SetBoard({{"Ama", 900}});
  const std::shared_ptr<ILeaderboardSource> source = Source(GameMode::StoryMode);
  server_.SetStatus(500);
  EXPECT_EQ(Post(*source, 700), Outcome::kFailed);
  EXPECT_EQ(StoredBest(GameMode::StoryMode), 0);
  EXPECT_TRUE(source->TopPlayers().empty());

  server_.SetStatus(200);
  std::vector<LeaderboardPlayer> board;
  ASSERT_EQ(Post(*source, 700, &board), Outcome::kTaken) << "the same score goes again";
  ASSERT_EQ(board.size(), 2u);
  EXPECT_EQ(board[0].Name(), "Ama");
  EXPECT_TRUE(board[1].IsMainPlayer());
  EXPECT_FLOAT_EQ(board[1].score, 700);
  EXPECT_EQ(StoredBest(GameMode::StoryMode), 700);
  const size_t fetches = server_.Fetches();
  EXPECT_EQ(Fetch(*source)->size(), 2u);
  EXPECT_EQ(server_.Fetches(), fetches) << "the post's board is the cache";
}

TEST_F(GameModeLeaderboardTest, ALateAnswerToALowerPostNeverLowersTheStoredBest) {
  auto* source = dynamic_cast<GameModeLeaderboard*>(Source(GameMode::FreePlay).get());
  ASSERT_NE(source, nullptr);
  source->OnScorePosted({testing::BoardEntry("Ama", 900)}, 700);
  source->OnScorePosted({testing::BoardEntry("Ama", 900), testing::BoardEntry("Oda", 100)}, 600);
  EXPECT_EQ(StoredBest(GameMode::FreePlay), 700);
  EXPECT_EQ(source->TopPlayers().size(), 2u) << "each answer's board replaces the cache";
}

// Posts the service did not take for want of it wait in the outbox, and their answer does what the first
// one would; a refusal drops them.
TEST_F(GameModeLeaderboardTest, APostTheServiceCouldNotTakeWaitsAndItsLaterAnswerRaisesTheBest) {
  server_.SetStatus(503);
  EXPECT_EQ(Post(*Source(GameMode::StoryMode), 4321), Outcome::kFailed);
  std::vector<OutboxPost> waiting = LeaderboardOutbox::Pending();
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0].kind, "PostGameModeScore");
  EXPECT_EQ(waiting[0].board, "StoryMode");
  EXPECT_EQ(waiting[0].entry, testing::ModeBoardServer::kDeviceId);
  EXPECT_FLOAT_EQ(waiting[0].value, 4321);

  // The next run, with the service back.
  GameModeLeaderboardRegistry::Forget();
  server_.SetStatus(200);
  ApplicationClient::Instance()->LeaderboardClient().SendPending();
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [] { return LeaderboardOutbox::Pending().empty(); }));
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [] { return StoredBest(GameMode::StoryMode) == 4321; }));
  ASSERT_EQ(Source(GameMode::StoryMode)->TopPlayers().size(), 1u);
  EXPECT_FLOAT_EQ(Source(GameMode::StoryMode)->TopPlayers()[0].score, 4321);

  server_.SetStatus(422);
  EXPECT_EQ(Post(*Source(GameMode::StoryMode), 5000), Outcome::kFailed);
  EXPECT_TRUE(LeaderboardOutbox::Pending().empty()) << "a refused score is not kept";
  EXPECT_EQ(StoredBest(GameMode::StoryMode), 4321);
}

}  // namespace
}  // namespace tapline
