// What a board post may carry against the table of song limits.
#include "server/board_posts.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace tapline::testing {
namespace {

using server::BoardPostKind;
using server::CheckedPost;
using server::PostLimits;
using server::SongLimit;

// One known song, "night_glow" ("night+glow" as a descriptor carries it): ceilings 1000 to 4000 by
// difficulty, max PP 100, 150, 200, 300.
const PostLimits kLimits{
    [](std::string_view posted) -> std::optional<SongLimit> {
      // The lookup knows the song by its '+' spelling alone. The song board key below carries
      // "night_glow", so its score of 4000 can be taken only if the underscore has become '+'
      // before the lookup is asked.
      if (posted != "night+glow") return std::nullopt;
      // The highest ceiling, 4000, stands at difficulty 2 and not at the last one, so a check that
      // read just the hardest-numbered difficulty would hold song scores to 3000 and fail the
      // first case.
      return SongLimit{"night_glow", {{{50, 1000, 100}, {60, 2000, 150}, {70, 4000, 200}, {70, 3000, 300}}}};
    },
    [] { return int64_t{9000}; }};

std::string SongScore(const std::string& key, double value) {
  return nlohmann::json{{"deviceId", "d"},      {"gamePackageId", "app"}, {"os", "android"},
                        {"userKey", "d_Mira_"}, {"leaderboardKey", key},  {"value", value},
                        {"gameMode", 0}}
      .dump();
}

// In a PP post the deviceId field carries the song, and the descriptor joins song, difficulty
// index and claimed max PP with underscores: "night+glow_3_300_1.5" claims 300 at difficulty 3.
std::string PlayerPP(const std::string& descriptor, double value) {
  return nlohmann::json{
      {"deviceId", "night+glow"},       {"gamePackageId", "app"}, {"os", "android"}, {"userKey", descriptor},
      {"leaderboardKey", "app_pp10_d"}, {"value", value},         {"maxRank", 25}}
      .dump();
}

std::string ModeScore(double score) {
  return nlohmann::json{
      {"gameModeName", "StoryMode"},
      {"gameMode", 1},
      {"player", {{"name", "Mira"}, {"playerId", "d"}, {"gamePackageId", "app"}, {"avatarId", ""}}},
      {"score", score}}
      .dump();
}

// A PP post has two checks to pass. Its claimed max may not exceed the table's: at difficulty 1
// that is 150, so a claim of 151 is refused even with a value of 100. Its value may then exceed
// the claimed max by at most 1: 301 against 300 is taken, 302 is not.
TEST(BoardPostsTest, PostsBeyondTheSongLimitsAreRefusedAndTheirBoundaryTaken) {
  const struct {
    const char* what;
    std::string body;
    int status;  // 0: taken
  } cases[] = {
      {"a song score at the ceiling of the song's hardest difficulty",
       SongScore("app_FreePlay_night_glow", 4000), 0},
      {"a song score over every ceiling", SongScore("app_FreePlay_night_glow", 4000.5), 422},
      {"a song score of an unknown song", SongScore("app_FreePlay_day_glow", 10), 422},
      {"a song board key with no song", SongScore("app_FreePlay", 10), 422},
      {"a PP at its max", PlayerPP("night+glow_3_300_1.5", 300), 0},
      {"a PP one over its max, the rounding up", PlayerPP("night+glow_3_300_1.5", 301), 0},
      {"a PP over its max by more than 1", PlayerPP("night+glow_3_300_1.5", 302), 422},
      {"a max PP over the table's", PlayerPP("night+glow_1_151_1", 100), 422},
      {"a lower max PP than the table's", PlayerPP("night+glow_1_120_1", 121), 0},
      {"a PP of an unknown song", PlayerPP("day+glow_1_100_1", 10), 422},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CheckedPost checked = server::ReadBoardPost(c.body, "pp10", kLimits);
    EXPECT_EQ(checked.value.has_value(), c.status == 0) << checked.error;
    // A taken post has its status left unchecked, since 0 is just this table's mark for "taken".
    if (c.status) {
      EXPECT_EQ(checked.status, c.status);
      EXPECT_FALSE(checked.error.empty());
    }
  }
  // The bound here comes from the second function in kLimits, 9000, and not from any one song; the
  // bound itself still passes.
  for (const auto& [score, taken] : {std::pair{9000.0, true}, std::pair{9001.0, false}}) {
    SCOPED_TRACE(score);
    const CheckedPost checked = server::ReadGameModePost(ModeScore(score), kLimits);
    EXPECT_EQ(checked.value.has_value(), taken);
    if (!taken) {
      EXPECT_EQ(checked.status, 422);
    }
  }
}

// The package id is needed to find where the app part ends when it has underscores of its own:
// cutting "com_app_StoryMode_dawn" at the first one would give the song "StoryMode_dawn". A
// package id that doesn't begin the key, as "other", still yields the song. An empty mode or an
// empty song yields none.
TEST(BoardPostsTest, ASongBoardKeyNamesItsSongAfterTheAppAndTheMode) {
  const struct {
    const char* key;
    const char* packageId;
    std::optional<std::string> song;
  } cases[] = {
      {"app_FreePlay_night_glow", "app", "night_glow"},
      {"com_app_StoryMode_dawn", "com_app", "dawn"},
      {"com.app_FreePlay_a+b", "other", "a+b"},
      {"app_FreePlay_", "app", std::nullopt},
      {"app__song", "app", std::nullopt},
      {"nokey", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(server::SongOfBoard(c.key, c.packageId), c.song);
  }
}

}  // namespace
}  // namespace tapline::testing
