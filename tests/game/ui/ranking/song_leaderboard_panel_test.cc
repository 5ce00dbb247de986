// The song leaderboard panel against the reference server: what it posts before loading and marks, the
// board it shows with the player's own row, the pinned row and the jump, the warning, late answers.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/data_folder.h"
#include "engine/ui/canvas.h"
#include "game/catalogue/song.h"
#include "game/net/leaderboards/leaderboard_client.h"
#include "game/ranking/profile/player_name_popup.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/song_leaderboard_content.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/ui/popups/dialogs/something_went_wrong.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/ranking/leaderboard_item_controller.h"
#include "game/ui/ranking/song_leaderboard_controller.h"
#include "tests/game/net/reference_server_fixture.h"

namespace tapline {
namespace {

constexpr const char* kSong = "week1_dawn";
constexpr const char* kOtherSong = "week1_drift";

// Each test gets a freshly composed panel, played by "Mira" on device "device-ref". Other players
// exist only as scores that Seed posts to the server.
class SongLeaderboardPanelTest : public testing::ReferenceServerClients {
 protected:
  // The data root moves before the content is registered and the name stored, so both already work
  // in the fixture's own folder.
  SongLeaderboardPanelTest() {
    engine::DataFolder::SetRoot(folder_.Path() / "data");
    RegisterGameContent();
    Players().SetPlayerName("Mira");
  }
  ~SongLeaderboardPanelTest() override {
    // The world goes while the data root still points at the fixture's folder, so components torn
    // down with it don't meet the reset root.
    world_.reset();
    engine::DataFolder::SetRoot({});
  }
  void SetUp() override {
    ReferenceServerClients::SetUp();
    canvas_ = MakeScreenCanvas("Screen", 0);
    panel_ = ComposeSongLeaderboardPanel(canvas_->GetTransform());
  }
  static IPlayerSelectionStorage& Players() { return StorageRegistry::Instance().PlayerSelections(); }

  // A score of another device and name on a song's free-play board, posted as that player's game would.
  void Seed(const std::string& device, const std::string& name, int score, const std::string& song = kSong) {
    // The post goes out under whichever device id and player name are current, so both are swapped
    // for the post and put back afterwards; the panel's own row depends on that.
    device_->uniqueId = device;
    Players().SetPlayerName(name);
    LeaderboardClient client(engine::Ref<engine::Component>(host_), settings_);
    bool done = false;
    // A refusal ends the wait just as a success does. A score that was not kept shows up later, as
    // a wrong row count.
    client.PostSongScore(
        PostSongScoreRequest(song, GameMode::FreePlay, static_cast<float>(score)),
        [&](const PostSongScoreResponse&) { done = true; }, [&] { done = true; });
    EXPECT_TRUE(WaitFor([&] { return done; })) << device;
    device_->uniqueId = "device-ref";
    Players().SetPlayerName("Mira");
  }
  void Open(const std::string& songId) {
    Song song;
    song.id = songId;
    song.songName = "Song " + songId;
    panel_->Show(song);
  }
  // Opens the panel and waits until its board has `rows` rows.
  bool OpenAndWait(const std::string& songId, size_t rows) {
    // The row count alone could be met by a board already on show, so this suits openings that
    // change the count. OpenAndWaitForLoad goes by the number of requests instead.
    Open(songId);
    return WaitFor([&] { return panel_->players.size() == rows && !Loading(); });
  }
  bool Loading() const {
    // No overlay object yet counts as not loading.
    const SceneLoading* loading = SceneLoading::Existing();
    return loading && loading->IsShowing();
  }
  std::vector<server::SeenRequest> SongRequests(const std::string& method) {
    std::vector<server::SeenRequest> found;
    // Posting a score and loading a board use the same path, so only the method tells them apart.
    for (server::SeenRequest& seen : SeenAt("/songLeaderboard/leaderboard"))
      if (seen.method == method) found.push_back(seen);
    return found;
  }
  std::vector<server::SeenRequest> SongPosts() { return SongRequests("POST"); }
  size_t Loads() { return SongRequests("GET").size(); }
  // Opens the panel and waits until its board has come and the overlay has gone; a nameless player closes
  // the name popup unnamed first, and nothing loads before that.
  void OpenAndWaitForLoad(const std::string& songId) {
    const size_t before = Loads();
    Open(songId);
    if (!Players().HasPlayerName()) {
      // These steps give a load that didn't wait for the name the time to show up in the count.
      Step(30);
      EXPECT_EQ(Loads(), before) << "asked for a name first";
      // A failed ASSERT leaves only this helper; the calling test goes on.
      ASSERT_TRUE(panel_->playerNamePopup->GetGameObject()->ActiveInHierarchy());
      panel_->playerNamePopup->GetGameObject()->SetActive(false);
    }
    EXPECT_TRUE(WaitFor([&] { return Loads() > before && !Loading(); }));
    Step(2);
  }
  int PostedMark(const std::string& songId) const {
    // The mark is the last score the server took, kept per mode and song. 0 stands for no mark.
    return engine::PlayerPrefs::GetInt("post_high_score_FreePlay_" + songId, 0);
  }
  LeaderboardItemController* RowAt(int index) const {
    // The index is a place in the board's data, not on the screen, and the cast relies on every
    // cell of this scroller being a leaderboard row.
    return static_cast<LeaderboardItemController*>(panel_->scroller->CellAtDataIndex(index));
  }
  bool PinShown() const { return panel_->myPlayerItem->GetGameObject()->ActiveSelf(); }

  // As a member it is in force before the constructor's body registers the content.
  testing::ConfigOverride<int> songs_{GameConfig::IS_ENABLE_SONG_LEADERBOARD, 1};
  engine::Canvas* canvas_ = nullptr;
  SongLeaderboardController* panel_ = nullptr;
};

TEST_F(SongLeaderboardPanelTest, TheStoredHighScoreIsPostedOnceBeforeTheBoardLoadsAndMarkedWhenTaken) {
  struct Case {
    const char* what;
    const char* name;  // the stored player name; "Anonymous" is none
    int highScore;
    int mark;
    bool posted;
    int markAfter;
  };
  // A post needs a name and a high score above the mark. 950 over 900 is posted and moves the mark
  // to 950, while 900 over 900 is not. The last row repeats 950 over 900 without a name, so only
  // the name can hold the post back.
  const Case cases[] = {
      {"no high score", "Mira", 0, 0, false, 0},
      {"already posted", "Mira", 900, 900, false, 900},
      {"higher than the mark", "Mira", 950, 900, true, 950},
      {"never posted", "Mira", 700, 0, true, 700},
      {"no name", "Anonymous", 950, 900, false, 900},
  };
  int songIndex = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case on a song of its own, so the server's board of one does not carry into the next.
    const std::string song = songIndex++ % 2 == 0 ? kSong : kOtherSong;
    Players().SetPlayerName(c.name);
    PlayerDataStore::TrySetHighScore(GameMode::FreePlay, song, c.highScore);
    PlayerDataStore::SetPostedHighScore(GameMode::FreePlay, song, c.mark);
    // The server's record grows through the whole loop, so each case counts from where it began.
    const size_t before = SongPosts().size();
    OpenAndWaitForLoad(song);
    EXPECT_EQ(SongPosts().size() - before, c.posted ? 1u : 0u);
    EXPECT_EQ(PostedMark(song), c.markAfter);
    if (c.posted) {
      EXPECT_NE(SongPosts().back().body.find(std::to_string(c.highScore)), std::string::npos);
    }
    // Wipes the preferences, the marks among them, so no case starts from what the one before it
    // stored.
    engine::PlayerPrefs::DeleteAll();
  }
}

TEST_F(SongLeaderboardPanelTest, AFailedPostStillLoadsTheBoardAndTheNextOpeningPostsAgain) {
  Seed("device-orla", "Orla", 500);
  PlayerDataStore::TrySetHighScore(GameMode::FreePlay, kSong, 800);
  // The refusal comes after the server kept the score: the panel sees only the failure.
  server::RouteBehaviour refusing;
  refusing.status = 400;
  server_.SetRouteBehaviour("/songLeaderboard/leaderboard", refusing);
  Open(kSong);
  ASSERT_TRUE(WaitFor([&] { return Loading(); })) << "the load starts after the failed post";
  // The board loads from the path that was refusing the post, so the refusal is lifted once
  // loading begins; left in place, it would refuse the load too.
  server_.ClearRouteBehaviour("/songLeaderboard/leaderboard");
  // Two rows, Orla's and Mira's: the server kept the 800 although the panel was told otherwise.
  ASSERT_TRUE(WaitFor([&] { return panel_->players.size() == 2 && !Loading(); }));
  EXPECT_EQ(PostedMark(kSong), 0) << "nothing marked";
  // One post is Orla's from Seed, the other is the refused one.
  EXPECT_EQ(SongPosts().size(), 2u);

  OpenAndWaitForLoad(kSong);
  // With the mark still at 0, the stored 800 counts as unposted and goes out again.
  EXPECT_EQ(SongPosts().size(), 3u) << "posted again";
  EXPECT_EQ(PostedMark(kSong), 800);
  // The index counts from 0 and the order text from 1, so the top row is index 0 and shows "1".
  EXPECT_EQ(panel_->ownRowIndex, 0) << "the higher score heads the board";
  EXPECT_EQ(RowAt(0)->txtPlayerName->Text(), "Mira");
  EXPECT_EQ(RowAt(0)->txtOrder->Text(), "1");
  EXPECT_EQ(RowAt(0)->textPlayerScore->Text(), "800");
  EXPECT_EQ(RowAt(0)->background->GetColor(), LeaderboardItemController::kOwnRowColor);
  EXPECT_EQ(RowAt(1)->background->GetColor(), engine::Color(1, 1, 1, 1));
}

TEST_F(SongLeaderboardPanelTest, AStoryPanelPostsMarksAndLoadsUnderTheFreePlayBoard) {
  // The score below is stored under FreePlay, so a panel that looked under its own mode would find
  // nothing to post.
  panel_->gameMode = GameMode::StoryMode;
  PlayerDataStore::TrySetHighScore(GameMode::FreePlay, kSong, 1200);
  ASSERT_TRUE(OpenAndWait(kSong, 1));
  EXPECT_EQ(PostedMark(kSong), 1200);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string("post_high_score_StoryMode_") + kSong, 0), 0);
  ASSERT_EQ(SongPosts().size(), 1u);
  EXPECT_NE(SongPosts()[0].body.find(SongBoardKey(kSong, GameMode::FreePlay)), std::string::npos);
  EXPECT_TRUE(panel_->players[0].IsMainPlayer());
}

TEST_F(SongLeaderboardPanelTest, OnlyTheLatestOpeningsBoardIsShown) {
  // One row on the first board and two on the second, so the count alone tells which answer the
  // panel took.
  Seed("device-orla", "Orla", 500, kSong);
  Seed("device-bram", "Bram", 400, kOtherSong);
  Seed("device-cato", "Cato", 300, kOtherSong);
  server::RouteBehaviour slow;
  slow.delayMs = 1500;
  server_.SetRouteBehaviour("/songLeaderboard/leaderboard", slow);
  Open(kSong);
  ASSERT_TRUE(WaitFor([&] { return Loads() == 1; }));
  // The server reads the behaviour just after it records the request.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server_.ClearRouteBehaviour("/songLeaderboard/leaderboard");
  ASSERT_TRUE(OpenAndWait(kOtherSong, 2));
  // The slow answer for the first song comes and goes.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
  WaitFor([&] { return std::chrono::steady_clock::now() > until; });
  ASSERT_EQ(panel_->players.size(), 2u);
  EXPECT_EQ(panel_->players[0].Name(), "Bram");
  EXPECT_EQ(panel_->songId, kOtherSong);
}

TEST_F(SongLeaderboardPanelTest, AFailedLoadShowsTheWarningOverTheBoardItHad) {
  Seed("device-orla", "Orla", 500);
  // Fills the panel with one row first, so there is a board for the failed load to leave alone.
  ASSERT_TRUE(OpenAndWait(kSong, 1));
  server::RouteBehaviour failing;
  failing.status = 500;
  server_.SetRouteBehaviour("/songLeaderboard/leaderboard", failing);
  Open(kSong);
  ASSERT_TRUE(WaitFor([&] { return panel_->somethingWentWrong->GetGameObject()->ActiveSelf(); }));
  EXPECT_TRUE(WaitFor([&] { return !Loading(); })) << "the overlay ends";
  EXPECT_EQ(panel_->somethingWentWrong->txtContent->Text(), SongLeaderboardController::kLoadFailedText);
  EXPECT_EQ(panel_->players.size(), 1u) << "the board it showed stays";
}

TEST_F(SongLeaderboardPanelTest, TheOwnRowIsPinnedWhileOutOfViewAndTheJumpBringsItBack) {
  // The scores run from 2000 down to 1100 in steps of 50. Players 0 to 13 have 1350 or more, so
  // 1310 comes after 14 of them, at data index 14 of 20 rows.
  for (int i = 0; i < 19; ++i)
    Seed("device-" + std::to_string(i), "Player" + std::to_string(i), 2000 - 50 * i);
  PlayerDataStore::TrySetHighScore(GameMode::FreePlay, kSong, 1310);  // below 14 of them: place 15
  ASSERT_TRUE(OpenAndWait(kSong, 20));
  Step(2);
  ASSERT_EQ(panel_->ownRowIndex, 14);
  EXPECT_TRUE(PinShown());
  EXPECT_EQ(panel_->myPlayerItem->txtOrder->Text(), "15");
  EXPECT_EQ(panel_->myPlayerItem->txtPlayerName->Text(), "Mira");

  ASSERT_TRUE(engine::testing::Tap(*world_, panel_->myPlayerItem->GetGameObject()));
  // Leaves the jump time to come to rest before the position is read.
  Step(60);
  // The own row is at index 14, so the view starts at 14 - 2 = 12.
  EXPECT_EQ(panel_->scroller->StartDataIndex(), 12) << "two rows above the own one";
  EXPECT_FALSE(PinShown()) << "the own row is in view";

  // Back at the top, row 14 is out of view again and the pin has to return.
  panel_->scroller->SetScrollPosition(0);
  Step(3);
  EXPECT_TRUE(PinShown());
}

}  // namespace
}  // namespace tapline
