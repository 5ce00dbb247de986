// The total-PP ranking and a player's song-PP list, composed as the mode select makes them: the podium,
// the list with the player's neighbourhood, the gold pinned own row, the cached answers, and the taps that
// open a player's songs and leave for the free-play list.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/net/network_system.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/ui/canvas.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/scenes/ranking_screens_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/ui/ranking/player_pp_ranking_controller.h"
#include "game/ui/ranking/player_pp_ranking_item_ui.h"
#include "game/ui/ranking/song_pp_ranking_controller.h"
#include "game/ui/ranking/song_pp_ranking_item_ui.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/support/http_test_server.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

// A total-PP entry as the service sends it.
nlohmann::json Entry(const std::string& device, const std::string& name, int index, float score) {
  // Joins device and name into one id, so "b2" and "Two" become "b2_Two_". The screens identify a
  // player by the device part alone, which is why these tests use device ids without an
  // underscore.
  return {{"playerId", device + "_" + name + "_"}, {"index", index}, {"score", score}};
}

// A song's id as a song-PP descriptor carries it: its "_" as "+".
std::string SongPPEntryId(std::string songId) {
  // The underscore separates the descriptor's fields, so one left inside the song id would be
  // taken for a field boundary. "gone_song" travels as "gone+song" in "gone+song_1_100_1".
  std::replace(songId.begin(), songId.end(), '_', '+');
  return songId;
}

// Prepares a named player on a known device and opens the home scene. Tests then place an answer
// in the cache and build the screen from it, so no service is needed for the content.
class PPRankingScreensTest : public testing::SceneSwitchTest {
 protected:
  PPRankingScreensTest() {
    device_->uniqueId = "device-own";
    engine::Services::SetDevice(device_);
    // Saved preferences are cleared before the name is set, so that a test starts with only "Mira"
    // stored.
    engine::PlayerPrefs::DeleteAll();
    StorageRegistry::Instance().PlayerSelections().SetPlayerName("Mira");
  }
  // Home opens once a derived fixture's members are made: its clients take the deployment then in force.
  void SetUp() override {
    Open(SceneController::SCENE_HOME);
    Step(3);
  }
  // The screen made from its template over the screen, with `board` and `positions` as its cached answer.
  PlayerPPRankingController* MakeScreen(const nlohmann::json& board, const nlohmann::json& positions = {}) {
    // The default for `positions` is a null JSON value, in which case the answer carries no
    // "playerPosition" key at all, as opposed to an empty one.
    nlohmann::json answer = {{"board", board}};
    if (!positions.is_null()) answer["playerPosition"] = positions;
    // The cache has to be filled before the screen is created, because the screen takes its first
    // content from there.
    PlayerDataStore::SetTotalPPCache(answer.dump());
    engine::Canvas* canvas = MakeScreenCanvas("RankingCanvas", 10);
    engine::GameObject* screen =
        engine::Instantiate(engine::Templates::Load(kPlayerPPRankingScreenPath), canvas->GetTransform());
    // Gives the new screen a few frames to start and fill its rows; callers read its entries as
    // soon as this returns.
    Step(3);
    return screen->GetComponent<PlayerPPRankingController>();
  }
  // Returns the scroller's entries in list order, without the podium, as device ids.
  static std::vector<std::string> ListedIds(const PlayerPPRankingController& screen) {
    std::vector<std::string> ids;
    for (const LeaderboardPlayerPP& entry : screen.listEntries) ids.push_back(entry.PlayerId());
    return ids;
  }
  static std::string PodiumName(const engine::Ref<PlayerPPRankingItemUI>& row) {
    return row->playerNameTxt->Text();
  }

  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
};

TEST_F(PPRankingScreensTest, BoardsOfUpToThreeFillThePodiumAndMergeThePositionsOnlyFromThree) {
  // The neighbourhood repeats "b1", which is already on every non-empty board. It must not be
  // listed twice, so at most "p-ahead" and "device-own" are added.
  const nlohmann::json positions = {Entry("p-ahead", "Ahead", 40, 300), Entry("b1", "One", 1, 900),
                                    Entry("device-own", "Me", 41, 290)};
  struct Case {
    int boardSize;
    std::vector<std::string> listed;
    std::vector<std::string> podium;  // names shown on the three podium places ("" untouched)
  };
  // With three entries the podium is full and the list holds just the two new neighbours. With
  // five, "b4" and "b5" come first and the neighbours follow. With two, the podium has a gap and
  // the neighbours are left out altogether.
  const Case cases[] = {
      {0, {}, {"", "", ""}},
      {1, {}, {"One", "", ""}},
      {2, {}, {"One", "Two", ""}},
      {3, {"p-ahead", "device-own"}, {"One", "Two", "Three"}},
      {5, {"b4", "b5", "p-ahead", "device-own"}, {"One", "Two", "Three"}},
  };
  const char* names[] = {"One", "Two", "Three", "Four", "Five"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boardSize);
    nlohmann::json board = nlohmann::json::array();
    for (int i = 0; i < c.boardSize; ++i)
      board.push_back(Entry("b" + std::to_string(i + 1), names[i], i + 1, 1000.0f - 10 * i));
    PlayerPPRankingController* screen = MakeScreen(board, positions);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ListedIds(*screen), c.listed);
    // The scroller is checked as well as the entries, since it keeps its own cell count and has to
    // be reloaded when the list changes.
    EXPECT_EQ(screen->scroller->NumberOfCells(), static_cast<int>(c.listed.size()));
    EXPECT_EQ(PodiumName(screen->playerPPRankingItemTop1), c.podium[0]);
    EXPECT_EQ(PodiumName(screen->playerPPRankingItemTop2), c.podium[1]);
    EXPECT_EQ(PodiumName(screen->playerPPRankingItemTop3), c.podium[2]);
    EXPECT_FALSE(screen->hasOwnRow) << "the own entry is only a position, not on the board";
    EXPECT_FALSE(screen->myPlayerPPRankingItem->GetGameObject()->ActiveSelf());
    // Removes this case's screen and steps a frame so the destruction takes effect before the next
    // one is built.
    engine::Destroy(screen->GetGameObject());
    Step();
  }
}

TEST_F(PPRankingScreensTest, TheOwnBoardEntryFromPlaceFourIsPinnedGoldWhileItsRowIsOutOfView) {
  nlohmann::json board = nlohmann::json::array();
  // Entry 20 belongs to this device and carries a different name from the stored one, so the
  // pinned row shows which of the two is used.
  for (int i = 1; i <= 30; ++i)
    board.push_back(i == 20 ? Entry("device-own", "Server name", i, 2000.0f - i)
                            : Entry("b" + std::to_string(i), "P" + std::to_string(i), i, 2000.0f - i));
  PlayerPPRankingController* screen = MakeScreen(board);
  ASSERT_TRUE(screen->hasOwnRow);
  // The podium takes places 1 to 3, so list row 0 is place 4 and a place p sits at row p - 4: 20 -
  // 4 = 16.
  EXPECT_EQ(screen->ownRowIndex, 16) << "place 20 is list row 16";
  PlayerPPRankingItemUI* pinned = screen->myPlayerPPRankingItem.Get();
  EXPECT_TRUE(pinned->GetGameObject()->ActiveSelf());
  EXPECT_EQ(pinned->rankingIndexTxt->Text(), "20");
  EXPECT_EQ(pinned->playerNameTxt->Text(), "Mira") << "the own entry shows the stored name";
  EXPECT_EQ(pinned->containerImg->GetColor(), PlayerPPRankingItemUI::kOwnRowColor);
  EXPECT_EQ(
      static_cast<PlayerPPRankingItemUI*>(screen->scroller->CellAtDataIndex(0))->rankingIndexTxt->Text(),
      "4");

  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnMyRank"));
  // The jump scrolls over several frames, so the position is read only after it has had time to
  // settle.
  Step(60);
  // The jump leaves two rows above the own one: 16 - 2 = 14.
  EXPECT_EQ(screen->scroller->StartDataIndex(), 14);
  auto* ownRow = static_cast<PlayerPPRankingItemUI*>(screen->scroller->CellAtDataIndex(16));
  // A cell exists only for rows the scroller has active, so this also proves that the jump brought
  // row 16 in.
  ASSERT_NE(ownRow, nullptr);
  EXPECT_EQ(ownRow->containerImg->GetColor(), PlayerPPRankingItemUI::kOwnRowColor);
  EXPECT_TRUE(ownRow->highlightObj->ActiveSelf());
  // Rows reused for other players turn white again.
  screen->scroller->SetScrollPosition(0);
  // Lets the scroller hand its cells to the top rows. One of them may be the cell that was gold a
  // moment ago, so both the colour and the highlight have to be reset on reuse.
  Step(3);
  for (engine::ListCell* cell : screen->scroller->ActiveCells()) {
    auto* row = static_cast<PlayerPPRankingItemUI*>(cell);
    EXPECT_EQ(row->containerImg->GetColor(), engine::Color(1, 1, 1, 1)) << row->rankingIndexTxt->Text();
    EXPECT_FALSE(row->highlightObj->ActiveSelf());
  }
  // Row 16 is out of view again after the scroll to the top, so the pin must be back.
  EXPECT_TRUE(pinned->GetGameObject()->ActiveSelf());
}

TEST_F(PPRankingScreensTest, NoPinForTheTopThreeOrAnUnnamedPlayer) {
  nlohmann::json board = {Entry("b1", "One", 1, 900), Entry("device-own", "Me", 2, 800),
                          Entry("b3", "Three", 3, 700), Entry("b4", "Four", 4, 600)};
  PlayerPPRankingController* top = MakeScreen(board);
  EXPECT_FALSE(top->hasOwnRow);
  // Second place is on the podium, where the own entry is always in sight: it is marked gold there
  // and needs no pin.
  EXPECT_EQ(top->playerPPRankingItemTop2->containerImg->GetColor(), PlayerPPRankingItemUI::kOwnRowColor);
  engine::Destroy(top->GetGameObject());
  StorageRegistry::Instance().PlayerSelections().SetPlayerName("Anonymous");
  // Swaps the standing by index: the own entry moves to 5 and "Four" to 2. The podium is then no
  // longer the reason for a missing pin, which leaves the name.
  board[1]["index"] = 5;
  board[3]["index"] = 2;
  PlayerPPRankingController* unnamed = MakeScreen(board);
  EXPECT_FALSE(unnamed->hasOwnRow);
  EXPECT_FALSE(unnamed->myPlayerPPRankingItem->GetGameObject()->ActiveSelf());
}

TEST_F(PPRankingScreensTest, ATappedRowOpensThatPlayersCachedSongsOnceAndASongTapLeavesForFreePlay) {
  const LevelController* level = LevelController::ins.Get();
  ASSERT_NE(level, nullptr);
  // Needs at least two songs in the catalogue; `at` throws if there are fewer.
  const SongPtr song = level->listSong.at(1);
  // The descriptor fields are song id, difficulty, maximum score and speed, so the first entry
  // means difficulty 3, maximum 420 and speed 1.5. The second names a song that the catalogue does
  // not have.
  const nlohmann::json songs = {{"board",
                                 {{{"playerId", SongPPEntryId(song->id) + "_3_420_1.5"}, {"score", 400}},
                                  {{"playerId", "gone+song_1_100_1"}, {"score", 90}}}}};
  // Keyed by "b2", the device part, not by the full "b2_Two_" id. It must be stored before the
  // tap, because the song list opens from this cache.
  PlayerDataStore::SetSongPPCache("b2", songs.dump());
  nlohmann::json board = {Entry("b1", "One", 1, 900), Entry("b2", "Two", 2, 800),
                          Entry("b3", "Three", 3, 700)};
  PlayerPPRankingController* screen = MakeScreen(board);
  SongPPRankingController* list = screen->songPPRankingController.Get();
  // The song list exists from the start but hidden, so its being active later is the effect of the
  // tap.
  ASSERT_FALSE(list->GetGameObject()->ActiveSelf());

  ASSERT_TRUE(engine::testing::Tap(*world_, screen->playerPPRankingItemTop2->GetGameObject()));
  Step(3);
  ASSERT_TRUE(list->GetGameObject()->ActiveSelf());
  EXPECT_EQ(list->shownPlayerId, "b2");
  EXPECT_EQ(list->playerNameTxt->Text(), "Two");
  ASSERT_EQ(list->songEntries.size(), 2u);
  EXPECT_EQ(list->songEntries[0].Name(), song->songName);
  EXPECT_EQ(list->songEntries[1].Name(), "gone_song") << "a song the catalogue lacks shows its id";
  auto* first = static_cast<SongPPRankingItemUI*>(list->scroller->CellAtDataIndex(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->songInfoTxt->Text(), "<color=#FF00FF>HELL</color> - Speed:x1.5");
  EXPECT_EQ(first->weightTxt->Text(), "WEIGHT: 100%");
  // The second place weighs 4 points less than the first, the step for a top list of 25 songs.
  EXPECT_EQ(static_cast<SongPPRankingItemUI*>(list->scroller->CellAtDataIndex(1))->weightTxt->Text(),
            "WEIGHT: 96%");

  // With no ad manager the tap loads the mode select at once, searching for the song; both lists are
  // hidden (or already gone with the scene).
  const SceneController::ShowAdsAndLoadingHook ads =
      std::exchange(SceneController::showAdsAndLoading, nullptr);
  // These references turn false once their object is destroyed. Plain pointers could not be tested
  // after the tap, since the scene change may already have removed both screens.
  const engine::Ref<engine::GameObject> shownList(list->GetGameObject()),
      shownScreen(screen->GetGameObject());
  ASSERT_TRUE(engine::testing::Tap(*world_, first->GetGameObject()));
  // The request reaches the next scene through a preference named after that scene plus
  // "subScene", and the value asks it to search for the song by name.
  EXPECT_EQ(engine::PlayerPrefs::GetString(SceneNames::SCENE_MODE_SELECT() + "subScene", ""),
            "search_" + song->songName);
  EXPECT_TRUE(!shownList || !shownList->ActiveSelf());
  EXPECT_TRUE(!shownScreen || !shownScreen->ActiveSelf());
  // The hook is static and shared by all tests, so the previous one is put back.
  SceneController::showAdsAndLoading = ads;
  // Scene loading takes several frames, so up to 600 are allowed before the test gives up.
  const int frames = StepUntilScene(SceneController::SCENE_MODE_SELECT(), 600);
  ASSERT_GT(frames, 0) << Active();
}

// A song-PP service on a local server that answers every board fetch with `answer`.
class SongPPAnswerTest : public PPRankingScreensTest {
 protected:
  SongPPAnswerTest() {
    // Plain HTTP to the local machine has to be allowed explicitly before the client can reach the
    // test server.
    world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
    // The handler reads `answer_` when a request arrives, so a test can change the reply between
    // two taps.
    server_.Get("/pp/leaderboard", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(answer_, "application/json");
    });
    EXPECT_TRUE(server_.Start());
    // Made here and not as a plain member because the address is known only after the server has
    // started. SetUp opens the scene later, so the clients are created with this deployment in
    // force.
    deployment_.emplace(testing::WithService("songLeaderboard", server_.Url("/pp"), "pp-token"));
  }

  // Declared before the server and so destroyed after it, since the server's handler reads this
  // string.
  std::string answer_;
  testing::ConfigOverride<int> api_{GameConfig::IS_CALL_API_REQUEST, 1};
  testing::ConfigOverride<int> ranking_{GameConfig::PP_RANKING_ENABLE, 1};
  engine::testing::HttpTestServer server_;
  std::optional<testing::ScopedDeployment> deployment_;
};

// An answer without a board leaves the shown songs and their cache; one with a board replaces both.
TEST_F(SongPPAnswerTest, AnAnswerWithoutABoardKeepsTheListAndItsCache) {
  // The extra braces make the board an array holding one object, not the object itself.
  const nlohmann::json songs = {{"board", {{{"playerId", "gone+song_1_100_1"}, {"score", 90}}}}};
  PlayerDataStore::SetSongPPCache("b2", songs.dump());
  PlayerPPRankingController* screen =
      MakeScreen({Entry("b1", "One", 1, 900), Entry("b2", "Two", 2, 800), Entry("b3", "Three", 3, 700)});
  SongPPRankingController* list = screen->songPPRankingController.Get();
  // Counts the requests the server has seen on this path, which tells a test when a fetch has
  // really gone out.
  const auto fetches = [&] { return server_.SeenAt("/pp/leaderboard").size(); };

  answer_ = "{}";
  ASSERT_TRUE(engine::testing::Tap(*world_, screen->playerPPRankingItemTop2->GetGameObject()));
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return fetches() == 1; }));
  // The request being seen does not mean that the reply was handled. Without these frames the
  // checks below could pass before the answer had any chance to clear the list.
  Step(30);
  ASSERT_EQ(list->songEntries.size(), 1u) << "the cached songs stay";
  EXPECT_EQ(PlayerDataStore::GetSongPPCache("b2"), songs.dump());

  answer_ = nlohmann::json{{"board", nlohmann::json::array()}}.dump();
  // Closes the list and forgets whose songs it showed, so tapping the same player counts as a
  // fresh opening and fetches again.
  list->GetGameObject()->SetActive(false);
  list->shownPlayerId.clear();
  ASSERT_TRUE(engine::testing::Tap(*world_, screen->playerPPRankingItemTop2->GetGameObject()));
  // The cached song was still listed above, so the list can become empty only by taking over the
  // new board. The cache must then hold the reply word for word.
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return list->songEntries.empty(); }))
      << "an empty board is a board";
  EXPECT_EQ(PlayerDataStore::GetSongPPCache("b2"), answer_);
}

}  // namespace
}  // namespace tapline
