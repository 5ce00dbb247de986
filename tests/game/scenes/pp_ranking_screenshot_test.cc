// The ranking screens drawn headless at 9:16 and 16:9 as a player reaches them by taps: a song's board of
// 20 players with the own row green and pinned (from the reference server), the total-PP ranking with its
// podium, the player's position after the board and the gold pinned row, and a player's song-PP list with
// its HELL label, weights and completion. Frames are kept as "<test temp folder>/ranking_screens/…"; every
// label shown has ink, no two overlap and no word runs out of its label.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/render/renderer.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_config.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/ui/ranking/leaderboard_item_controller.h"
#include "game/ui/ranking/player_pp_ranking_controller.h"
#include "game/ui/ranking/player_pp_ranking_item_ui.h"
#include "game/ui/ranking/song_leaderboard_controller.h"
#include "game/ui/ranking/song_pp_ranking_controller.h"
#include "tests/game/scenes/ranking_server_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"

namespace tapline::testing {
namespace {

const Ratio kRatios[] = {{"9x16", 540, 960}, {"16x9", 960, 540}};

nlohmann::json TotalEntry(const std::string& device, const std::string& name, int index, float score) {
  return {{"playerId", device + "_" + name + "_"}, {"index", index}, {"score", score}};
}

// Keeps the frame; every label shown under `root` has ink and reads cleanly.
void CheckFrame(engine::World& world, const std::string& screen, const Ratio& ratio,
                engine::GameObject* root) {
  SCOPED_TRACE(screen + " at " + ratio.name);
  ASSERT_NE(root, nullptr);
  world.Step(1.0 / 60.0);
  const engine::Image frame =
      engine::testing::CaptureFrame(world, "ranking_screens", screen + "_" + ratio.name);
  for (const std::string& problem : engine::testing::LabelProblems(*root)) ADD_FAILURE() << problem;
  int labels = 0;
  for (engine::UiText* label : root->GetComponentsInChildren<engine::UiText>()) {
    const std::optional<engine::Rect> shown = engine::testing::VisibleScreenRect(*label->GetGameObject());
    // A label mostly cut away by its list's edge has no room for ink to count.
    const engine::Rect whole = engine::testing::WholeScreenRect(*label->GetGameObject());
    if (label->Text().empty() || !label->IsActiveAndEnabled() || !shown ||
        shown->height < whole.height * 0.8f)
      continue;
    ++labels;
    const int ink = engine::testing::PixelsIn(frame, *shown, [](const uint8_t* p) {
      return std::max({p[0], p[1], p[2]}) > 200;
    });
    EXPECT_GT(ink, 10) << engine::testing::PathOf(label->GetGameObject()) << ": " << label->Text();
  }
  EXPECT_GE(labels, 6) << "the screen shows its rows";
}

// Ranking on, and server calls on with no server: every load fails at once, so the screens show what
// their caches hold.
class PPRankingScreenshotTest : public MenuTapTest {
 protected:
  static constexpr const char* kDevice = "device-mira";
  PPRankingScreenshotTest() {
    device_->uniqueId = kDevice;
    engine::Services::SetDevice(device_);
  }
  void Prepare(const Ratio& ratio) {
    UseRatio(ratio);
    StorageRegistry::Instance().PlayerSelections().SetPlayerName("Mira");
  }
  void Check(const std::string& screen, const Ratio& ratio, engine::GameObject* root) {
    CheckFrame(*world_, screen, ratio, root);
  }

  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
  ConfigOverride<int> ranking_{GameConfig::PP_RANKING_ENABLE, 1};
  ConfigOverride<int> api_{GameConfig::IS_CALL_API_REQUEST, 1};
};

TEST_F(PPRankingScreenshotTest, TheTotalRankingWithPodiumPositionsAndPinAndAPlayersSongs) {
  nlohmann::json board = nlohmann::json::array();
  const char* names[] = {"Orla", "Bram",   "Cato", "Dessa", "Emrik", "Fenna",
                         "Gil",  "Hollis", "Ines", "Jory",  "Kessa", "Lio"};
  for (int i = 0; i < 12; ++i)
    board.push_back(i == 8 ? TotalEntry(kDevice, "Mira", 9, 4100 - 150.0f * i)
                           : TotalEntry("p" + std::to_string(i), names[i], i + 1, 4100 - 150.0f * i));
  const nlohmann::json positions = {TotalEntry("p-far", "Quill", 12, 2500.5f)};
  const nlohmann::json songs = {{"board",
                                 {{{"playerId", "week1+dawn_3_420_1.5"}, {"score", 398.5}},
                                  {{"playerId", "week1+drift_1_210_1"}, {"score", 180}},
                                  {{"playerId", "week1+dusk_2_300_1,2"}, {"score", 250}},
                                  {{"playerId", "neon+glow_0_150_1"}, {"score", 120}}}}};
  for (const Ratio& ratio : kRatios) {
    Prepare(ratio);
    PlayerDataStore::SetTotalPPCache(nlohmann::json{{"board", board}, {"playerPosition", positions}}.dump());
    PlayerDataStore::SetSongPPCache("p0", songs.dump());
    ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
    ASSERT_TRUE(Tap("BtnPPRanking"));
    Step(3);
    auto* screen = engine::FindObjectOfType<PlayerPPRankingController>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->hasOwnRow);
    ASSERT_TRUE(screen->myPlayerPPRankingItem->GetGameObject()->ActiveSelf()) << "own place 9, list row 5";
    ASSERT_EQ(screen->listEntries.size(), 10u);
    EXPECT_EQ(screen->listEntries.back().Name(), "Quill");
    Check("total_pp", ratio, screen->GetGameObject());

    ASSERT_TRUE(Tap(screen->playerPPRankingItemTop1->GetGameObject()));
    Step(3);
    SongPPRankingController* songsScreen = screen->songPPRankingController.Get();
    ASSERT_TRUE(songsScreen->GetGameObject()->ActiveInHierarchy());
    ASSERT_EQ(songsScreen->songEntries.size(), 4u);
    Check("song_pp", ratio, songsScreen->GetGameObject());
  }
}

using SongBoardScreenshotTest = RankingServerTest;

TEST_F(SongBoardScreenshotTest, ASongsBoardOfTwentyWithTheOwnRowGreenAndPinned) {
  std::string songId;
  for (const Ratio& ratio : kRatios) {
    UseRatio(ratio);
    ASSERT_TRUE(Connect(server_));
    if (songId.empty()) {
      // The board of the first song of a week, with a high score of the player's (its row offers the
      // board beside it), before free play lists it.
      Open(SceneController::SCENE_HOME);
      ASSERT_TRUE(WaitFor([] { return SongLeaderboardController::IsSongLeaderboardEnable(); }))
          << "the switches come from the server";
      for (const SongPtr& song : LevelController::ins->listSong)
        if (songId.empty() && song->id != Song::TutorialId && song->week > 0) songId = song->id;
      const char* names[] = {"Orla",  "Bram", "Cato",   "Dessa", "Emrik",
                             "Fenna", "Gil",  "Hollis", "Ines",  "Jory"};
      for (int i = 0; i < 19; ++i)
        SeedScore(songId, "p" + std::to_string(i), std::string(names[i % 10]) + (i >= 10 ? " II" : ""),
                  9000 - 250 * i);
      PlayerDataStore::TrySetHighScore(GameMode::FreePlay, songId, 5100);  // place 17
    }
    SongLeaderboardController* panel = OpenSongBoard(songId);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(engine::testing::StepUntil(*world_,
                                           [&] { return panel->players.size() == 20 && !OverlayShowing(); }));
    StepUntilOverlayGone();
    ASSERT_EQ(panel->ownRowIndex, 16);
    ASSERT_TRUE(panel->myPlayerItem->GetGameObject()->ActiveSelf());
    CheckFrame(*world_, "song_board", ratio, panel->GetGameObject());
    ASSERT_TRUE(Tap(panel->myPlayerItem->GetGameObject()));
    Step(60);
    CheckFrame(*world_, "song_board_own_row", ratio, panel->GetGameObject());
  }
}

}  // namespace
}  // namespace tapline::testing
