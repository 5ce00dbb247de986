// The mode select's ranking screens: made from their templates under the screen container on the first
// click, the same screen shown again on the next.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "game/core/game_config.h"
#include "game/menus/home/leaderboard_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/net/leaderboards/game_mode_leaderboard_registry.h"
#include "game/storage/storage_registry.h"
#include "game/ui/ranking/leaderboard_item_controller.h"
#include "game/ui/ranking/player_pp_ranking_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/net/leaderboards/mode_board_server.h"

namespace tapline {
namespace {

class ModeSelectRankingTest : public testing::SceneSwitchTest {
 protected:
  ModeSelectRankingTest() {
    engine::PlayerPrefs::DeleteAll();
    // Named: a nameless player is asked first (the name road tests show that).
    StorageRegistry::Instance().PlayerSelections().SetPlayerName("Mira");
    ModeSelectController::preSubscene.reset();
    Open(SceneController::SCENE_HOME);
    Step(3);
    Open(SceneController::SCENE_MODE_SELECT());
    Step(3);
  }

  // Made before the scenes, whose clients take the deployment in force when first used.
  testing::ModeBoardServer boards_{*world_};
  // Members are built before the constructor's body runs, so the switch is already 1 when the
  // scenes open there.
  testing::ConfigOverride<int> ranking_{GameConfig::PP_RANKING_ENABLE, 1};

  // Invokes the click event directly, so it does not matter whether something covers the button.
  // The assert leaves only this helper: with a missing button the calling test goes on, already
  // marked as failed.
  static void Click(const std::string& name) {
    engine::GameObject* button = engine::GameObject::Find(name);
    ASSERT_NE(button, nullptr) << name;
    button->GetComponent<engine::Button>()->onClick.Invoke();
  }
  template <class T>
  static std::vector<T*> Screens() {
    // Passing true takes in inactive objects, so a screen that was closed still counts. Without it
    // a second copy beside a hidden first one would go unnoticed.
    return engine::FindObjectsOfType<T>(true);
  }
};

TEST_F(ModeSelectRankingTest, TheLeaderboardIsMadeOnceUnderTheContainerAndListsTheSharedModesBoard) {
  // The board has to be in place before the first click, because opening the screen is what
  // fetches it.
  boards_.SetBoard({{"Mira", 900}, {"Orin", 700}});
  ModeSelectController* modeSelect = ModeSelectController::ins.Get();
  ASSERT_NE(modeSelect, nullptr);
  EXPECT_TRUE(Screens<LeaderboardController>().empty()) << "nothing before the first click";
  Click("BtnLeaderboard");
  ASSERT_EQ(Screens<LeaderboardController>().size(), 1u);
  LeaderboardController* screen = Screens<LeaderboardController>()[0];
  EXPECT_EQ(screen->GetTransform()->Parent(), modeSelect->screenContainer.Get());
  EXPECT_TRUE(screen->GetGameObject()->ActiveInHierarchy());
  // The rows arrive some frames after the click, so this waits for both. The two further frames
  // give the scroller time to build the cells read next.
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return screen->players.size() == 2; }));
  Step(2);
  // The cast is unchecked and relies on this scroller holding leaderboard items only.
  auto* first = static_cast<LeaderboardItemController*>(screen->scroller->CellAtDataIndex(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->txtPlayerName->Text(), "Mira");
  EXPECT_EQ(first->textPlayerScore->Text(), "900");

  // Back only deactivates the screen, which keeps its rows. The next click therefore shows the
  // same object, and the server has still seen a single fetch at the end.
  screen->GetTransform()->Find("BtnBack")->GetGameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
  Click("BtnLeaderboard");
  ASSERT_EQ(Screens<LeaderboardController>().size(), 1u) << "reused";
  EXPECT_EQ(Screens<LeaderboardController>()[0], screen);
  EXPECT_TRUE(screen->GetGameObject()->ActiveSelf());
  EXPECT_EQ(boards_.Fetches(), 1u);
}

TEST_F(ModeSelectRankingTest, ThePPRankingScreenIsMadeOnceAndEveryClickShowsIt) {
  ModeSelectController* modeSelect = ModeSelectController::ins.Get();
  ASSERT_NE(modeSelect, nullptr);
  Click("BtnPPRanking");
  ASSERT_EQ(Screens<PlayerPPRankingController>().size(), 1u);
  engine::GameObject* screen = Screens<PlayerPPRankingController>()[0]->GetGameObject();
  EXPECT_EQ(screen, modeSelect->playerPPRankingScreen.Get());
  // Hidden by hand, so that the second click has something to bring back; a count that stays at 1
  // then shows that it reused the screen.
  screen->SetActive(false);
  Click("BtnPPRanking");
  EXPECT_EQ(Screens<PlayerPPRankingController>().size(), 1u);
  EXPECT_TRUE(screen->ActiveInHierarchy());
}

TEST_F(ModeSelectRankingTest, WithoutATemplateTheClickShowsNothing) {
  ModeSelectController* modeSelect = ModeSelectController::ins.Get();
  ASSERT_NE(modeSelect, nullptr);
  // Cleared before any click, while no screen exists that could be shown instead. The handler then
  // has nothing to copy and must leave leaderboardScreen empty.
  modeSelect->leaderboardScreenPrefab = {};
  modeSelect->OnClickLeaderBoard();
  EXPECT_TRUE(Screens<LeaderboardController>().empty());
  EXPECT_FALSE(modeSelect->leaderboardScreen);
}

}  // namespace
}  // namespace tapline
