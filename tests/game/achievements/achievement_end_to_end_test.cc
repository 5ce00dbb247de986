// The built-in achievements judged as the player earns them: from Home, songs played from the keyboard to
// the result scene, whose activity the game's achievement handler evaluates against the built-in collection.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/ui/canvas.h"
#include "game/achievements/achievement_collection.h"
#include "game/achievements/achievement_notification_controller.h"
#include "game/achievements/game_activities.h"
#include "game/achievements/pending_achievement_rewards.h"
#include "game/achievements/play_to_judge.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/core/game_activity_center.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_over_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/replay_game.h"
#include "game/gameplay/notes/box_base.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/browse/weeks/week_select.h"
#include "game/menus/home/achievement_center_controller.h"
#include "game/menus/home/achievement_list_controller.h"
#include "game/menus/home/home_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/results/vantor_game_result.h"
#include "game/rewards/reward_data.h"
#include "game/rewards/reward_received_popup.h"
#include "game/rewards/reward_system.h"
#include "game/scenes/game_scene.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/killed_child.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

constexpr double kPlayFrame = 1.0 / 60.0;
const std::vector<engine::Ref<engine::GameObject>> kNoObjects;
const engine::KeyCode kLaneKeys[] = {engine::KeyCode::D, engine::KeyCode::F, engine::KeyCode::J,
                                     engine::KeyCode::K};

class AchievementEndToEnd : public SceneSwitchTest {
 protected:
  AchievementEndToEnd() {
    engine::PlayerPrefs::DeleteAll();
    engine::Input::Reset();
    engine::Screen::SetResolution(270, 480);
    Open(SceneController::SCENE_HOME);
    Step(3);
  }
  ~AchievementEndToEnd() override { engine::Input::Reset(); }

  // Waits out the achievements' reward hand-over and closes its popups with their OK, as a player does.
  void CloseRewardPopups() {
    Step(5 * 60);
    for (int shown = 0; shown < 10; ++shown) {
      auto* popup = engine::FindObjectOfType<RewardReceivedPopup>();
      if (!popup) return;
      for (engine::Button* button : popup->GetGameObject()->GetComponentsInChildren<engine::Button>())
        if (button->GetGameObject()->Name() == "BtnClose") {
          ASSERT_TRUE(engine::testing::Tap(*world_, button->GetGameObject()));
        }
      Step();
    }
  }

  // The achievements of the last batch the kept layer's handler showed.
  static std::vector<std::string> Shown() {
    std::vector<std::string> ids;
    if (auto* layer = engine::FindObjectOfType<AchievementNotificationController>(true))
      for (auto* item :
           layer->GetGameObject()->GetComponentsInChildren<AchievementNotificationItemController>(true))
        ids.push_back(item->ShownAchievement()->Id());
    return ids;
  }

  void Press(const std::string& name) { ASSERT_TRUE(engine::testing::Tap(*world_, name)); }
  void EnterModeSelect() {
    auto* home = engine::FindObjectOfType<HomeController>();
    for (int i = 0; i < 60 && home && !home->IsNextSceneLoading(); ++i) Step();
    Press("BtnStart");
    ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 10, std::chrono::seconds(30)), 0);
  }

  // Home, Free Play, then the play button of the song's row, into its game scene.
  void StartFreePlaySong(const std::string& songId) {
    ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
    Press("BtnFreePlay");
    Step(2);
    auto* freePlay = engine::FindObjectOfType<FreePlayController>();
    ASSERT_NE(freePlay, nullptr);
    ListSongController& list = *freePlay->listSongController;
    const auto found = std::find_if(list.listSongs.begin(), list.listSongs.end(),
                                    [&](const SongPtr& song) { return song->id == songId; });
    ASSERT_NE(found, list.listSongs.end());
    const int row = static_cast<int>(found - list.listSongs.begin());
    list.scroller->JumpToDataIndex(row);
    Step(2);
    auto* cell = static_cast<SongUI*>(list.scroller->CellAtDataIndex(row));
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(engine::testing::Tap(*world_, *cell->GetGameObject(), "UnlockGroup/BtnPlay"));
    ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  }

  // Each player note gets its lane key as it reaches the line, held while a long note lasts, until the
  // result scene opens.
  bool PlayFromTheKeyboardToTheResult() {
    engine::InputState& input = engine::Input::State();
    for (int frame = 0; frame < 60 * 240; ++frame) {
      if (Active() == SceneController::SCENE_GAME_RESULT()) return true;
      bool held[4] = {};
      std::vector<int> down;
      if (GameController* game = GameController::THIS.Get())
        for (const GameObjectPool* pool : {game->boxSquarePool.get(), game->boxSquareLongPool.get()})
          for (const auto& object : pool ? pool->InUseList() : kNoObjects) {
            const BoxBase* note = object && object->ActiveSelf() ? object->GetComponent<BoxBase>() : nullptr;
            if (!note || note->isOpponent || note->lane < 0 || note->lane > 3) continue;
            if (note->isTouched && note->IsLongNote() && !note->IsTouchEnd()) held[note->lane] = true;
            const float above = note->boxPosition.y - GameSceneLayout::kPerfectY;
            if (!note->isTouched && above <= 0.05f) down.push_back(note->lane);
          }
      for (int lane = 0; lane < 4; ++lane)
        if (!held[lane]) input.PushKeyUp(kLaneKeys[lane]);
      for (int lane : down) input.PushKeyDown(kLaneKeys[lane]);
      Step(1, kPlayFrame);
    }
    return false;
  }
  // The result's activity reaches the bus a frame after the result scene starts.
  void StepUntilJudged() {
    StepUntilOverlayGone();
    Step(3);
  }
  [[noreturn]] void WinThenSaveForever(int reportTo);
  // The game started anew on the folder's preferences: the old world and its kept objects gone, the
  // catalogue read afresh.
  void RestartOn(const std::filesystem::path& folder) {
    NewWorld();
    auto store = engine::SqlitePreferenceStore::Open(folder);
    ASSERT_TRUE(store) << store.ErrorMessage();
    engine::PlayerPrefs::Use(std::move(store).Value());
  }
  // The old world and its kept objects gone, the catalogue read afresh.
  void NewWorld() {
    world_.reset();
    if (engine::Ref<SongData> catalogue = engine::DataAssets::Load<SongData>("SongData"))
      engine::Resources::Unload(engine::Ref<engine::Object>(catalogue.Get()));
    world_ = std::make_unique<engine::World>();
  }
  static int Stored(const std::string& key) { return engine::PlayerPrefs::GetInt(key, 0); }
  static int Collected(const std::string& id) { return Stored("AchievementStorage_Collected_" + id); }
};

// The shipped records all load, with their placeholders filled from the built-in catalogue, their medals
// and their reward records.
TEST_F(AchievementEndToEnd, TheBuiltInCollectionListsEveryRecordWithItsTextsMedalAndRewards) {
  engine::Ref<AchievementCollection> collection =
      AchievementCollection::Load("achievements/AchievementCollection");
  ASSERT_TRUE(collection);
  struct Shown {
    std::string id, title;
    bool listed;
  };
  const std::vector<Shown> expected = {{"win_dawn_run", "Win Dawn Run", true},
                                       {"three_free_play_wins", "Free Play regular", true},
                                       {"clear_week_one", "Week 1 cleared", true},
                                       {"flawless_song", "Flawless", false},
                                       {"first_lost_song", "Back on your feet", true}};
  AchievementCollection::Achievements all = collection->AllAchievements();
  ASSERT_GE(all.size(), expected.size());
  // The mode unlocks whose week the configuration names come first.
  const size_t unlocks = all.size() - expected.size();
  for (size_t i = 0; i < unlocks; ++i) EXPECT_FALSE(all[i]->Show()) << all[i]->Id();
  all.erase(all.begin(), all.begin() + static_cast<long>(unlocks));
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]->Id(), expected[i].id);
    EXPECT_EQ(all[i]->Title(), expected[i].title);
    EXPECT_EQ(all[i]->Show(), expected[i].listed) << expected[i].id;
    EXPECT_NE(all[i]->Icon(), nullptr) << expected[i].id;
    ASSERT_EQ(all[i]->Rewards().size(), 1u) << expected[i].id;
    EXPECT_NE(dynamic_cast<const RewardData*>(all[i]->Rewards()[0].Get()), nullptr) << expected[i].id;
  }
  EXPECT_EQ(all[0]->Content(), "Win Dawn Run by Mira in any mode.");
  EXPECT_EQ(all[1]->Content(), "Win three songs in <color=#00FF00>Free Play</color> mode.");
  EXPECT_EQ(all[2]->Content(), "Clear week 1 with Mira in Story Mode.");
  EXPECT_EQ(all[1]->Progress().Target(), 3);
  EXPECT_TRUE(all[0]->UseAvatarAchievementFilter());
}

TEST_F(AchievementEndToEnd, AFreePlayWinOfTheNamedSongCollectsItsRecordAndCountsTheWin) {
  ASSERT_NO_FATAL_FAILURE(StartFreePlaySong("week1_dawn"));
  ASSERT_TRUE(PlayFromTheKeyboardToTheResult());
  StepUntilJudged();

  ASSERT_TRUE(DataTransaction::Instance()->IsWin()) << "the keyboard play won";
  EXPECT_EQ(Collected("win_dawn_run"), 1);
  EXPECT_EQ(Stored("AchievementCounterKey_three_free_play_wins"), 1) << "one of three free-play wins";
  EXPECT_EQ(Collected("three_free_play_wins"), 0);
  EXPECT_EQ(Collected("first_lost_song"), 0) << "a won song is no lost one";
  const std::vector<std::string> got = Shown();
  EXPECT_NE(std::find(got.begin(), got.end(), "win_dawn_run"), got.end());
  EXPECT_EQ(Collected("flawless_song"), DataTransaction::Instance()->matchRecorder->missCount == 0 ? 1 : 0);
}

// Week 1 from the story screen's start, each song played from the keys and the next one started from the
// result: every song joins the week's set, and the last clears the week's record and the challenge unlock.
TEST_F(AchievementEndToEnd, StoryWeekOnePlayedThroughCollectsTheWeekAndTheChallengeUnlock) {
  const ConfigOverride<int> challengeWeek(GameConfig::CHALLENGE_UNLOCK_WEEK, 1);
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, "week1", 1);
  Press("BtnStoryMode");
  Step(2);
  WeekSelect* weeks = WeekSelect::ins.Get();
  ASSERT_NE(weeks, nullptr);
  for (int i = 0; i < 10 && LevelController::ins->currentWeek != 1; ++i) Press("BtnNextWeek");
  ASSERT_EQ(LevelController::ins->currentWeek, 1);
  Step(60);
  ASSERT_TRUE(engine::testing::Tap(*world_, weeks->gStartGame.Get()));
  const std::vector<std::string> week = {"week1_dawn", "week1_drift", "week1_dusk"};
  for (size_t song = 0; song < week.size(); ++song) {
    SCOPED_TRACE(week[song]);
    ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 600), 0);
    ASSERT_EQ(LevelController::ins->GetCurrentSong()->id, week[song]);
    ASSERT_TRUE(PlayFromTheKeyboardToTheResult());
    StepUntilJudged();
    ASSERT_TRUE(DataTransaction::Instance()->IsWin());
    const std::vector<std::string> played(week.begin(), week.begin() + static_cast<long>(song) + 1);
    std::string joined;
    for (const std::string& id : played) joined += (joined.empty() ? "" : ",") + id;
    EXPECT_EQ(engine::PlayerPrefs::GetString("NoMissedSongsInWeekKey_1", ""), joined);
    EXPECT_EQ(Collected("clear_week_one"), song + 1 == week.size() ? 1 : 0);
    if (song + 1 < week.size()) {
      ASSERT_NO_FATAL_FAILURE(CloseRewardPopups());
      auto* panel = engine::FindObjectOfType<VantorGameResult>();
      ASSERT_NE(panel, nullptr);
      ASSERT_TRUE(engine::testing::Tap(*world_, panel->btnNext.Get()));
    }
  }
  EXPECT_EQ(Collected("ChallengeAchievement"), 1);
  EXPECT_EQ(Collected("ShottingModeAchievement"), 0) << "another week unlocks it";
  const std::vector<std::string> got = Shown();
  EXPECT_NE(std::find(got.begin(), got.end(), "ChallengeAchievement"), got.end());
}

// A song left unplayed is lost: past the game-over panel the result collects the lost-song record.
TEST_F(AchievementEndToEnd, ALostSongCollectsTheLostGameRecord) {
  ASSERT_NO_FATAL_FAILURE(StartFreePlaySong("week1_drift"));
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  GameUI* ui = game->gameUI.Get();
  for (int i = 0; i < 60 * 120 && !ui->gGameOver->ActiveSelf(); ++i) Step();
  ASSERT_TRUE(ui->gGameOver->ActiveSelf());
  GameOverController* over = ui->gGameOver->GetComponent<GameOverController>();
  for (int i = 0; i < 60 * 3 && over->btnNext->LocalScale().x <= 0.59f; ++i) Step();
  ASSERT_TRUE(engine::testing::Tap(*world_, over->btnNext->GetGameObject()));
  for (int i = 0; i < 60 * 10 && Active() != SceneController::SCENE_GAME_RESULT(); ++i) {
    if (ui->gReplayScreen && ui->gReplayScreen->ActiveSelf())
      ui->gReplayScreen->GetComponent<ReplayGame>()->Skip();
    Step();
  }
  ASSERT_EQ(Active(), SceneController::SCENE_GAME_RESULT());
  StepUntilJudged();
  EXPECT_FALSE(DataTransaction::Instance()->IsWin());
  EXPECT_EQ(Collected("first_lost_song"), 1);
  EXPECT_EQ(Collected("win_dawn_run") + Collected("flawless_song"), 0) << "a lost song wins nothing";
  EXPECT_EQ(Stored("AchievementCounterKey_three_free_play_wins"), 0);
}

// The same win played by the bot earns nothing: no record, no count, no notification.
TEST_F(AchievementEndToEnd, ABotPlayOfTheNamedSongEarnsNothing) {
  LevelController::ins->isBotPlay = true;
  ASSERT_NO_FATAL_FAILURE(StartFreePlaySong("week1_dawn"));
  ASSERT_TRUE(LevelController::ins->isBotPlay);
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 60 * 240), 0);
  StepUntilJudged();
  EXPECT_TRUE(DataTransaction::Instance()->IsWin()) << "the bot won";
  EXPECT_EQ(Collected("win_dawn_run") + Collected("flawless_song"), 0);
  EXPECT_EQ(Stored("AchievementCounterKey_three_free_play_wins"), 0);
  EXPECT_TRUE(Shown().empty());
}

// The game in a child: the fixture's world on the child's preference file, started at Home.
class AchievementChildGame : public AchievementEndToEnd {
 public:
  explicit AchievementChildGame(const engine::testing::ChildContext& context) {
    NewWorld();
    engine::testing::InstallChildStore(context);
    Open(SceneController::SCENE_HOME);
    Step(3);
  }
  void TestBody() override {}

  using AchievementEndToEnd::PlayFromTheKeyboardToTheResult;
  using AchievementEndToEnd::StartFreePlaySong;
  using AchievementEndToEnd::Step;
  using AchievementEndToEnd::StepUntilJudged;
  using AchievementEndToEnd::WinThenSaveForever;
};

TAPLINE_CHILD_ENTRY(WinThenSaveForever) {
  AchievementChildGame(context).WinThenSaveForever(context.reportTo);
}

// A start at Home, through the hand-over of what a run before promised, and a few seconds on.
TAPLINE_CHILD_ENTRY(StartAtHomeForAchievements) {
  AchievementChildGame(context).Step(5 * 60);
}

// The keyboard win of the named song, then the result screen past the rewards' hand-over.
TAPLINE_CHILD_ENTRY(WinTheDawnRunPastTheHandOver) {
  AchievementChildGame game(context);
  game.StartFreePlaySong("week1_dawn");
  if (!game.PlayFromTheKeyboardToTheResult()) ::_exit(3);
  game.StepUntilJudged();
  game.Step(6 * 60);
}

// The child: from Home on the real preference file, the keyboard win of the named song to its notification
// and stored flag; it says so through `reportTo` (1, or 0 when either is missing) and goes on saving a
// frame counter every frame until it is killed.
[[noreturn]] void AchievementEndToEnd::WinThenSaveForever(int reportTo) {
  Open(SceneController::SCENE_HOME);
  Step(3);
  StartFreePlaySong("week1_dawn");
  const bool won = PlayFromTheKeyboardToTheResult();
  StepUntilJudged();
  const std::vector<std::string> shown = Shown();
  const char report = won && Collected("win_dawn_run") == 1 &&
                      std::find(shown.begin(), shown.end(), "win_dawn_run") != shown.end();
  if (::write(reportTo, &report, 1) != 1) ::_exit(4);
  for (int frame = 1;; ++frame) {
    engine::PlayerPrefs::SetInt("test-frames-saved", frame);
    Step();
  }
}

// Killed while it saves frame after frame past the result, the game restarted on the same folder lists the
// won record among the collected rows, unlocked, and the counting one at its stored count.
TEST_F(AchievementEndToEnd, AWinSurvivesAKillMidSaveAndShowsCollectedInTheCentreAfterARestart) {
  const std::filesystem::path folder =
      // In memory where the system has it: the child saves every frame of a whole song.
      std::filesystem::path(std::filesystem::exists("/dev/shm") ? "/dev/shm" : ::testing::TempDir()) /
      ("achievement-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  engine::testing::KilledChild child("WinThenSaveForever", {}, {.folder = folder});
  ASSERT_TRUE(child.Started());
  char report = 0;
  const bool got = child.Read(report);
  ::usleep(20000);
  const ::testing::AssertionResult killed = child.Kill();
  ASSERT_TRUE(got) << "the child ended before its report: " << killed.message();
  ASSERT_EQ(report, 1) << "the child's win was not shown or not stored";
  ASSERT_TRUE(killed);

  // A new start: a fresh world on the folder. The rewards the killed run promised come first, each on the
  // reward popup, closed by a tap; then from Home by clicks to the centre.
  RestartOn(folder);
  const int coinsBefore = PlayerDataStore::GetCoins();
  ASSERT_FALSE(PendingAchievementRewards::Ids().empty()) << "killed before the hand-over";
  Open(SceneController::SCENE_HOME);
  Step(3);
  int closed = 0;
  for (RewardReceivedPopup* popup = RewardSystem::Ins()->GetRewardReceivedPopup();
       popup && popup->GetGameObject()->ActiveInHierarchy() && closed < 10; ++closed) {
    ASSERT_TRUE(engine::testing::Tap(*world_, "RewardSystem/RewardReceivedPopup/Shade/Box/BtnClose"));
    Step(3);
  }
  EXPECT_GT(closed, 0);
  EXPECT_GE(PlayerDataStore::GetCoins(), coinsBefore + 100) << "the won song's 100 coins at least";
  EXPECT_TRUE(PendingAchievementRewards::Ids().empty());
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  StepUntilOverlayGone();
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnAchievements"));
  Step();
  engine::Canvas::ForceUpdateCanvases();
  Step();
  engine::testing::CaptureFrame(*world_, "achievements", "centre_after_restart");
  auto* centre = ModeSelectController::ins->achievement.Get();
  ASSERT_TRUE(centre && centre->GetGameObject()->ActiveInHierarchy());
  std::vector<AchievementItemController*> rows;
  for (engine::Transform* child : centre->achievementListController->achievementContainer->Children())
    if (auto* row = child->GetGameObject()->GetComponent<AchievementItemController>()) rows.push_back(row);
  const auto rowOf = [&rows](const std::string& id) -> AchievementItemController* {
    for (AchievementItemController* row : rows)
      if (row->ShownAchievement()->Id() == id) return row;
    return nullptr;
  };
  AchievementItemController* won = rowOf("win_dawn_run");
  ASSERT_NE(won, nullptr);
  EXPECT_TRUE(won->ShownAchievement()->Collected());
  EXPECT_FALSE(won->locked->ActiveSelf());
  EXPECT_FALSE(won->progressContainer->ActiveSelf());
  for (AchievementItemController* row : rows) {
    if (row == won) break;
    EXPECT_TRUE(row->ShownAchievement()->Collected())
        << row->ShownAchievement()->Id() << " before the won row";
  }
  AchievementItemController* counting = rowOf("three_free_play_wins");
  ASSERT_NE(counting, nullptr);
  EXPECT_EQ(counting->txtProgressDetail->Text(), "1 / 3");
  engine::PlayerPrefs::Use(nullptr);
  std::filesystem::remove_all(folder);
}

// The rewards promised by a killed run, handed over at the next start, killed after each commit of that
// start: paid once, whatever the kill.
TEST_F(AchievementEndToEnd, PromisedRewardsAreHandedOverOnceWhateverCommitAKillFollows) {
  const engine::testing::TempFolder seed;
  ASSERT_TRUE(engine::testing::SeedFolder(
      seed.Path(), {{PendingAchievementRewards::kPrefKey, std::string(R"(["win_dawn_run","flawless_song"])")},
                    {"AchievementStorage_Collected_win_dawn_run", 1},
                    {"AchievementStorage_Collected_flawless_song", 1},
                    {"PlayerCoin", 65}}));
  engine::testing::KillSweepResult result;
  EXPECT_TRUE(engine::testing::RunKillSweep({.scenario = "StartAtHomeForAchievements",
                                             .restart = "StartAtHomeForAchievements",
                                             .seed = seed.Path(),
                                             .keys = {"PlayerCoin", PendingAchievementRewards::kPrefKey}},
                                            &result));
  EXPECT_NE(result.before["PlayerCoin"], "i:65") << "the restart pays what was promised";
}

// The won song's rewards handed over a few seconds into its result, the run killed after each of its
// commits and started again: paid once, never twice, and a kill between the play's own coins and the
// judging of its achievements has the next start judge them.
TEST_F(AchievementEndToEnd, AWinsRewardsArePaidOnceWhateverCommitAKillFollows) {
  const engine::testing::TempFolder seed;
  ASSERT_TRUE(engine::testing::SeedFolder(seed.Path(), {{"PlayerCoin", 65}}));
  engine::testing::KillSweepResult result;
  EXPECT_TRUE(engine::testing::RunKillSweep(
      {.scenario = "WinTheDawnRunPastTheHandOver",
       .restart = "StartAtHomeForAchievements",
       .seed = seed.Path(),
       .keys = {"PlayerCoin", PendingAchievementRewards::kPrefKey, PlayToJudge::kPrefKey,
                "AchievementStorage_Collected_win_dawn_run"}},
      &result));
  RecordProperty("commits", result.commits);
}

}  // namespace
}  // namespace tapline::testing
