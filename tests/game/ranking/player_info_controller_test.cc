// The profile's play counts, its once-per-install rebuild from PP data and the run's statistics posts, with
// the server side recorded at the floor's seam; custom avatar names.
#include "game/ranking/player_info_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/core/game_config.h"
#include "game/ranking/player_pp_system.h"
#include "game/storage/player_data_store.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using testing::ConfigOverride;

// Checks the controller's play counts, statistics rebuild, row posts and avatar names with its
// static services replaced by local functions. A posted row is recorded in posted_ and answered
// within the call, as accept_ says, so a test can read the marks right after a visit without
// stepping the world. A run is the life of one controller: NewRun replaces the controller, while
// the tables and marks on disk or in the store stay. Tests that look only at the posts first mark
// the rebuild as done, since it would replace the play counts they set up.
struct PostedRow {
  PlayerInfoRowType type;
  int score;
  std::string song;
  bool operator==(const PostedRow&) const = default;
};

class PlayerInfoControllerTest : public engine::testing::WorldTest {
 protected:
  PlayerInfoControllerTest() {
    engine::DataFolder::SetRoot(folder_.Path());
    device_->uniqueId = "device-own";
    engine::Services::SetDevice(device_);
    // All the services are emptied before two are set, so nothing connected earlier is left; a
    // test that needs another one sets it itself.
    auto& services = PlayerInfoController::services;
    services = {};
    services.isBuiltInSong = [](std::string_view id) { return !id.starts_with("mod-"); };
    // Calls one of the two callbacks before returning, which makes the whole visit synchronous.
    // The lambda holds this fixture's pointer, so the destructor has to put the saved services
    // back before the fixture goes.
    services.postRow = [this](const PlayerInfoRowData& row, auto onSuccess, auto onFailed) {
      posted_.push_back({row.type, row.score, row.subData});
      (accept_ ? onSuccess : onFailed)();
    };
  }
  ~PlayerInfoControllerTest() override {
    PlayerInfoController::services = saved_;
    engine::Services::Reset();
    engine::DataFolder::SetRoot({});
  }
  // A new run: the controller of the last one is gone.
  PlayerInfoController* NewRun() {
    // The old controller must be gone at once, or Instance() could hand it out again together with
    // its used-up visit.
    if (PlayerInfoController* old = engine::FindObjectOfType<PlayerInfoController>())
      engine::DestroyImmediate(old->GetGameObject());
    return PlayerInfoController::Instance();
  }
  static void Play(std::initializer_list<const char*> songs) {
    for (const char* song : songs) PlayerInfoController::CountTimePlaySong(song);
  }
  static void SongPP(const std::vector<PlayerPPData>& entries) {
    PlayerPPSystem::SaveAllSongPP(ListPlayerPPData{entries});
  }
  using Entry = std::pair<std::string, int>;
  // Keeps the order of the list, so comparing entries also checks their order.
  static std::vector<Entry> Entries(const ListPlayerPPData& list) {
    std::vector<Entry> entries;
    for (const PlayerPPData& entry : list.listPlayerPP) entries.emplace_back(entry.songId, entry.pp);
    return entries;
  }
  // Hands over the recorded rows and leaves the record empty, so each check sees only what was
  // posted since the one before.
  std::vector<PostedRow> Taken() { return std::exchange(posted_, {}); }

  engine::testing::TempFolder folder_;
  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
  PlayerInfoServices saved_ = PlayerInfoController::services;
  std::vector<PostedRow> posted_;
  // Whether the service accepts the rows posted from now on.
  bool accept_ = true;
};

TEST_F(PlayerInfoControllerTest, PlaysCountPerSongInFirstPlayedOrderAndTheFirstOfEqualCountsIsTheFavourite) {
  EXPECT_FALSE(PlayerInfoController::GetSongPlayMost()) << "an empty table has no favourite";
  // Both songs reach two plays and the tie goes to glass-tide, which was played first. One more
  // play puts ember-run ahead with 3 against 2.
  Play({"glass-tide", "ember-run", "glass-tide", "ember-run"});
  EXPECT_EQ(Entries(PlayerInfoController::GetNumTimePlaySongData()),
            (std::vector<Entry>{{"glass-tide", 2}, {"ember-run", 2}}));
  EXPECT_EQ(PlayerInfoController::GetSongPlayMost()->songId, "glass-tide");
  Play({"ember-run"});
  EXPECT_EQ(PlayerInfoController::GetSongPlayMost()->songId, "ember-run");
  // The play table uses the same entry type as the PP lists, so pp holds the number of plays here.
  EXPECT_EQ(PlayerInfoController::GetSongPlayMost()->pp, 3);
}

TEST_F(PlayerInfoControllerTest, AnUnreadableTableReadsEmptyAndIsKeptAsideBeforeTheNextCount) {
  const std::filesystem::path file =
      folder_.Path() / (PlayerInfoController::NumTimePlaySongTableKey() + ".dat");
  ASSERT_TRUE(engine::Files::WriteAllText(file, "not a table", file.parent_path()));
  // Reading alone reports an empty table. The file is set aside by the next count, which would
  // otherwise write over its only copy.
  EXPECT_TRUE(PlayerInfoController::GetNumTimePlaySongData().listPlayerPP.empty());
  Play({"glass-tide"});
  EXPECT_EQ(Entries(PlayerInfoController::GetNumTimePlaySongData()), (std::vector<Entry>{{"glass-tide", 1}}));
  std::filesystem::path aside = file;
  // Appends to the file name, giving a name that ends in ".dat.unreadable"; the / operator would
  // add a folder level instead.
  aside += ".unreadable";
  EXPECT_EQ(engine::Files::ReadAllText(aside).ValueOr(""), "not a table");
}

TEST_F(PlayerInfoControllerTest, EachRowIsPostedOnlyWhenItDiffersFromWhatWasLastAccepted) {
  // The derivation has run on this install; only the posts are looked at here.
  PlayerDataStore::SetStatisticsFromPPInfo(1);
  // The three marks are the values last accepted by the service, set before the visit; posts lists
  // the rows the visit must then send, in order.
  struct Row {
    const char* what;
    int totalMark;
    int bestMark;
    const char* favouriteMark;
    std::vector<PlayerPPData> songPP;
    std::vector<PostedRow> posts;
  };
  // The first row's total is 120 + 80 = 200. The total and the best song are sent only when above
  // their marks, so 200 against 500 and 120 against 300 stay unsent, while the favourite is
  // compared by name. A song unknown to the service still counts towards the total, as the 150 of
  // mod-echo shows, but is not posted as the best song.
  const std::vector<Row> rows = {
      {"all three changed",
       0,
       0,
       "",
       {{"glass-tide", 120}, {"ember-run", 80}},
       {{PlayerInfoRowType::TotalPP, 200, ""},
        {PlayerInfoRowType::MaxPPOfSong, 120, "glass-tide"},
        {PlayerInfoRowType::FavoriteSong, 2, "ember-run"}}},
      {"values at their marks", 200, 120, "ember-run", {{"glass-tide", 120}, {"ember-run", 80}}, {}},
      {"values below their marks", 500, 300, "ember-run", {{"glass-tide", 120}, {"ember-run", 80}}, {}},
      {"a best song the service does not know",
       0,
       0,
       "ember-run",
       {{"mod-echo", 150}},
       {{PlayerInfoRowType::TotalPP, 150, ""}}},
      {"no PP at all", 0, 0, "ember-run", {}, {}},
  };
  // Played once for all rows: ember-run leads with two plays throughout, so the favourite is due
  // only in the row whose mark is empty.
  Play({"ember-run", "glass-tide", "ember-run"});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    PlayerDataStore::SetTotalPPAllTimeCloud(row.totalMark);
    PlayerDataStore::SetMaxPPOfSongCloud(row.bestMark);
    PlayerDataStore::SetFavoriteSongsCloud(row.favouriteMark);
    SongPP(row.songPP);
    // Each row needs a new run, because a controller that has made its visit sends nothing more.
    NewRun()->CheckAndUpdatePlayerInfoCloud();
    EXPECT_EQ(Taken(), row.posts);
    // An accepted row moves its mark to the posted value, which is what stops it from being sent
    // again.
    for (const PostedRow& post : row.posts) {
      if (post.type == PlayerInfoRowType::TotalPP) {
        EXPECT_EQ(PlayerDataStore::GetTotalPPAllTimeCloud(), post.score);
      }
      if (post.type == PlayerInfoRowType::MaxPPOfSong) {
        EXPECT_EQ(PlayerDataStore::GetMaxPPOfSongCloud(), post.score);
      }
      if (post.type == PlayerInfoRowType::FavoriteSong) {
        EXPECT_EQ(PlayerDataStore::GetFavoriteSongsCloud(), post.song);
      }
    }
  }
}

TEST_F(PlayerInfoControllerTest, ASecondVisitSendsNothingAndAFailedPostGoesAgainInTheNextRun) {
  PlayerDataStore::SetStatisticsFromPPInfo(1);
  SongPP({{"glass-tide", 120}});
  accept_ = false;
  PlayerInfoController* run = NewRun();
  run->CheckAndUpdatePlayerInfoCloud();
  EXPECT_EQ(Taken().size(), 2u) << "total and best; no plays, no favourite";
  EXPECT_EQ(PlayerDataStore::GetTotalPPAllTimeCloud(), 0) << "a failure keeps the mark";
  accept_ = true;
  // The higher PP would be worth posting, so the silence of the second visit comes from the run
  // having had its visit and not from unchanged values.
  SongPP({{"glass-tide", 300}});
  run->CheckAndUpdatePlayerInfoCloud();
  EXPECT_TRUE(Taken().empty()) << "a second visit in the run";
  // The failed posts left the marks at 0, so the new run sends the current 300 and not the 120
  // that failed.
  NewRun()->CheckAndUpdatePlayerInfoCloud();
  EXPECT_EQ(Taken(), (std::vector<PostedRow>{{PlayerInfoRowType::TotalPP, 300, ""},
                                             {PlayerInfoRowType::MaxPPOfSong, 300, "glass-tide"}}));
}

TEST_F(PlayerInfoControllerTest, AFavouriteGoingFromAToBAndBackIsPostedEachTime) {
  PlayerDataStore::SetStatisticsFromPPInfo(1);
  std::vector<std::string> favourites;
  // The leader changes at each visit: glass-tide with 1, ember-run with 2 against 1, then
  // glass-tide with 3 against 2. No PP is saved, so the favourite is the only row that can be
  // posted.
  for (const auto& plays :
       {std::vector<const char*>{"glass-tide"}, {"ember-run", "ember-run"}, {"glass-tide", "glass-tide"}}) {
    for (const char* song : plays) PlayerInfoController::CountTimePlaySong(song);
    NewRun()->CheckAndUpdatePlayerInfoCloud();
    for (const PostedRow& post : Taken()) favourites.push_back(post.song);
  }
  EXPECT_EQ(favourites, (std::vector<std::string>{"glass-tide", "ember-run", "glass-tide"}));
}

TEST_F(PlayerInfoControllerTest, WithTheCloudOffNothingIsDerivedPostedOrMarked) {
  ConfigOverride<int> off(GameConfig::PLAYER_INFO_CLOUD_ENABLE, 0);
  // Gives the rebuild a local list and the posts a total to send, so that nothing happening is due
  // to the setting and not to missing data.
  PlayerPPSystem().TryUpdateTopPP("glass-tide", 90);
  SongPP({{"glass-tide", 90}});
  PlayerInfoController* run = NewRun();
  run->CheckAndUpdatePlayerInfoCloud();
  EXPECT_TRUE(Taken().empty());
  // The visit is not used up either: the run's flag stays unset.
  EXPECT_FALSE(run->IsUpdatePlayerInfoToCloud);
  EXPECT_FALSE(PlayerDataStore::IsStatisticsFromPPInfo());
}

TEST_F(PlayerInfoControllerTest, TheFirstDerivationRebuildsFromTheLocalTopListReplacingThePlayCounts) {
  // These counts must disappear: old-song is not in the top list, and the two plays of ember-run
  // become one.
  Play({"ember-run", "ember-run", "old-song"});
  PlayerPPSystem system;
  for (const auto& [song, pp] : {std::pair{"glass-tide", 140}, {"ember-run", 90}, {"lumen-drift", 60}})
    system.TryUpdateTopPP(song, pp);
  bool asked = false;
  // Only notes that the server board was asked for and answers nothing.
  PlayerInfoController::services.getSongPPBoard = [&](auto&&...) { asked = true; };
  NewRun()->CheckAndUpdatePlayerStatisticsDataFromSongPPLeadeboard();
  EXPECT_FALSE(asked) << "a local list asks no server";
  EXPECT_TRUE(PlayerDataStore::IsStatisticsFromPPInfo());
  const std::vector<Entry> top = Entries(PlayerPPSystem::LoadTopPPList());
  EXPECT_EQ(top.size(), 3u);
  EXPECT_EQ(Entries(PlayerPPSystem::LoadAllSongPP()), top);
  std::vector<Entry> ones;
  // The top list says which songs were played but not how often, so each of them starts again with
  // a count of 1.
  for (const Entry& entry : top) ones.emplace_back(entry.first, 1);
  EXPECT_EQ(Entries(PlayerInfoController::GetNumTimePlaySongData()), ones);

  // A fourth song enters the top list; a second rebuild would raise the entry count to four.
  system.TryUpdateTopPP("night-bloom", 500);
  NewRun()->CheckAndUpdatePlayerStatisticsDataFromSongPPLeadeboard();
  EXPECT_EQ(Entries(PlayerPPSystem::LoadAllSongPP()).size(), 3u) << "once per installation";
}

TEST_F(PlayerInfoControllerTest, WithoutLocalPPTheServerBoardIsTakenTruncatedAndCachedAndTheIndicatorHidden) {
  struct Row {
    const char* what;
    bool answers;
    std::vector<std::pair<std::string, float>> board;
    std::vector<Entry> rebuilt;
  };
  // Scores lose their fraction and are not rounded, so 140.9 becomes 140. The id a_b is there for
  // the underscore, which the descriptor cannot carry as it is.
  const std::vector<Row> rows = {
      {"a board", true, {{"glass-tide", 140.9f}, {"a_b", 7.2f}}, {{"glass-tide", 140}, {"a_b", 7}}},
      {"an empty board", true, {}, {}},
      {"a failed request", false, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Clears the done flag, the cached answer, the PP table and the play counts, so that each row
    // starts like a fresh installation and nothing from the row before can pass for its result.
    PlayerDataStore::SetStatisticsFromPPInfo(0);
    PlayerDataStore::SetSongPPCache("device-own", "");
    SongPP({});
    PlayerInfoController::SetListTimePlaySongData({});
    std::string askedFor;
    int hidden = 0;
    PlayerInfoController::services.hideSmallLoading = [&] { ++hidden; };
    PlayerInfoController::services.getSongPPBoard = [&](const std::string& id, auto onSuccess,
                                                        auto onFailed) {
      askedFor = id;
      // Set first, so a crash in between cannot bring the request back.
      EXPECT_TRUE(PlayerDataStore::IsStatisticsFromPPInfo());
      std::vector<LeaderboardSongPP> board;
      for (const auto& [song, score] : row.board) {
        LeaderboardSongPP entry;
        // The board's descriptor writes a song id's "_" as "+".
        std::string descriptor = song;
        // The underscore separates the descriptor's fields, so a_b travels as "a+b_0_100_1" and
        // has to come back as a_b in the rebuilt list.
        std::replace(descriptor.begin(), descriptor.end(), '_', '+');
        entry.playerId = descriptor + "_0_100_1";
        entry.score = score;
        board.push_back(entry);
      }
      if (row.answers)
        onSuccess(board, R"({"board":"as answered"})");
      else
        onFailed();
    };
    NewRun()->CheckAndUpdatePlayerStatisticsDataFromSongPPLeadeboard();
    EXPECT_EQ(askedFor, "device-own");
    // The indicator is hidden exactly once whether the request brings a board, an empty one or a
    // failure; otherwise it would stay on screen.
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(Entries(PlayerPPSystem::LoadAllSongPP()), row.rebuilt);
    // The answer is cached as received, but only when it holds entries: an empty board leaves the
    // cache as empty as a failure does.
    EXPECT_EQ(PlayerDataStore::GetSongPPCache("device-own"),
              row.rebuilt.empty() ? "" : R"({"board":"as answered"})");
    EXPECT_EQ(PlayerInfoController::GetNumTimePlaySongData().listPlayerPP.size(), row.rebuilt.size());
  }
}

TEST_F(PlayerInfoControllerTest, ACustomAvatarIsKeptUnderItsIdAndAnIdLeavingTheFolderIsRefused) {
  PlayerInfoController::services.avatarImageBaseUrl = [] { return std::string("https://assets.example"); };
  EXPECT_EQ(PlayerInfoController::MakeCustomAvatarPath("custom1"),
            (folder_.Path() / "custom_avatars" / "custom1.jpeg").string());
  EXPECT_EQ(PlayerInfoController::CustomAvatarUrl("custom1"), "https://assets.example/avatars/custom1.jpeg");
  // The space, the slash and the question mark become %20, %2F and %3F, so an id can neither add a
  // path level nor start a query.
  EXPECT_EQ(PlayerInfoController::CustomAvatarUrl("custom a/b?c"),
            "https://assets.example/avatars/custom%20a%2Fb%3Fc.jpeg")
      << "one escaped segment";
  // Any separator is refused, not only one that climbs out: custom/a would stay below the folder
  // and still gets no path. An empty id gets none either.
  for (const char* id : {"custom/../../prefs", "custom\\x", "custom/a", "/custom1", ""}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(PlayerInfoController::MakeCustomAvatarPath(id));
  }
  bool downloaded = false;
  PlayerInfoController::services.downloadImage = [&](auto&&...) -> engine::Routine {
    downloaded = true;
    co_return;
  };
  bool failed = false;
  PlayerInfoController::Instance()->GetAvatarIcon(
      "custom/../../prefs", [](engine::Sprite*) { FAIL(); }, [&] { failed = true; });
  // The refusal arrives within the call, without a step, and before any download is started.
  EXPECT_TRUE(failed);
  EXPECT_FALSE(downloaded);
}

}  // namespace
}  // namespace tapline
