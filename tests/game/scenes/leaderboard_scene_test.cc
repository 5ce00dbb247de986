// The "Leaderboard" scene as a player reaches it: the trophy buttons of story mode and free play, the board
// of the reference server (a child process on a fresh database) listed row by row, the player's own row
// green at its rank, the story high score posted on the way, and the warning when the board cannot be had.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/core/deployment_settings.h"
#include "game/core/game_config.h"
#include "game/menus/home/leaderboard_button_controller.h"
#include "game/menus/home/leaderboard_controller.h"
#include "game/net/application_client.h"
#include "game/net/leaderboards/game_mode_leaderboard.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/game/scenes/reference_server_menu_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/label_checks.h"
#include "tests/support/reference_server.h"

namespace tapline::testing {
namespace {

class LeaderboardSceneTest : public ReferenceServerMenuTest {
 protected:
  LeaderboardSceneTest() : ReferenceServerMenuTest("device-own") {}

  // Players with these scores on the mode's board, posted as their games would: other devices' players,
  // and the device's own one at `own` when given. A few posts at a time, the next sent as one is answered,
  // as many games would post: a hundred at once only shows how a loaded machine queues connections.
  void Seed(GameMode mode, const std::vector<int>& scores, int own = -1) {
    constexpr size_t kInFlight = 4;
    // Shared with the answers, which a hung post may bring after the test gave up.
    struct Seeding {
      std::vector<PostGameModeScoreRequest> requests;
      size_t sent = 0;
      size_t answered = 0;
      void PostNext(const std::shared_ptr<Seeding>& self) {
        const size_t i = sent++;
        const auto next = [self] {
          ++self->answered;
          if (self->sent < self->requests.size()) self->PostNext(self);
        };
        ApplicationClient::Instance()->LeaderboardClient().PostGameModeScore(
            requests[i], [next](const PostGameModeScoreResponse&) { next(); },
            [next, i] {
              ADD_FAILURE() << "the seeded score " << i << " was not taken";
              next();
            });
      }
    };
    auto seeding = std::make_shared<Seeding>();
    for (size_t i = 0; i < scores.size(); ++i) {
      PostGameModeScoreRequest& request = seeding->requests.emplace_back(mode, scores[i]);
      if (static_cast<int>(i) != own) {
        request.player.playerId = "device-rival-" + std::to_string(i);
        request.player.name = "Rival" + std::to_string(i + 1);
        request.player.avatarId = "";
      }
    }
    while (seeding->sent < std::min(kInFlight, scores.size())) seeding->PostNext(seeding);
    ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return seeding->answered == scores.size(); }));
  }
  // The mode's board as the server holds it now.
  std::vector<LeaderboardPlayer> ServerBoard(GameMode mode) {
    std::optional<std::vector<LeaderboardPlayer>> board;
    ApplicationClient::Instance()->LeaderboardClient().GetGameModeLeaderboard(
        GetGameModeLeaderboardRequest(mode),
        [&](const GetGameModeLeaderboardResponse& response) { board = response.topPlayers; },
        [&] { board.emplace(); });
    EXPECT_TRUE(engine::testing::StepUntil(*world_, [&] { return board.has_value(); }));
    return board.value_or(std::vector<LeaderboardPlayer>{});
  }
  // Taps the trophy of the open sub-screen and waits for the scene and its board of `rows` players.
  LeaderboardController* OpenBoard(size_t rows) {
    if (!Tap("BtnModeLeaderboard")) return nullptr;
    if (StepUntilScene(SceneController::SCENE_LEADERBOARD, 120) < 0) return nullptr;
    LeaderboardController* screen = engine::FindObjectOfType<LeaderboardController>();
    if (!screen) return nullptr;
    engine::testing::StepUntil(*world_, [&] { return screen->players.size() == rows && !OverlayShowing(); });
    StepUntilOverlayGone();
    return screen;
  }
  static LeaderboardItemController* Row(LeaderboardController& screen, int index) {
    return static_cast<LeaderboardItemController*>(screen.scroller->CellAtDataIndex(index));
  }
  static bool Green(const LeaderboardItemController& row) {
    return row.background->GetColor() == LeaderboardItemController::kOwnRowColor;
  }
};

TEST_F(LeaderboardSceneTest, StorysTrophyListsTheBoardWithTheOwnPostedHighScoreGreenAtItsRank) {
  ASSERT_NO_FATAL_FAILURE(Seed(GameMode::StoryMode, {9000, 7000, 5000, 3000, 1000}));
  StorageRegistry::Instance().PlayerSelections().SetPlayerName("Mira");
  PlayerDataStore::TrySetHighScore(GameMode::StoryMode, LeaderboardController::kModeScoreKey, 4321);
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_TRUE(Tap("BtnStoryMode"));
  Step(3);
  LeaderboardController* screen = OpenBoard(6);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->players.size(), 6u) << "the five seeded and the posted own score";

  struct Shown {
    const char* order;
    const char* name;
    const char* score;
    bool own;
  };
  const Shown expected[] = {{"1", "Rival1", "9,000", false}, {"2", "Rival2", "7,000", false},
                            {"3", "Rival3", "5,000", false}, {"4", "Mira", "4,321", true},
                            {"5", "Rival4", "3,000", false}, {"6", "Rival5", "1,000", false}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    LeaderboardItemController* row = Row(*screen, i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->txtOrder->Text(), expected[i].order);
    EXPECT_EQ(row->txtPlayerName->Text(), expected[i].name);
    EXPECT_EQ(row->textPlayerScore->Text(), expected[i].score);
    EXPECT_EQ(Green(*row), expected[i].own);
    EXPECT_TRUE(row->avatar->Enabled() && row->avatar->GetSprite()) << "a character icon as avatar";
  }
  EXPECT_EQ(engine::PlayerPrefs::GetInt("LeaderboardStoryMode", 0), 4321);
  const std::vector<LeaderboardPlayer> held = ServerBoard(GameMode::StoryMode);
  ASSERT_EQ(held.size(), 6u);
  EXPECT_TRUE(held[3].IsMainPlayer());
  EXPECT_FLOAT_EQ(held[3].score, 4321);
  EXPECT_FALSE(screen->somethingWentWrong->GetGameObject()->ActiveSelf());

  // Back lands on story mode again, its trophy within reach.
  ASSERT_TRUE(engine::testing::Tap(*world_, *screen->GetGameObject(), "BtnBack"));
  StepUntilNewModeSelect(nullptr);
  ASSERT_EQ(Active(), SceneController::SCENE_MODE_SELECT());
  EXPECT_TRUE(engine::GameObject::Find("StoryMode")->ActiveInHierarchy());
  EXPECT_TRUE(Reachable("BtnModeLeaderboard"));
}

TEST_F(LeaderboardSceneTest, ABoardThatCannotBeHadEndsOnTheWarningAndItsOkClosesIt) {
  StorageRegistry::Instance().PlayerSelections().SetPlayerName("Mira");  // not asked for a name first
  ASSERT_NO_FATAL_FAILURE(TapIntoFreePlay());
  server_.Stop();
  LeaderboardController* screen = OpenBoard(0);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(engine::testing::StepUntil(
      *world_, [&] { return screen->somethingWentWrong->GetGameObject()->ActiveInHierarchy(); }));
  EXPECT_FALSE(OverlayShowing());
  EXPECT_EQ(screen->somethingWentWrong->txtContent->Text(), LeaderboardController::kLoadFailedText);
  EXPECT_EQ(screen->scroller->NumberOfCells(), 0);
  EXPECT_TRUE(engine::testing::LabelProblems(*screen->GetGameObject()).empty());
  ASSERT_TRUE(engine::testing::Tap(*world_, *screen->somethingWentWrong->GetGameObject(), "Box/BtnOk"));
  EXPECT_FALSE(screen->somethingWentWrong->GetGameObject()->ActiveSelf());
}

TEST_F(LeaderboardSceneTest, WithServerCallsOffTheTrophiesAreHidden) {
  ConfigOverride<int> off(GameConfig::IS_CALL_API_REQUEST, 0);
  for (const char* subScreen : {"BtnFreePlay", "BtnStoryMode"}) {
    SCOPED_TRACE(subScreen);
    ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
    ASSERT_TRUE(Tap(subScreen));
    Step(3);
    EXPECT_EQ(engine::GameObject::Find("BtnModeLeaderboard"), nullptr);
  }
}

// Every click sets the screen's mode and colour and is reported; only the first changes the scene.
TEST_F(LeaderboardSceneTest, ASecondClickWhileEnteringIsReportedButStartsNoSecondSceneChange) {
  ASSERT_NO_FATAL_FAILURE(TapIntoFreePlay());
  auto* button = engine::FindObjectOfType<LeaderboardButtonController>();
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->gameMode, GameMode::FreePlay);
  button->OnClicked();
  button->gameMode = GameMode::RiduzIvuFreePlay;
  button->leaderboardBackgroundColor = {0.3f, 0.2f, 0.1f, 1};
  button->OnClicked();
  EXPECT_EQ(LeaderboardController::gameMode, GameMode::RiduzIvuFreePlay);
  EXPECT_EQ(LeaderboardController::backgroundColor, (engine::Color{0.3f, 0.2f, 0.1f, 1}));
  std::vector<std::string> clicks;
  for (const auto& event : analytics_->Events())
    if (event.value("name", "").starts_with("INavigationMenu:click:Leaderboard_"))
      clicks.push_back(event.value("name", ""));
  EXPECT_EQ(clicks, (std::vector<std::string>{"INavigationMenu:click:Leaderboard_FreePlay",
                                              "INavigationMenu:click:Leaderboard_RiduzIvuFreePlay"}));
  EXPECT_EQ(ConfirmSounds(), 1);
  ASSERT_GT(StepUntilScene(SceneController::SCENE_LEADERBOARD, 120), 0) << "games played below the ad count";
  EXPECT_TRUE(ads_->Shown().empty());
  // The screen tints its backdrop with the colour handed over.
  auto* screen = engine::FindObjectOfType<LeaderboardController>();
  ASSERT_NE(screen, nullptr);
  Step(2);
  EXPECT_EQ(screen->background->GetColor(), (engine::Color{0.3f, 0.2f, 0.1f, 1}));
}

// The free-play board of 100 players drawn headless at 9:16 and 16:9, as it shows after the trophy's tap.
class LeaderboardScreenshotTest : public LeaderboardSceneTest, public ::testing::WithParamInterface<Ratio> {};

TEST_P(LeaderboardScreenshotTest, AHundredRowsOfEqualHeightDrawnWithInkAndNoOverlap) {
  // The device's own play is third; every score within what the seeded songs can give.
  std::vector<int> scores;
  for (int i = 0; i < 100; ++i) scores.push_back(i == 2 ? 148000 : 150000 - 1234 * i);
  ASSERT_NO_FATAL_FAILURE(Seed(GameMode::FreePlay, scores, 2));

  UseRatio(GetParam());
  StorageRegistry::Instance().PlayerSelections().SetPlayerName("Mira");  // not asked for a name first
  ASSERT_NO_FATAL_FAILURE(TapIntoFreePlay());
  LeaderboardController* screen = OpenBoard(100);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->scroller->NumberOfCells(), 100);
  for (int i = 0; i < 100; ++i) ASSERT_FLOAT_EQ(screen->CellSize(i), LeaderboardController::kRowHeight);
  // The scene is a portrait one; a landscape phone shows it on its wide screen all the same.
  engine::Screen::SetResolution(GetParam().width, GetParam().height);
  Step(3);
  const engine::Image frame = engine::testing::CaptureFrame(*world_, "leaderboard", GetParam().name);
  for (const std::string& problem : engine::testing::LabelProblems(*screen->GetGameObject()))
    ADD_FAILURE() << problem;

  const auto ink = [&](engine::UiText* label) {
    return engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*label->GetGameObject()),
                                     [](const uint8_t* p) { return p[0] + p[1] + p[2] > 400; });
  };
  const int first = screen->scroller->StartDataIndex();
  const int last = screen->scroller->EndDataIndex();
  ASSERT_EQ(first, 0);
  ASSERT_GE(last, 3);
  for (int i = first; i < last; ++i) {
    SCOPED_TRACE(i);
    LeaderboardItemController* row = Row(*screen, i);
    ASSERT_NE(row, nullptr);
    EXPECT_GT(ink(row->txtOrder.Get()), 10);
    EXPECT_GT(ink(row->txtPlayerName.Get()), 10);
    EXPECT_GT(ink(row->textPlayerScore.Get()), 10);
    EXPECT_EQ(Green(*row), i == 2);
  }
  EXPECT_EQ(Row(*screen, 0)->textPlayerScore->Text(), "150,000");
  EXPECT_EQ(Row(*screen, 2)->txtPlayerName->Text(),
            StorageRegistry::Instance().PlayerSelections().PlayerName());
  // The own row shows green on screen.
  const int green =
      engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*Row(*screen, 2)->GetGameObject()),
                                [](const uint8_t* p) { return p[1] > 120 && p[0] < 80 && p[2] < 80; });
  EXPECT_GT(green, 1000);

  // The last row, reached by scrolling, holds rank 100.
  screen->scroller->JumpToDataIndex(99);
  Step(2);
  LeaderboardItemController* bottom = Row(*screen, 99);
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(bottom->txtOrder->Text(), "100");
  engine::testing::CaptureFrame(*world_, "leaderboard", std::string(GetParam().name) + "_end");
  // Three-digit ranks fit their box (the rows half under the list's top edge aside, which the title hides).
  for (int i = screen->scroller->StartDataIndex(); i <= 99; ++i)
    for (const std::string& problem :
         engine::testing::LabelProblems(*Row(*screen, i)->txtOrder->GetGameObject()))
      ADD_FAILURE() << "at the end: " << problem;
}

INSTANTIATE_TEST_SUITE_P(Shapes, LeaderboardScreenshotTest,
                         ::testing::Values(Ratio{"portrait_9x16", 540, 960},
                                           Ratio{"landscape_16x9", 960, 540}),
                         [](const ::testing::TestParamInfo<Ratio>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tapline::testing
