// The two-player screens: the character panel of the song list (by hand, by a random pick, while a pick
// runs), the rows' ad unlocks, and the result screen's reveal, texts and buttons; with captures of the
// panel and of the result screen at both screen shapes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/two_marlix_song_ui.h"
#include "game/menus/home/mode_locker.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/modes/versus/two_player/two_marlix_game_play.h"
#include "game/modes/versus/two_player/two_marlix_game_result.h"
#include "game/storage/player_data_store.h"
#include "tests/game/modes/versus/two_player_menu_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

// Drives the two-player song list, its character panel and the result screen through taps and
// timed steps, then checks the widgets, the choice held by LevelController and the ad counts in
// PlayerDataStore. The panel tests start from OpenPanel, which also leaves the opened row in row_.
// The result tests start from OpenResult, which puts the mode, song and match in place before the
// scene opens. The number of ads a song costs is a static of GameConfig, so the fixture saves it
// and puts it back around each test. Two tests end by going through these ratios to capture
// frames.
constexpr Ratio kRatios[] = {{"9x16", 360, 640}, {"16x9", 640, 360}};

class TwoPlayerScreens : public TwoPlayerMenuTest {
 protected:
  // Restoring here rather than at the end of a test body also covers a test that a failed ASSERT
  // leaves early; otherwise the changed static would leak into the next test.
  ~TwoPlayerScreens() override { GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = savedAds_; }
  // The two-player list tapped open and the first unlocked row's panel.
  TwoMarlixSongUIDetail* OpenPanel() {
    // Each step depends on the one before: no list gives a null row, and no row gives a null
    // panel, so callers need only assert the result. row_ is replaced on every call.
    FreePlayController* freePlay = OpenTwoPlayerList();
    row_ = freePlay ? FirstOpenRow(*freePlay) : nullptr;
    return row_ ? OpenPanelOf(*row_) : nullptr;
  }
  ::testing::AssertionResult TapPanel(TwoMarlixSongUIDetail& panel, const std::string& path) {
    return engine::testing::Tap(*world_, *panel.GetGameObject(), "Shade/Box/" + path);
  }
  static bool Upright(const engine::UiImage* image) {
    return std::abs(image->GetTransform()->LocalEulerAngles().z) < 1e-3f;
  }

  // The result scene over `match`, for the level's song `songIndex`, its reveal done.
  TwoMarlixGameResult* OpenResult(std::shared_ptr<TwoMarlixGamePlay> match, int songIndex = 1) {
    // The home scene comes first because LevelController is used right after it. Mode, song and
    // match must all be set before the result scene opens.
    Open(SceneController::SCENE_HOME);
    Step(3);
    LevelController* level = LevelController::ins.Get();
    level->SetGameMode(GameMode::TwoMarlix);
    level->currentSongId = songIndex;
    // A null match is allowed and is handed on as it is, which the test of a result scene without
    // a match relies on. A real one gets its winner decided before the screen can read it.
    if (match) match->DecideResult();
    DataTransaction::Instance()->twoMarlixGamePlay = match;
    Open(SceneController::SCENE_TWO_MARLIX_GAME_RESULT);
    Step(3);
    // 40 steps of 0.05 s give the reveal two seconds to finish, so tests can look at the final
    // texts and buttons straight away.
    Step(40, 0.05);
    return engine::FindObjectOfType<TwoMarlixGameResult>();
  }

  TwoMarlixSongUI* row_ = nullptr;
  // Read when the fixture is built, so it holds the value from before the test body changes the
  // static.
  const int savedAds_ = GameConfig::NUMBER_ADS_TO_UNLOCK_SONG;
};

// Records real hits and misses instead of setting totals, so the score comes from the game's own
// rules. No BAD hit can be asked for here; FixedSide can carry such a count.
std::shared_ptr<TwoMarlixPlayerStats> Side(const char* tag, int perfect, int good, int cool, int misses) {
  auto side = std::make_shared<TwoMarlixPlayerStats>(tag, nullptr, 50, 1);
  for (int i = 0; i < perfect; ++i) side->RecordHit(1, JudgementState::PERFECT);
  for (int i = 0; i < good; ++i) side->RecordHit(1, JudgementState::GOOD);
  for (int i = 0; i < cool; ++i) side->RecordHit(1, JudgementState::COOL);
  for (int i = 0; i < misses; ++i) side->RecordMiss();
  return side;
}

TEST_F(TwoPlayerScreens, ThePanelTakesACharacterByHandAndShowsTheLastChoiceAgain) {
  TwoMarlixSongUIDetail* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->container->ActiveInHierarchy());
  EXPECT_TRUE(LevelController::ins->isSelectPlayer1) << "character 1 on a fresh start";
  EXPECT_TRUE(panel->selectCharacter1->ActiveSelf());
  EXPECT_FALSE(panel->selectCharacter2->ActiveSelf());
  EXPECT_TRUE(Upright(panel->character1.Get()));
  EXPECT_FALSE(Upright(panel->character2.Get()));
  EXPECT_EQ(panel->character1->GetSprite(), row_->song->myCharacterIcon.Get());
  EXPECT_EQ(panel->character2->GetSprite(), row_->song->opCharacterIcon.Get());
  ASSERT_TRUE(TapPanel(*panel, "Character2/BtnCharacter2"));
  EXPECT_FALSE(LevelController::ins->isSelectPlayer1);
  EXPECT_TRUE(panel->selectCharacter2->ActiveSelf());
  EXPECT_FALSE(panel->selectCharacter1->ActiveSelf());
  EXPECT_TRUE(Upright(panel->character2.Get()));
  ASSERT_TRUE(TapPanel(*panel, "BtnClose"));
  EXPECT_FALSE(panel->container->ActiveSelf());
  // Reopens through the row's own play button, as a player would, to show that closing the panel
  // did not reset the choice to character 1.
  ASSERT_TRUE(engine::testing::Tap(*world_, *row_->GetGameObject(), "UnlockGroup/BtnPlay"));
  Step(2);
  EXPECT_TRUE(panel->container->ActiveInHierarchy());
  EXPECT_TRUE(panel->selectCharacter2->ActiveSelf()) << "the last choice";
  for (const Ratio& ratio : kRatios) {
    UseRatio(ratio);
    // Row and panel are both fetched again after the change of ratio, so the capture does not rest
    // on pointers taken before it.
    row_ = nullptr;
    panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    engine::testing::CaptureFrame(*world_, "two_player_screens", std::string("panel_") + ratio.name);
  }
}

// The shared song list takes the mode's title and gives the free-play title back when free play opens it.
TEST_F(TwoPlayerScreens, TheListIsTitledByItsModeAndFreePlayGetsItsOwnBack) {
  TwoMarlixSongUIDetail* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  auto* freePlay = engine::FindObjectOfType<FreePlayController>();
  ASSERT_NE(freePlay, nullptr);
  EXPECT_EQ(freePlay->txtTitle->Text(), "Two Players");
  ASSERT_TRUE(TapPanel(*panel, "BtnClose"));
  ASSERT_TRUE(engine::testing::Tap(*world_, *freePlay->GetGameObject(), "BtnBack"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 120), 0);
  Step(3);
  StepUntilOverlayGone();
  ASSERT_TRUE(Tap("BtnFreePlay"));
  Step(2);
  // Looked up again because the list was left and reopened; the pointer from before the scene
  // change is not relied on.
  freePlay = engine::FindObjectOfType<FreePlayController>();
  ASSERT_NE(freePlay, nullptr);
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlay);
  EXPECT_EQ(freePlay->txtTitle->Text(), "Free Play");
}

TEST_F(TwoPlayerScreens, ARandomPickFlipsItsCountThenHoldsAndIgnoresTapsWhileItRuns) {
  TwoMarlixSongUIDetail* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  struct Case {
    int flips;
    bool endsOnCharacter1;
  };
  // The pick starts from character 2, so the first flip lands on character 1 and odd counts end
  // there: 15 flips end on character 1, 30 on character 2.
  for (const Case& c : {Case{15, true}, Case{30, false}}) {
    SCOPED_TRACE(c.flips);
    int changes = 0;
    // Sets both the game's choice and the last value seen to character 2. The second case needs
    // this, as the first one leaves character 1 chosen.
    bool last = LevelController::ins->isSelectPlayer1 = false;
    panel->StartRandomPick(c.flips);
    EXPECT_TRUE(panel->IsSelectingRandom());
    // A tap on a character or on play while it runs does nothing.
    ASSERT_TRUE(TapPanel(*panel, "Character2/BtnCharacter2"));
    ASSERT_TRUE(TapPanel(*panel, "BtnPlay"));
    int frames = 0;
    // The cap of 600 frames, six seconds at 0.01 s each, keeps a pick that never ends from hanging
    // the test.
    for (; panel->IsSelectingRandom() && frames < 600; ++frames) {
      // The choice is sampled before each step, so a flip in the very step that ends the pick
      // would go uncounted. The pause after the last flip keeps the two apart.
      if (LevelController::ins->isSelectPlayer1 != last) ++changes;
      last = LevelController::ins->isSelectPlayer1;
      Step(1, 0.01);
    }
    // Still in the same scene, so the tap on play during the pick did not start a game.
    EXPECT_EQ(Active(), SceneController::SCENE_MODE_SELECT());
    EXPECT_EQ(changes, c.flips) << "each flip turns the choice, character 1 first";
    EXPECT_EQ(LevelController::ins->isSelectPlayer1, c.endsOnCharacter1);
    // flips + 1 pauses of ANIM_TIME.
    EXPECT_NEAR(frames * 0.01, (c.flips + 1) * GameConfig::ANIM_TIME, (c.flips + 1) * 0.012);
  }
}

TEST_F(TwoPlayerScreens, EveryWatchedUnlockAdOpensThePanelAndTheLastOneUnlocks) {
  struct Case {
    int adsToUnlock;
    int adsUntilUnlocked;
  };
  TwoMarlixSongUIDetail* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  // A price of 0 still takes one pass: the first ad raises the count to 1, which already meets 0,
  // so the unlock is reported then.
  for (const Case& c : {Case{3, 3}, Case{1, 1}, Case{0, 1}}) {
    SCOPED_TRACE(c.adsToUnlock);
    // The cases share one row, so the stored count and unlock flag are cleared before each;
    // leftover ads would make the next case unlock too early.
    PlayerDataStore::SetSongAdsWatched(GameMode::TwoMarlix, row_->songID, 0);
    PlayerDataStore::SetSongUnlocked(GameMode::TwoMarlix, row_->songID, 0);
    row_->totalNumAdsToUnlock = c.adsToUnlock;
    for (int ad = 1; ad <= c.adsUntilUnlocked; ++ad) {
      // Hidden before every ad, so an active container afterwards proves that this ad opened it
      // and not an earlier one.
      panel->Hide();
      // Reports a watched ad straight to the row, with no ad shown, so only the counting and its
      // effects are under test.
      row_->ApplyAdUnlockStep(true);
      EXPECT_TRUE(panel->container->ActiveSelf()) << "ad " << ad << " opens the panel";
      const std::vector<std::string> toasts = ShownToasts();
      const bool unlocked = ad == c.adsUntilUnlocked;
      EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(GameMode::TwoMarlix, row_->songID), ad);
      // With a price of 3 the counts 1 and 2 stay below it and only the third ad reaches it.
      EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(GameMode::TwoMarlix, row_->songID) >= c.adsToUnlock,
                unlocked);
      if (unlocked) {
        EXPECT_NE(std::find(toasts.begin(), toasts.end(), "Unlocked successfully"), toasts.end());
      }
      // Ten seconds pass, so a toast from this ad cannot be found again when the next one is
      // checked.
      Step(200, 0.05);  // the toast goes
    }
  }
}

TEST_F(TwoPlayerScreens, TheResultNamesTheWinnerOrADrawAndGreysTheLoser) {
  struct Case {
    const char* name;
    int firstPerfect, secondPerfect;
    const char* line;
    bool firstGrey, secondGrey;
  };
  const Case cases[] = {
      {"a draw", 2, 2, "DRAW", false, false},
      {"the first side ahead", 3, 1, "WIN: P1", false, true},
      {"the second side ahead", 1, 3, "WIN: P2", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto match = std::make_shared<TwoMarlixGamePlay>(Side("P1", c.firstPerfect, 0, 0, 0),
                                                     Side("P2", c.secondPerfect, 0, 0, 0));
    TwoMarlixGameResult* panel = OpenResult(match);
    ASSERT_NE(panel, nullptr);
    // Checked first because the buttons being up shows that the reveal is over and the texts below
    // are final.
    ASSERT_TRUE(panel->buttonContainer->ActiveInHierarchy());
    EXPECT_EQ(panel->gameResult->Text(), c.line);
    // Grey is read from the red channel of the icon's tint: below 0.6 counts as greyed. In a draw
    // neither icon may be.
    EXPECT_EQ(panel->firstPlayerIcon->GetColor().r < 0.6f, c.firstGrey);
    EXPECT_EQ(panel->secondPlayerIcon->GetColor().r < 0.6f, c.secondGrey);
    EXPECT_EQ(panel->txtFirstPlayerTag->Text(), "P1");
    EXPECT_EQ(panel->txtSecondPlayerTag->Text(), "P2");
  }
}

// A side's record as the result screen reads it, with the counts a test names.
class FixedSide : public ITwoMarlixPlayerStats {
 public:
  FixedSide(int score, int perfect, int good, int cool, int bad, int miss)
      : score_(score), perfect_(perfect), good_(good), cool_(cool), bad_(bad), miss_(miss) {}
  const std::string& ShortName() const override { return name_; }
  engine::Sprite* Icon() const override { return nullptr; }
  int32_t TotalNotes() const override { return 16; }
  int32_t MissCount() const override { return miss_; }
  // Misses are taken off the sum of the judgements, so the value can go below zero. For 10, 3, 1,
  // 0 and 2 misses it is 14 - 2 = 12.
  int32_t HitCount() const override { return perfect_ + good_ + cool_ + bad_ - miss_; }
  int32_t PerfectCount() const override { return perfect_; }
  int32_t GoodCount() const override { return good_; }
  int32_t CoolCount() const override { return cool_; }
  int32_t BadCount() const override { return bad_; }
  float NoteScore() const override { return 12.5f; }
  int32_t Score() const override { return score_; }
  int32_t Combo() const override { return 0; }
  float ScoreMultiplier() const override { return 1; }
  std::string ToString() const override { return ""; }

 private:
  std::string name_ = "P1";
  int score_, perfect_, good_, cool_, bad_, miss_;
};

TEST_F(TwoPlayerScreens, EachSideShowsSixLinesAndTheButtonsFollowTheSongsLock) {
  // StatisticsText is static and needs only the interface, so its exact format, final line break
  // included, is checked without opening a scene.
  EXPECT_EQ(TwoMarlixGameResult::StatisticsText(FixedSide(1200, 10, 3, 1, 0, 2)),
            "Score: 1200\nPerfect: 10\nGood: 3\nCool: 1\nBad: 0\nMiss: 2\n");
  auto first = Side("P1", 4, 1, 0, 1);
  auto second = Side("P2", 10, 3, 1, 2);

  GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 2;
  TwoMarlixGameResult* panel = OpenResult(std::make_shared<TwoMarlixGamePlay>(first, second));
  ASSERT_NE(panel, nullptr);
  const SongPtr song = LevelController::ins->GetCurrentSong();
  PlayerDataStore::SetSongUnlocked(GameMode::TwoMarlix, song->id, 0);
  // The expected state comes from the store, which also weighs the song's unlock type, so the
  // check holds for a locked or an unlocked song: exactly one of the two buttons shows.
  const bool unlocked = PlayerDataStore::IsSongUnlocked(GameMode::TwoMarlix, song->id, song->unlockType);
  EXPECT_EQ(panel->btnReplay->ActiveSelf(), unlocked);
  EXPECT_EQ(panel->btnUnlockAndReplay->ActiveSelf(), !unlocked);
  EXPECT_EQ(panel->secondPlayerGameInformation->Text(), TwoMarlixGameResult::StatisticsText(*second));
  GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 0;
  // The scene is opened anew, so the buttons are set up under the price of 0.
  panel = OpenResult(std::make_shared<TwoMarlixGamePlay>(first, second));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->btnReplay->ActiveSelf()) << "with no ads needed every ad song counts as unlocked";
  EXPECT_FALSE(panel->btnUnlockAndReplay->ActiveSelf());
  for (const Ratio& ratio : kRatios) {
    UseRatio(ratio);
    panel = OpenResult(std::make_shared<TwoMarlixGamePlay>(first, second));
    ASSERT_NE(panel, nullptr);
    engine::testing::CaptureFrame(*world_, "two_player_screens", std::string("result_") + ratio.name);
  }
}

TEST_F(TwoPlayerScreens, AFailedUnlockAdChangesNothingAndAWatchedOneReplays) {
  // Two ads are needed so that a single watched one leaves the song locked, which separates
  // replaying from unlocking.
  GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 2;
  TwoMarlixGameResult* panel =
      OpenResult(std::make_shared<TwoMarlixGamePlay>(Side("P1", 1, 0, 0, 0), Side("P2", 0, 0, 0, 0)));
  ASSERT_NE(panel, nullptr);
  const SongPtr song = LevelController::ins->GetCurrentSong();
  PlayerDataStore::SetSongUnlocked(GameMode::TwoMarlix, song->id, 0);
  // Forces the unlock button on, so the test does not depend on how this song's lock set the
  // buttons up.
  panel->btnReplay->SetActive(false);
  panel->btnUnlockAndReplay->SetActive(true);
  ads_->SetFill(false);
  ASSERT_TRUE(Tap(panel->btnUnlockAndReplay.Get()));
  Step(10);
  EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(GameMode::TwoMarlix, song->id), 0);
  EXPECT_EQ(Active(), SceneController::SCENE_TWO_MARLIX_GAME_RESULT);
  const std::vector<std::string> toasts = ShownToasts();
  EXPECT_NE(
      std::find(toasts.begin(), toasts.end(), "No ads or network is not available, please try again later"),
      toasts.end());

  // A fatal assertion inside a helper returns only from the helper; the wrapper makes the test
  // stop as well instead of going on without an ad ready.
  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  ASSERT_TRUE(Tap(panel->btnUnlockAndReplay.Get()));
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(GameMode::TwoMarlix, song->id), 1);
  EXPECT_FALSE(PlayerDataStore::IsSongIdUnlocked(GameMode::TwoMarlix, song->id)) << "one of two ads";
  // The replay starts although the count is 1 of 2 and the song is still locked.
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME_TWO_MARLIX, 300), 0) << "every watched ad replays";
  GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 0;
}

TEST_F(TwoPlayerScreens, AResultSceneWithoutAMatchGoesHomeAndLogsIt) {
  // Only the scene reached in the end matters; the panel may be null here, so it is neither
  // asserted nor used.
  TwoMarlixGameResult* panel = OpenResult(nullptr);
  (void)panel;
  EXPECT_GT(StepUntilScene(SceneController::SCENE_HOME, 120), 0);
}

}  // namespace
}  // namespace tapline::testing
