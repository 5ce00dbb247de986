// The leaderboard records: keys and descriptors the requests write, and what the entries read back.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/record_json.h"
#include "engine/platform/application.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/text/culture.h"
#include "game/core/common_util.h"
#include "game/core/game_config.h"
#include "game/net/leaderboards/game_mode_board_requests.h"
#include "game/net/leaderboards/pp_board_requests.h"
#include "game/net/leaderboards/song_board_requests.h"
#include "game/storage/storage_registry.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// Gives the tests a fixed own player: device id "dev1", name "Mira" and avatar "av7", which
// together make the descriptor "dev1_Mira_av7". Requests and entries reach these values through
// the device service and the stored selections, so they are set before a test builds its first
// request.
class LeaderboardRecordsTest : public engine::testing::WorldTest {
 protected:
  LeaderboardRecordsTest() {
    device_->uniqueId = "dev1";
    engine::Services::SetDevice(device_);
    Selections().SetPlayerName("Mira");
    Selections().SetPlayerAvatarId("av7");
  }
  // One test below replaces the current culture, which is shared state, so it is put back for
  // whatever runs next.
  ~LeaderboardRecordsTest() override { engine::CultureInfo::ResetCurrent(); }
  static IPlayerSelectionStorage& Selections() { return StorageRegistry::Instance().PlayerSelections(); }
  // Lists the JSON keys in the order the record writes them. The parse has to use ordered_json,
  // because the plain json type sorts object keys by name and would hide a changed order.
  template <class T>
  static std::vector<std::string> KeysOf(const T& record) {
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(CommonUtil::ToPrettyJson(record));
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    return keys;
  }
  const std::string app_ = engine::Application::Identifier();
  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
};

TEST_F(LeaderboardRecordsTest, KeysNameTheBoardOfEachRequest) {
  EXPECT_EQ(GetSongLeaderboardRequest("s_1", GameMode::FreePlay).leaderboardKey, app_ + "_FreePlay_s_1");
  EXPECT_EQ(PostSongScoreRequest("s_1", GameMode::StoryMode, 5).leaderboardKey, app_ + "_StoryMode_s_1");
  EXPECT_EQ(GetTotalPPLeaderboardRequest().leaderboardKey, app_ + "_pp10");
  EXPECT_EQ(PostTotalPPRequest(3).leaderboardKey, app_ + "_pp10");
  // An empty player id stands for the own device, so the key ends in "dev1"; another id is taken
  // as it is.
  EXPECT_EQ(GetPlayerPPLeaderboardRequest("").leaderboardKey, app_ + "_pp10_dev1");
  EXPECT_EQ(GetPlayerPPLeaderboardRequest("other").leaderboardKey, app_ + "_pp10_other");
  EXPECT_EQ(PostPlayerPPRequest("s", 1, 2, 0, 1).leaderboardKey, app_ + "_pp10_dev1");
  // From here on, the calls that gave "_pp10_dev1" above give "_pp11_dev1": the table name and the
  // limit are read each time a request is built.
  ConfigOverride<std::string> table(GameConfig::PP_RANKING_TABLE_KEY, "pp11");
  ConfigOverride<int> top(GameConfig::TOP_PP_EACH_PLAYER, 30);
  EXPECT_EQ(GetPlayerPPLeaderboardRequest("").leaderboardKey, app_ + "_pp11_dev1");
  EXPECT_EQ(GetPlayerPPLeaderboardRequest("").top, 30);
  EXPECT_EQ(PostPlayerPPRequest("s", 1, 2, 0, 1).maxRank, 30) << "a remote change reaches the next post";
}

TEST_F(LeaderboardRecordsTest, APlayPostsItsSongDescriptorWithInvariantSpeed) {
  // Under this culture 1.5 would be formatted as "1,5". The key of the second case must still end
  // in "1.5", whatever culture the player has.
  engine::NumberFormatInfo comma;
  comma.decimalSeparator = ",";
  comma.groupSeparator = ".";
  comma.negativeSign = "-";
  engine::CultureInfo::SetCurrent(engine::CultureInfo("xx-COMMA", comma));
  const struct {
    const char* song;
    int difficulty;
    int maxPP;
    float speed;
    const char* deviceId;
    const char* userKey;
  } cases[] = {
      {"a_b_c", 1, 150, 1, "a+b+c", "a+b+c_1_150_1"},
      {"my_song", 2, 240, 1.5f, "my+song", "my+song_2_240_1.5"},
      {"x+y", 3, 90, 2, "x+y", "x+y_3_90_2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.song);
    // The arguments put the maximum before the difficulty, while the key holds song, difficulty,
    // maximum and speed: "my_song" with 240, 2 and 1.5 gives "my+song_2_240_1.5".
    const PostPlayerPPRequest request(c.song, 77, c.maxPP, c.difficulty, c.speed);
    // For a play this field holds the song, not the device. Its underscores become plus signs,
    // since the underscore separates the parts of the key.
    EXPECT_EQ(request.deviceId, c.deviceId);
    EXPECT_EQ(request.userKey, c.userKey);
    EXPECT_EQ(request.value, 77);
  }
  EXPECT_EQ(KeysOf(PostPlayerPPRequest("s", 1, 2, 0, 1)),
            (std::vector<std::string>{"deviceId", "gamePackageId", "os", "userKey", "leaderboardKey", "value",
                                      "maxRank"}));
}

TEST_F(LeaderboardRecordsTest, PlayerPostsCarryThePlayerDescriptorAndTheirKindsFields) {
  const PostSongScoreRequest song("s", GameMode::FreePlay, 950.5f);
  EXPECT_EQ(song.userKey, "dev1_Mira_av7");
  EXPECT_EQ(KeysOf(song), (std::vector<std::string>{"deviceId", "gamePackageId", "os", "userKey",
                                                    "leaderboardKey", "value", "gameMode"}));
  const nlohmann::json body = nlohmann::json::parse(CommonUtil::ToPrettyJson(song));
  EXPECT_EQ(body["gameMode"], 0) << "the mode goes as its number";
  EXPECT_FLOAT_EQ(body["value"].get<float>(), 950.5f);
  EXPECT_EQ(PostTotalPPRequest(12).userKey, "dev1_Mira_av7");
  EXPECT_EQ(PostTotalPPRequest(12).maxRank, 1000);

  const GetGameModeLeaderboardRequest get(GameMode::StoryMode);
  const HttpPairs query = get.ToQuery();
  // An ASSERT, because query[3] below would read past the end of a shorter list.
  ASSERT_EQ(query.size(), 4u);
  EXPECT_EQ(query[0].first, "os");
  EXPECT_EQ(query[3], (std::pair<std::string, std::string>{"gameModeName", "StoryMode"}));

  // The name is the one stored when the post is made, not the first one of the run.
  const PostGameModeScoreRequest first(GameMode::StoryMode, 10);
  Selections().SetPlayerName("Orin");
  Selections().SetPlayerAvatarId("av9");
  // The first request was built before the change and must keep "Mira", so a request holds its own
  // player from construction on.
  const PostGameModeScoreRequest second(GameMode::StoryMode, 20);
  EXPECT_EQ(first.player.name, "Mira");
  EXPECT_EQ(second.player.name, "Orin");
  EXPECT_EQ(second.player.avatarId, "av9");
  EXPECT_EQ(KeysOf(second), (std::vector<std::string>{"gameModeName", "gameMode", "player", "score"}));
}

// Only the first two underscores split a descriptor and the rest stays in the avatar; missing
// parts read as empty.
TEST_F(LeaderboardRecordsTest, PlayerDescriptorsReadBackAsIdNameAndAvatar) {
  const struct {
    const char* descriptor;
    const char* id;
    const char* name;
    const char* avatar;
  } cases[] = {
      {"dev9_Orin_av2", "dev9", "Orin", "av2"},
      {"dev9_Or_in_av_2", "dev9", "Or", "in_av_2"},  // a "_" in the name splits it
      {"dev9__", "dev9", "", ""},
      {"dev9_Orin", "dev9", "Orin", ""},
      {"dev9", "dev9", "", ""},
      {"", "", "", ""},
      {"dev1_Old_av0", "dev1", "Mira", "av7"},  // the own entry shows what is stored now
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.descriptor);
    SongLeaderboardPlayer song;
    song.playerId = c.descriptor;
    LeaderboardPlayerPP total;
    total.playerId = c.descriptor;
    // The casts give the braced list one element type; pointers to two different classes would not
    // compile here.
    for (const GamePlayer* entry :
         {static_cast<const GamePlayer*>(&song), static_cast<const GamePlayer*>(&total)}) {
      EXPECT_EQ(entry->PlayerId(), c.id);
      EXPECT_EQ(entry->Name(), c.name);
      EXPECT_EQ(entry->AvatarId(), c.avatar);
    }
  }
  // This entry has separate fields for id, name and avatar, so nothing is split. Its id equals the
  // device id, and therefore the stored name and avatar win over "Old" and "av0".
  LeaderboardPlayer mode;
  mode.playerId = "dev1";
  mode.name = "Old";
  mode.avatarId = "av0";
  EXPECT_TRUE(mode.IsMainPlayer());
  EXPECT_EQ(mode.Name(), "Mira");
  EXPECT_EQ(mode.AvatarId(), "av7");
}

// Reading undoes the writing: plus signs turn back into underscores, and a speed with a decimal
// comma reads as "1.5". A missing or unreadable number counts as 0 and a missing speed as "1". In
// "s_x_9z" the 9 is not kept, since the part as a whole is no number.
TEST_F(LeaderboardRecordsTest, SongDescriptorsReadBackAsSongDifficultyMaxAndSpeed) {
  const struct {
    const char* descriptor;
    const char* song;
    int difficulty;
    int maxScore;
    const char* speed;
  } cases[] = {
      {"a+b+c_1_150_1", "a_b_c", 1, 150, "1"},
      {"s_2_240_1,5", "s", 2, 240, "1.5"},
      {"s_2_240_1.5", "s", 2, 240, "1.5"},
      {"s", "s", 0, 0, "1"},
      {"s_x_9z", "s", 0, 0, "1"},
      {"s__", "s", 0, 0, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.descriptor);
    LeaderboardSongPP entry;
    entry.playerId = c.descriptor;
    EXPECT_EQ(entry.PlayerId(), c.song);
    EXPECT_EQ(entry.GameDifficult(), c.difficulty);
    EXPECT_EQ(entry.MaxScore(), c.maxScore);
    EXPECT_EQ(entry.Speed(), c.speed);
    EXPECT_FALSE(entry.IsMainPlayer());
  }
}

// One value of the wrong type refuses the whole answer: an index of "x" in a single entry is
// enough.
TEST_F(LeaderboardRecordsTest, BoardsAreReadWholeOrRefused) {
  const auto total = engine::FromJson<GetTotalPPLeaderboardResponse>(
      R"({"board":[{"playerId":"d_A_x","index":1,"score":900}],"playerPosition":[{"playerId":"dev1_M_","index":7,"score":5}]})");
  ASSERT_TRUE(total.Ok()) << total.ErrorMessage();
  EXPECT_EQ(total.Value().TopPlayers()[0].Name(), "A");
  EXPECT_EQ(total.Value().PlayerPosition()[0].index, 7);
  // "dev1_M_" is the own player by its id part alone; the name "M" differs from the stored one.
  EXPECT_TRUE(total.Value().PlayerPosition()[0].IsMainPlayer());
  for (const char* body : {"", "{", R"({"board":7})", R"({"board":[{"index":"x"}]})", "[[[[[[[[[["})
    EXPECT_FALSE(engine::FromJson<PostPlayerPPResponse>(body).Ok()) << body;
}

}  // namespace
}  // namespace tapline::testing
