// The song result scene as composed: the report on the activity bus, the reveal, the rating, the buttons,
// the unlocks and the ways on (next song, replay with its boost offer, home).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/store_review.h"
#include "engine/text/strings.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/achievements/game_activities.h"
#include "game/ads/ads_manager.h"
#include "game/ads/app_open_ads_manager.h"
#include "game/ads/banner_ads.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_activity_center.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/net/leaderboards/game_mode_leaderboard_registry.h"
#include "game/results/game_result_scene_controller.h"
#include "game/results/vantor_game_result.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/storage/stored_date.h"
#include "game/ui/ranking/song_leaderboard_controller.h"
#include "tests/game/net/leaderboards/mode_board_server.h"
#include "tests/game/results/result_scene_fixture.h"

namespace tapline::testing {
namespace {

using engine::GameObject;

// Starts each test from a win at 95 percent with 4321 points. A test that needs another outcome
// records it again before it calls OpenResult.
class ResultScene : public ResultSceneTest {
 protected:
  ResultScene() {
    level_->currentScore = 4321;
    level_->isBotPlay = false;
    Won(95, RatingLevel::Excellent);
  }

  // The record of a play with the given outcome.
  void Record(GameResultType result, float accuracy, RatingLevel rating) {
    // The record is one shared instance, so each call sets all of these fields anew and nothing is
    // carried over from an earlier row. A test that wants its own topPercent, coinBonus or
    // hasCustomSong must set it after this call, or the value is overwritten.
    DataTransaction* record = DataTransaction::Instance();
    record->gameResult = result;
    // The five counts add up to 100 notes: 90 + 5 + 3 + 1 + 1.
    record->perfectCount = 90;
    record->goodCount = 5;
    record->coolCount = 3;
    record->badCount = 1;
    record->missCount = 1;
    record->gameAccuracy = accuracy;
    record->topPercent = 5;
    record->ratingFC = "SDCB";
    record->ratingLevel = rating;
    record->coinBonus = 3;
    record->xCoinTimes = 1;
    record->playerPP = 0;
    record->hasCustomSong = false;
    // A new recorder for each call gives every recorded play its own identity, which the activity
    // test compares by pointer. The accuracy is stored both here and in gameAccuracy, and the
    // music test sets the two apart on purpose.
    record->matchRecorder = std::make_shared<MatchRecorder>();
    record->matchRecorder->accuracy = accuracy;
  }
  void Won(float accuracy, RatingLevel rating) { Record(GameResultType::WIN, accuracy, rating); }
  void Lost() { Record(GameResultType::LOSE, 40, RatingLevel::Bad); }

  void OpenResult() { Open(SceneController::SCENE_GAME_RESULT()); }
  // Looked up on each call and not kept, so a helper used after another OpenResult does not go
  // through a pointer from the scene before.
  VantorGameResult* Panel() { return engine::FindObjectOfType<VantorGameResult>(true); }
  using ResultSceneTest::Shown;
  // Finds the object by name where the inherited overload takes a reference. The using declaration
  // keeps that overload visible, since a function of the same name declared here would otherwise
  // hide it.
  bool Shown(const char* name) {
    GameObject* object = GameObject::Find(name);
    return object && object->ActiveInHierarchy();
  }
  // Invokes the handler directly without looking at whether the button is visible, so tests that
  // care assert Shown first. The ASSERT ends this helper, not the test that called it.
  void Click(const char* name) {
    GameObject* object = GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->onClick.Invoke();
  }
  std::string ResultText() { return Panel()->txtResult->Text(); }
  // The column of the judgement numbers beside the names, line for line.
  std::vector<std::string> Values() { return engine::Strings::Split(Panel()->txtResultValues->Text(), "\n"); }
};

TEST_F(ResultScene, ReportsTheEndedPlayOnceByItsOutcome) {
  struct Row {
    const char* name;
    GameResultType result;
    bool recorded;
    const char* expected;  // the activity's class, or nothing
  };
  for (const Row& row : {Row{"won", GameResultType::WIN, true, "FinishedSongActivity"},
                         Row{"lost", GameResultType::LOSE, true, "GameFinishedActivity"},
                         Row{"broken", GameResultType::CHALLENGE_BROKEN, true, "GameFinishedActivity"},
                         Row{"no play recorded", GameResultType::LOSE, false, nullptr}}) {
    SCOPED_TRACE(row.name);
    Record(row.result, 80, RatingLevel::Great);
    // Without a recorder, match below is null as well, so the row fails if one of the two
    // activities is queued with a null recorder.
    if (!row.recorded) DataTransaction::Instance()->matchRecorder = nullptr;
    const std::shared_ptr<MatchRecorder> match = DataTransaction::Instance()->matchRecorder;
    OpenResult();
    Step();
    EXPECT_TRUE(Shown(Controller()->gGameResult));
    int finished = 0, ended = 0;
    // The queue may still hold activities of earlier rows. Comparing the recorder pointer counts
    // the ones that belong to this play.
    for (const auto& activity : GameActivityCenter::Instance()->QueuedActivities()) {
      if (auto* won = dynamic_cast<FinishedSongActivity*>(activity.get());
          won && won->MatchRecorder() == match)
        ++finished;
      if (auto* over = dynamic_cast<GameFinishedActivity*>(activity.get());
          over && over->MatchRecorder() == match)
        ++ended;
    }
    // A null expectation becomes an empty string, which equals neither class name, so both counts
    // must be 0. The other rows check both counts too: a win must queue one FinishedSongActivity
    // and no GameFinishedActivity for the same recorder.
    const std::string expected = row.expected ? row.expected : "";
    EXPECT_EQ(finished, expected == "FinishedSongActivity" ? 1 : 0);
    EXPECT_EQ(ended, expected == "GameFinishedActivity" ? 1 : 0);
  }
}

// The reveal's lines, the time each came, at two frame rates: the set-up must follow the panel's start.
TEST_F(ResultScene, TheRevealShowsOneLineEvery0535Seconds) {
  for (double frame : {1.0 / 60, 1.0 / 30}) {
    SCOPED_TRACE(frame);
    Won(95, RatingLevel::Excellent);
    OpenResult();
    std::vector<double> times;
    double time = 0;
    std::string shown;
    // Covers 6.8 seconds of game time, about 408 frames at 1/60 or 204 at 1/30. Nine lines have
    // eight gaps of 0.535 seconds, 4.28 in all, which leaves some 2.5 seconds for what comes
    // before the first line.
    for (int i = 0; i < static_cast<int>(6.8 / frame); ++i) {
      Step(1, frame);
      time += frame;
      // The panel is tested first because it need not exist on the first frames. A time is noted
      // when the text changes to something that is not empty, so clearing the text does not count
      // as a line.
      if (Panel() && ResultText() != shown) {
        shown = ResultText();
        if (!shown.empty()) times.push_back(time);
      }
    }
    // Eight judgement lines and the top line (PP ranking is off).
    ASSERT_EQ(times.size(), 9u) << ResultText();
    // A line can appear only on a frame, so a gap is rounded to whole frames. At 1/30 the 0.535
    // seconds are 16.05 frames, which gives gaps of 16 or 17 frames, 0.533 or 0.567 seconds, both
    // within one frame of the target.
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.535, frame + 0.001);
    EXPECT_TRUE(Panel()->isResultShown);
    // The score is filled up to ten digits with zeros in a colour of their own: six zeros before
    // the four digits of 4321. The sample score 123 in the next test gets seven.
    EXPECT_EQ(Panel()->txtScore->Text(), "<color=#0A09AB>000000</color>4321");
    EXPECT_EQ(Panel()->txtSongName->Text(), "Mira - Song w1-a");
    EXPECT_EQ(Panel()->gameResultText->Text(), "<color=#FBEF73>VICTORY</color>");
  }
}

// Opened without a play, the panel's start fills the sample record, and the reveal shows that.
TEST_F(ResultScene, TheRevealSetUpComesAfterThePanelsStartAtAnyFrameRate) {
  for (double frame : {1.0 / 60, 1.0 / 30}) {
    SCOPED_TRACE(frame);
    DataTransaction* record = DataTransaction::Instance();
    // These values make the record count as default, which the assertion below confirms before the
    // scene opens. A field left over from an earlier play would keep the sample from being used.
    record->perfectCount = record->goodCount = record->coolCount = record->badCount = record->missCount = 0;
    record->gameAccuracy = 0;
    record->topPercent = 0;
    record->ratingFC = "";
    record->gameResult = GameResultType::LOSE;
    record->coinBonus = 0;
    record->xCoinTimes = 1;
    ASSERT_TRUE(record->IsDefault());
    OpenResult();
    // After 1.2 seconds the reveal has begun but is far from its end, so the checks look at the
    // first line and its number.
    Step(static_cast<int>(1.2 / frame), frame);
    EXPECT_EQ(Panel()->txtScore->Text(), "<color=#0A09AB>0000000</color>123");
    // The first 12 characters are the 11 of the heading and its line break.
    EXPECT_EQ(ResultText().substr(0, 12), "TOTAL NOTES\n");
    EXPECT_EQ(Values().front(), "677");
    // The record was set to LOSE above, so the victory title can come only from the sample. A
    // set-up that ran before the panel's start would have read the zeros and the loss instead.
    EXPECT_EQ(Panel()->gameResultText->Text(), "<color=#FBEF73>VICTORY</color>");
  }
}

TEST_F(ResultScene, TheLinesFollowPracticeBotPlayPpAndTheTopPercent) {
  struct Row {
    const char* name;
    bool practice, bot, pp;
    int top;
    std::string first;  // the first line
    bool ppLine, topLine;
  };
  // The top line has its limit between 90, which still shows it, and 91, which does not. When
  // practice and bot play are both on, the practice heading wins, the PP line stays and the top
  // line is dropped even at 5 percent.
  const std::vector<Row> rows = {
      {"normal, top 90", false, false, false, 90, "TOTAL NOTES\n", false, true},
      {"normal, top 91", false, false, false, 91, "TOTAL NOTES\n", false, false},
      {"normal with PP", false, false, true, 90, "TOTAL NOTES\n", true, true},
      {"practice and bot play", true, true, true, 5, "PRACTICE MODE", true, false},
      {"bot play", false, true, false, 5, "BOT PLAY", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Won(95, RatingLevel::Excellent);
    // Set after Won, which writes 5 and 0 into these two fields.
    DataTransaction::Instance()->topPercent = row.top;
    DataTransaction::Instance()->playerPP = 12;
    level_->gameMode = row.practice ? GameMode::PracticeFreePlay : GameMode::FreePlay;
    level_->isBotPlay = row.bot;
    ConfigOverride pp(GameConfig::PP_RANKING_ENABLE, row.pp ? 1 : 0);
    ConfigOverride api(GameConfig::IS_CALL_API_REQUEST, row.pp ? 1 : 0);
    OpenResult();
    Step(3);
    // Six seconds in coarse frames. The longest row has ten lines, so nine gaps of 0.535 seconds,
    // about 4.8 in all; rounded up to 0.6 each by the 0.1 second frames they take 5.4, which still
    // fits.
    Step(60, 0.1);
    const std::string text = ResultText();
    EXPECT_EQ(text.substr(0, row.first.size()), row.first);
    const std::vector<std::string> names = engine::Strings::Split(text, "\n");
    const std::vector<std::string> values = Values();
    // Names and values are two texts that must agree line by line. The rating's index is searched
    // for and not fixed, because the first line differs between the rows, and the bound is
    // asserted before the values are indexed.
    const auto rating = std::find(names.begin(), names.end(), "RATING:");
    ASSERT_NE(rating, names.end()) << text;
    ASSERT_LT(static_cast<size_t>(rating - names.begin()), values.size());
    EXPECT_EQ(values[static_cast<size_t>(rating - names.begin())], "SDCB") << "the rating beside its name";
    EXPECT_EQ(text.find("PP: 12") != std::string::npos, row.ppLine) << text;
    EXPECT_EQ(text.find("% player") != std::string::npos, row.topLine) << text;
    if (row.ppLine && row.topLine) {
      // Where both lines are present, PP comes before the top percentage.
      EXPECT_LT(text.find("PP: 12"), text.find("% player"));
    }
  }
}

// After the last line the free-play modes list the recommended songs, once per panel, as cells without
// the preview button; other modes and the switched-off list end the reveal without it.
TEST_F(ResultScene, TheRecommendedSongsFollowTheLastLineOnceInFreePlayModes) {
  struct Row {
    const char* name;
    GameMode mode;
    int enabled;
    bool listed;
  };
  ConfigOverride noNewest(GameConfig::NUM_SONGS_NEW_IN_LIST, 0);
  for (const Row& row :
       {Row{"free play", GameMode::FreePlay, 1, true}, Row{"story", GameMode::StoryMode, 1, false},
        Row{"switched off", GameMode::FreePlay, 0, false}}) {
    SCOPED_TRACE(row.name);
    ConfigOverride enabled(GameConfig::ENABLE_RECOMMEND_SONG_IN_RESULT, row.enabled);
    level_->gameMode = row.mode;
    OpenResult();
    // Reads the container again at each call and passes over children without a SongUI, so it can
    // be polled while the list is being built.
    auto cells = [this] {
      std::vector<SongUI*> found;
      for (engine::Transform* child : Panel()->container->Children())
        if (auto* cell = child->GetGameObject()->GetComponent<SongUI>()) found.push_back(cell);
      return found;
    };
    double time = 0, lastLine = 0, listed = 0;
    std::string shown;
    constexpr double kFrame = 1.0 / 30;
    // Ends as soon as the panel reports its result as shown, with a limit of 240 frames, which is
    // 8 seconds at 1/30. The assertion after the loop tells a finished reveal from one that ran
    // into the limit.
    for (int i = 0; i < 240 && !Panel()->isResultShown; ++i) {
      Step(1, kFrame);
      time += kFrame;
      // Each change of the text moves lastLine on, so after the loop it holds the time of the
      // final line.
      if (ResultText() != shown) shown = ResultText(), lastLine = time;
      // Zero stands for not yet listed, so the first frame with cells is kept and later frames do
      // not overwrite it.
      if (listed == 0 && !cells().empty()) listed = time;
    }
    ASSERT_TRUE(Panel()->isResultShown);
    if (!row.listed) {
      EXPECT_TRUE(cells().empty());
      continue;
    }
    // The list comes one line interval after the last line, as if it were one more line of the
    // reveal.
    EXPECT_NEAR(listed - lastLine, 0.535, kFrame + 0.001);
    const std::vector<SongUI*> list = cells();
    // The level has three songs and the one just played is left out.
    ASSERT_EQ(list.size(), 2u);
    // The next song comes first.
    EXPECT_EQ(list[0]->song->id, "w1-b");
    EXPECT_EQ(list[1]->song->id, "w2-a");
    for (SongUI* cell : list) {
      EXPECT_EQ(cell->gameMode, row.mode);
      EXPECT_TRUE(cell->GetGameObject()->ActiveSelf());
      if (cell->btnPreviewMusic) {
        EXPECT_FALSE(cell->btnPreviewMusic->ActiveSelf());
      }
    }
    // Shown again, the panel keeps its one list.
    Panel()->isResultShown = false;
    // Turning the object off and on with isResultShown cleared gives the panel a chance to list
    // again. The 7 seconds that follow leave room for a whole reveal, and a second listing would
    // make four cells.
    Panel()->GetGameObject()->SetActive(false);
    Panel()->GetGameObject()->SetActive(true);
    Step(70, 0.1);
    EXPECT_EQ(cells().size(), 2u);
  }
}

TEST_F(ResultScene, TheRatingGroupAndMusicComeAtTheCountersEnd) {
  auto clip = [](const char* name) {
    return engine::AudioClip::Create(name, 1, 8000, std::vector<float>(800, 0.1f));
  };
  // These pointers own the clips for the whole test. The panel is handed raw pointers from them,
  // so they must outlive every row.
  auto perfect = clip("bgm-perfect"), normal = clip("bgm-normal"), poor = clip("bgm-poor");
  struct Row {
    const char* name;
    bool won;
    float accuracy;
    RatingLevel rating;
    const char* music;
    const char* group;
  };
  // Two rules are crossed here. The music follows the accuracy of a won play, with limits at 90
  // and 50, and a loss takes the poor clip even at 95. The group follows the rating instead: None
  // at 70 percent shows GroupPoor with the normal music, and both Perfect and PerfectGold show
  // GroupPerfect.
  for (const Row& row : {Row{"90", true, 90, RatingLevel::Excellent, "bgm-perfect", "GroupExcellent"},
                         Row{"50", true, 50, RatingLevel::Good, "bgm-normal", "GroupGood"},
                         Row{"49.99", true, 49.99f, RatingLevel::Bad, "bgm-poor", "GroupPoor"},
                         Row{"gold", true, 100, RatingLevel::PerfectGold, "bgm-perfect", "GroupPerfect"},
                         Row{"great", true, 80, RatingLevel::Great, "bgm-normal", "GroupGreat"},
                         Row{"perfect", true, 100, RatingLevel::Perfect, "bgm-perfect", "GroupPerfect"},
                         Row{"none", true, 70, RatingLevel::None, "bgm-normal", "GroupPoor"},
                         Row{"lost", false, 95, RatingLevel::Bad, "bgm-poor", "GroupLose"}}) {
    SCOPED_TRACE(row.name);
    Record(row.won ? GameResultType::WIN : GameResultType::LOSE, row.accuracy, row.rating);
    DataTransaction::Instance()->gameAccuracy = 12;  // the music follows the match record, not this
    OpenResult();
    VantorGameResult* panel = Panel();
    // The clips are put in before the first step, so they are in place when the counter ends and
    // the music is chosen.
    panel->bgmPerfect = perfect.get();
    panel->bgmNormal = normal.get();
    panel->bgmPoor = poor.get();
    // Ten short frames are too few for the counter to finish, so this checks that the group waits.
    // The 1.2 seconds stepped next let it run out.
    Step(10);
    EXPECT_FALSE(Shown(row.group)) << "the counter is still running";
    Step(12, 0.1);
    EXPECT_TRUE(Shown(row.group));
    EXPECT_EQ(Shown(panel->groupWin), row.won);
    int groups = 0;
    // Adds up the visible groups, each counting as 1, so a second group shown beside the expected
    // one fails the row.
    for (const char* name :
         {"GroupLose", "GroupPerfect", "GroupExcellent", "GroupGreat", "GroupGood", "GroupPoor"})
      groups += Shown(name);
    EXPECT_EQ(groups, 1);
    engine::AudioClip* music = AudioManager2::Instance()->rememberedBGMClip.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Name(), row.music);
  }
}

// The scene's own clips: each accuracy band of a won play has its own music.
TEST_F(ResultScene, TheComposedPanelPlaysItsShippedMusicByAccuracy) {
  // Done before the scene is opened, because this test uses the clips the panel refers to itself
  // and sets none by hand.
  engine::AudioClip::RegisterResourceLoader();
  struct Row {
    float accuracy;
    const char* music;
  };
  // The same limits as with the hand-made clips: 90 is the lowest value tried for the first band,
  // 50 belongs to the middle one, and 49.99 falls to the last.
  for (const Row& row : {Row{90, "cheeringppl"}, Row{50, "winTune"}, Row{49.99f, "gameOverEnd"}}) {
    SCOPED_TRACE(row.accuracy);
    Record(GameResultType::WIN, row.accuracy, RatingLevel::Good);
    OpenResult();
    Step(22, 0.1);
    engine::AudioClip* music = AudioManager2::Instance()->rememberedBGMClip.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Name(), row.music);
    // The name alone would also match an empty clip, so the length shows that there is sound in
    // it.
    EXPECT_GT(music->Length(), 0.5f);
  }
}

TEST_F(ResultScene, AZeroPercentCounterEndsAtOnce) {
  Won(0, RatingLevel::Bad);
  DataTransaction* record = DataTransaction::Instance();
  // Leaves one bad and one missed note, so the counts agree with an accuracy of 0.
  record->perfectCount = record->goodCount = record->coolCount = 0;
  OpenResult();
  // Two frames have to be enough here, while the counter in the rating test is still running after
  // ten. The single confirm sound shows that the end is reached once and not again on the second
  // frame.
  Step(2);
  EXPECT_TRUE(Shown("GroupPoor"));
  EXPECT_EQ(ConfirmSounds(), 1);
}

TEST_F(ResultScene, TheNewHighScoreMarkNeedsAtLeastTheStoredBestAndNoCustomSong) {
  struct Row {
    const char* name;
    int stored;
    bool custom;
    bool mark;
  };
  // The played score is the 4321 set in the constructor, so the rows lie above, on and below the
  // stored best. The custom row would pass by its score against 0, which leaves the custom flag as
  // the reason for the missing mark.
  for (const Row& row : {Row{"above", 4000, false, true}, Row{"equal", 4321, false, true},
                         Row{"below", 5000, false, false}, Row{"custom", 0, true, false}}) {
    SCOPED_TRACE(row.name);
    // Cleared for each row, or the custom row could still meet the 5000 stored by the row before
    // and lose its mark for the wrong reason.
    engine::PlayerPrefs::DeleteAll();
    PlayerDataStore::TrySetHighScore(GameMode::FreePlay, "w1-a", row.stored);
    Won(95, RatingLevel::Excellent);
    DataTransaction::Instance()->hasCustomSong = row.custom;
    OpenResult();
    Step(3);
    EXPECT_EQ(Shown(Panel()->gNewHighScore), row.mark);
  }
}

TEST_F(ResultScene, TheCoinPanelShowsFromOneCoinAndTheCoinsFly) {
  for (int coins : {0, 1, 4}) {
    SCOPED_TRACE(coins);
    Won(95, RatingLevel::Excellent);
    // Set after Won, which writes a bonus of 3.
    DataTransaction::Instance()->coinBonus = coins;
    OpenResult();
    Step(3);
    EXPECT_EQ(Shown("CoinReward"), coins >= 1);
    int launched = 0;
    std::vector<GameObject*> inAir;
    const engine::Transform* flight = Panel()->coinAnimationController->GetTransform();
    // Polls 50 frames of 0.05 seconds, 2.5 seconds in all. The frames are short so that a coin is
    // seen in the air at least once between its launch and its landing.
    for (int i = 0; i < 50; ++i) {
      Step(1, 0.05);
      for (int c = 0; c < flight->ChildCount(); ++c) {
        GameObject* coin = flight->GetChild(c)->GetGameObject();
        const bool known = std::find(inAir.begin(), inAir.end(), coin) != inAir.end();
        // A launch is the change from inactive to active. A coin already in the list is still on
        // the same flight and is not counted twice.
        if (coin->ActiveSelf() && !known) {
          ++launched;
          inAir.push_back(coin);
        } else if (!coin->ActiveSelf() && known) {
          // A coin that has landed leaves the list, so the same object counts again if it is
          // reused for another flight.
          inAir.erase(std::find(inAir.begin(), inAir.end(), coin));
        }
      }
    }
    EXPECT_EQ(launched, coins);
  }
}

// Which buttons a play leaves: mode × outcome × the current and next songs' unlock state.
TEST_F(ResultScene, TheButtonsFollowModeOutcomeAndUnlocks) {
  // With three ads needed and none watched, a song of type ALL stays locked until a row stores its
  // unlock.
  ConfigOverride ads(GameConfig::NUMBER_ADS_TO_UNLOCK_SONG, 3);
  struct Row {
    const char* name;
    GameMode mode;
    bool won, custom, currentUnlocked, nextLocked;
    SongUnlockType nextType;
    int coinSystem;
    // Home, Replay, UnlockAndReplay, Next, UnlockAndNext, UnlockByCoinAndNext, ReplayPractice
    std::vector<bool> shown;
  };
  // A won story song leaves Next as the one way on, even with the next song locked. In free play a
  // locked next song of type ALL can be opened by ad or by coins, while BY_EVENT, or BY_COIN with
  // coins off, offers neither. A loss adds ReplayPractice, except in practice itself.
  const std::vector<Row> rows = {
      {"free, won, next open",
       GameMode::FreePlay,
       true,
       false,
       true,
       false,
       SongUnlockType::ALL,
       1,
       {1, 1, 0, 1, 0, 0, 0}},
      {"free, won, next locked",
       GameMode::FreePlay,
       true,
       false,
       true,
       true,
       SongUnlockType::ALL,
       1,
       {1, 1, 0, 0, 1, 1, 0}},
      {"free, won, next by coin, coins off",
       GameMode::FreePlay,
       true,
       false,
       true,
       true,
       SongUnlockType::BY_COIN,
       0,
       {1, 1, 0, 0, 0, 0, 0}},
      {"free, won, next by event",
       GameMode::FreePlay,
       true,
       false,
       true,
       true,
       SongUnlockType::BY_EVENT,
       1,
       {1, 1, 0, 0, 0, 0, 0}},
      {"free, lost, current locked",
       GameMode::FreePlay,
       false,
       false,
       false,
       true,
       SongUnlockType::ALL,
       1,
       {1, 0, 1, 0, 0, 0, 1}},
      {"free, won, custom",
       GameMode::FreePlay,
       true,
       true,
       true,
       false,
       SongUnlockType::ALL,
       1,
       {1, 1, 0, 0, 0, 0, 0}},
      {"story, won",
       GameMode::StoryMode,
       true,
       false,
       true,
       true,
       SongUnlockType::ALL,
       1,
       {0, 0, 0, 1, 0, 0, 0}},
      {"story, lost",
       GameMode::StoryMode,
       false,
       false,
       true,
       true,
       SongUnlockType::ALL,
       1,
       {1, 1, 0, 0, 0, 0, 1}},
      {"practice, lost, next locked",
       GameMode::PracticeFreePlay,
       false,
       false,
       true,
       true,
       SongUnlockType::ALL,
       1,
       {1, 1, 0, 0, 1, 1, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::PlayerPrefs::DeleteAll();
    // A song of type BY_COIN is locked until its unlock is stored, so currentUnlocked alone
    // decides between Replay and UnlockAndReplay.
    level_->listSong[0]->unlockType = SongUnlockType::BY_COIN;
    level_->listSong[1]->unlockType = row.nextType;
    // Unlocks are stored per mode, so they are written for the mode the row plays in.
    if (row.currentUnlocked) PlayerDataStore::SetSongUnlocked(row.mode, "w1-a", 1);
    if (!row.nextLocked) PlayerDataStore::SetSongUnlocked(row.mode, "w1-b", 1);
    level_->gameMode = row.mode;
    level_->isCustomSong = row.custom;
    ConfigOverride coins(GameConfig::IS_COIN_SYSTEM_ENABLED, row.coinSystem);
    if (row.won)
      Won(95, RatingLevel::Excellent);
    else
      Lost();
    OpenResult();
    Step(2);
    std::vector<bool> shown;
    for (const char* name : {"BtnHome", "BtnReplay", "BtnUnlockAndReplay", "BtnNext", "BtnUnlockAndNext",
                             "BtnUnlockByCoinAndNext", "BtnReplayPractice"})
      shown.push_back(Shown(name));
    EXPECT_EQ(shown, row.shown);
    level_->isCustomSong = false;
  }
}

TEST_F(ResultScene, CoinsEqualToThePriceUnlockTheNextSongAndPlayIt) {
  engine::PlayerPrefs::DeleteAll();
  ConfigOverride ads(GameConfig::NUMBER_ADS_TO_UNLOCK_SONG, 3);
  level_->listSong[1]->unlockType = SongUnlockType::BY_COIN;
  // The price is asked from the song, so the test holds whatever the price is. Coins equal to it
  // must be enough and leave exactly 0.
  const int price = level_->listSong[1]->GetUnlockCoinPrice();
  PlayerDataStore::SetCoins(price);
  OpenResult();
  Step(2);
  ASSERT_TRUE(Shown("BtnUnlockByCoinAndNext"));
  Click("BtnUnlockByCoinAndNext");
  EXPECT_TRUE(PlayerDataStore::IsSongUnlocked(GameMode::FreePlay, level_->listSong[1]->id,
                                              level_->listSong[1]->unlockType));
  EXPECT_EQ(PlayerDataStore::GetCoins(), 0);
  EXPECT_EQ(level_->GetCurrentSong()->id, "w1-b") << "the next song is entered";

  // One coin short: nothing is stored.
  engine::PlayerPrefs::DeleteAll();
  // The purchase above moved the level on to w1-b, so it is set back to w1-a. Clearing the
  // preferences has also removed the stored unlock, without which the coin button would not be
  // offered again.
  level_->currentSongId = 0;
  PlayerDataStore::SetCoins(price - 1);
  OpenResult();
  Step(2);
  Click("BtnUnlockByCoinAndNext");
  EXPECT_FALSE(PlayerDataStore::IsSongUnlocked(GameMode::FreePlay, level_->listSong[1]->id,
                                               level_->listSong[1]->unlockType));
  EXPECT_EQ(PlayerDataStore::GetCoins(), price - 1);
  EXPECT_EQ(level_->GetCurrentSong()->id, "w1-a");
}

TEST_F(ResultScene, EachWatchedAdCountsAndTheNextSongPlaysEvenBeforeItUnlocks) {
  struct Row {
    int needed, watchedBefore;
    int stored;
    bool unlocked;
  };
  // With three needed, a second ad is stored but does not unlock; with one needed, the first ad
  // does. A stored count of -4 is treated as 0, so one ad makes it 1 and not -3.
  for (const Row& row : {Row{3, 1, 2, false}, Row{1, 0, 1, true}, Row{3, -4, 1, false}}) {
    // The trace is a number made of both values: 31, 10 and 26 for the three rows.
    SCOPED_TRACE(row.needed * 10 + row.watchedBefore);
    engine::PlayerPrefs::DeleteAll();
    ConfigOverride ads(GameConfig::NUMBER_ADS_TO_UNLOCK_SONG, row.needed);
    // The row before ended on the next song, so each row has to go back to the first.
    level_->currentSongId = 0;
    // A count of 0 is not written, so that row also covers a song with no stored count.
    if (row.watchedBefore != 0)
      PlayerDataStore::SetSongAdsWatched(GameMode::FreePlay, "w1-b", row.watchedBefore);
    ads_->SetFill(true);
    OpenResult();
    AdsManager::Instance()->IsRewardedInterstitialAdReady();
    Step(3);
    ASSERT_TRUE(Shown("BtnUnlockAndNext"));
    Click("BtnUnlockAndNext");
    ASSERT_FALSE(ads_->Shown().empty());
    // The reward is raised before the ad closes, and the two frames after it let the scene act on
    // both.
    ads_->Shown().back()->RaiseReward({});
    ads_->Shown().back()->closed.Raise();
    Step(2);
    EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(GameMode::FreePlay, "w1-b"), row.stored);
    EXPECT_EQ(PlayerDataStore::IsSongUnlocked(GameMode::FreePlay, level_->listSong[1]->id,
                                              level_->listSong[1]->unlockType),
              row.unlocked);
    // The song is entered in all three rows, also where the count is still short of the unlock.
    EXPECT_EQ(level_->GetCurrentSong()->id, "w1-b");
    ads_->SetFill(false);
  }
}

TEST_F(ResultScene, NoRewardedAdLeavesThePanelAndCountsNothing) {
  engine::PlayerPrefs::DeleteAll();
  ConfigOverride ads(GameConfig::NUMBER_ADS_TO_UNLOCK_SONG, 3);
  OpenResult();
  Step(2);
  // This test never turns the ad fill on, so the click has no ad to show. The count, the current
  // song and the active scene must all be as they were.
  Click("BtnUnlockAndNext");
  Step(2);
  EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(GameMode::FreePlay, "w1-b"), 0);
  EXPECT_EQ(level_->GetCurrentSong()->id, "w1-a");
  EXPECT_EQ(Active(), SceneController::SCENE_GAME_RESULT());
}

TEST_F(ResultScene, AGoodWinAsksForAReviewAtMostOnceInTheConfiguredHours) {
  struct Row {
    const char* name;
    std::string stored;  // the stored time of the last prompt; "now" for the current time
    int top;
    bool won;
    bool asks;
  };
  // A top percentage of 5 asks and 11 does not, and a loss does not ask even at 5. A stored text
  // that is not a date, such as "yesterday", does not hold the prompt back, while the current time
  // does.
  for (const Row& row : {Row{"never asked", "", 5, true, true}, Row{"asked just now", "now", 5, true, false},
                         Row{"another form", "yesterday", 5, true, true}, Row{"top 11", "", 11, true, false},
                         Row{"lost", "", 5, false, false}}) {
    SCOPED_TRACE(row.name);
    engine::PlayerPrefs::DeleteAll();
    if (!row.stored.empty())
      PlayerDataStore::SetLastTimeShowRate(row.stored == "now" ? StoredDate::ToText(GameClock::Now())
                                                               : row.stored);
    Record(row.won ? GameResultType::WIN : GameResultType::LOSE, 95, RatingLevel::Excellent);
    DataTransaction::Instance()->topPercent = row.top;
    // The fake counts requests over the whole test, so each row compares with the number before it
    // opened the scene.
    const int before = review_->Requests();
    OpenResult();
    Step(2);
    EXPECT_EQ(review_->Requests() - before, row.asks ? 1 : 0);
    if (row.asks) {
      const std::string stored = PlayerDataStore::GetLastTimeShowRate();
      // Parsing the stored text and writing it out again must give the same text. A time stored in
      // another form would not survive this and could not hold back the next prompt.
      EXPECT_EQ(StoredDate::ToText(StoredDate::Parse(stored)), stored) << "stored in the form it reads";
    }
  }
  // The tutorial's week never asks.
  engine::PlayerPrefs::DeleteAll();
  level_->listSong[0]->id = "tutorial";
  // The same win as in the first row, which did ask, so the changed song id is what makes the
  // difference.
  Won(95, RatingLevel::Excellent);
  const int before = review_->Requests();
  OpenResult();
  Step(2);
  EXPECT_EQ(review_->Requests(), before);
}

TEST_F(ResultScene, AStoryScoreIsPostedFromTopFiveOrToABoardWithPlayersByANamedPlayer) {
  struct Row {
    const char* name;
    GameMode mode;
    int top;
    bool boardHasPlayers;
    const char* playerName;
    bool posts;
  };
  ModeBoardServer boards(*world_);
  // At 5 percent the score goes even to an empty board, while 6 percent needs a board that is
  // known to have players. The last two rows would post by their percentage, but the name
  // Anonymous and the free-play mode each prevent it.
  for (const Row& row : {Row{"top 5, empty board", GameMode::StoryMode, 5, false, "Orin", true},
                         Row{"top 6, empty board", GameMode::StoryMode, 6, false, "Orin", false},
                         Row{"top 6, board with players", GameMode::StoryMode, 6, true, "Orin", true},
                         Row{"still Anonymous", GameMode::StoryMode, 5, true, "Anonymous", false},
                         Row{"free play", GameMode::FreePlay, 5, true, "Orin", false}}) {
    SCOPED_TRACE(row.name);
    // Drops both the registry in memory and the board kept in the preferences, so the players of
    // one row are not remembered in the next, where the board is meant to be empty.
    GameModeLeaderboardRegistry::Forget();
    engine::PlayerPrefs::DeleteKey("LeaderboardStoryMode");
    boards.SetBoard({});
    if (row.boardHasPlayers) {
      boards.SetBoard({{"Vex", 9000}});
      bool fetched = false;
      // The board is fetched before the scene opens, so its players are already known when the
      // result decides whether to post. The callback arrives during later steps, hence the wait on
      // the flag.
      GameModeLeaderboardRegistry::Instance()
          .GetSource(GameMode::StoryMode)
          ->GetTopPlayers([&](const std::vector<LeaderboardPlayer>&) { fetched = true; }, {});
      ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return fetched; }));
    }
    StorageRegistry::Instance().PlayerSelections().SetPlayerName(row.playerName);
    level_->gameMode = row.mode;
    Won(95, RatingLevel::Excellent);
    DataTransaction::Instance()->topPercent = row.top;
    // The server keeps the posts of all rows, so the row looks only at what is added after this
    // count.
    const size_t before = boards.Posted().size();
    OpenResult();
    Step(2);
    // A post that should not go is given time to arrive all the same.
    const bool arrived = engine::testing::StepUntil(
        *world_, [&] { return boards.Posted().size() > before; },
        row.posts ? std::chrono::milliseconds(5000) : std::chrono::milliseconds(300));
    EXPECT_EQ(arrived, row.posts);
    const std::vector<int> posted = boards.Posted();
    // Compares all the new posts and not just the last, so a second post that has arrived by now
    // or a wrong score fails too.
    EXPECT_EQ(std::vector<int>(posted.begin() + static_cast<long>(before), posted.end()),
              row.posts ? std::vector<int>{4321} : std::vector<int>{});
  }
  // The player name is held by a shared registry that outlives this test, so the default is put
  // back for the tests that follow.
  StorageRegistry::Instance().PlayerSelections().SetPlayerName(PlayerSelectionStorage::DEFAULT_PLAYER_NAME);
}

// The song leaderboard button needs the leaderboard on, a mode that has one and a song other than the
// tutorial; it opens the panel titled with the current song.
TEST_F(ResultScene, TheSongLeaderboardButtonOpensTheCurrentSongsBoardWhereOneExists) {
  struct Row {
    const char* name;
    std::string songId;
    GameMode mode;
    int enabled;
    bool shown;
  };
  for (const Row& row : {Row{"free play", "w1-a", GameMode::FreePlay, 1, true},
                         Row{"story", "w1-a", GameMode::StoryMode, 1, true},
                         Row{"tutorial", "Tutorial", GameMode::FreePlay, 1, false},
                         Row{"practice", "w1-a", GameMode::PracticeFreePlay, 1, false},
                         Row{"switched off", "w1-a", GameMode::FreePlay, 0, false}}) {
    SCOPED_TRACE(row.name);
    ConfigOverride enabled(GameConfig::IS_ENABLE_SONG_LEADERBOARD, row.enabled);
    // Requests are on in every row, so the last row differs from the first by the leaderboard
    // switch alone.
    ConfigOverride api(GameConfig::IS_CALL_API_REQUEST, 1);
    level_->listSong[0]->id = row.songId;
    level_->gameMode = row.mode;
    OpenResult();
    Step(2);
    ASSERT_EQ(Shown("ButtonLeaderboard"), row.shown);
    // Where the button is hidden there is nothing to press, and the row ends here.
    if (!row.shown) continue;
    EXPECT_FALSE(Shown("SongLeaderboard"));
    Click("ButtonLeaderboard");
    EXPECT_TRUE(Shown("SongLeaderboard"));
    SongLeaderboardController* board = Panel()->songLeaderboardController.Get();
    EXPECT_EQ(board->songId, row.songId);
    // The title is the song's name as made by MakeSong, while songId above is the id the board is
    // asked for.
    EXPECT_EQ(board->title->Text(), "Song w1-a");
  }
}

TEST_F(ResultScene, ThePpButtonFollowsTheRankingAndOpensThePanelsRanking) {
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "ranking on" : "ranking off");
    ConfigOverride pp(GameConfig::PP_RANKING_ENABLE, enabled ? 1 : 0);
    // Stays on in both passes, so the ranking switch alone decides whether the button is there.
    ConfigOverride api(GameConfig::IS_CALL_API_REQUEST, 1);
    OpenResult();
    Step(2);
    ASSERT_EQ(Shown("ButtonLeaderboardPP"), enabled);
    if (!enabled) continue;
    // The ranking must be closed before the click, or finding it open afterwards would prove
    // nothing.
    EXPECT_FALSE(Shown("PlayerPPRankingScreen"));
    Click("ButtonLeaderboardPP");
    EXPECT_TRUE(Shown("PlayerPPRankingScreen"));
  }
}

// A recommended cell's leaderboard button opens the board of that cell's song.
TEST_F(ResultScene, ARecommendedSongOpensItsOwnLeaderboard) {
  ConfigOverride noNewest(GameConfig::NUM_SONGS_NEW_IN_LIST, 0);
  ConfigOverride list(GameConfig::ENABLE_RECOMMEND_SONG_IN_RESULT, 1);
  ConfigOverride enabled(GameConfig::IS_ENABLE_SONG_LEADERBOARD, 1);
  ConfigOverride api(GameConfig::IS_CALL_API_REQUEST, 1);
  OpenResult();
  // Up to 8 seconds, ending early once the reveal is over, since the cells come after the last
  // line.
  for (int i = 0; i < 240 && !Panel()->isResultShown; ++i) Step(1, 1.0 / 30);
  ASSERT_TRUE(Panel()->isResultShown);
  SongUI* cell = nullptr;
  // Picks the cell of w2-a, which is neither the song just played nor the first in the list. A
  // board opened for the current song or for the first cell would show another id.
  for (engine::Transform* child : Panel()->container->Children())
    if (auto* found = child->GetGameObject()->GetComponent<SongUI>(); found && found->song->id == "w2-a")
      cell = found;
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->songLeaderboardButton);
  // Pressed through the cell and not by name with Click, so it is certain which song's button is
  // meant.
  cell->songLeaderboardButton->onClick.Invoke();
  EXPECT_TRUE(Shown("SongLeaderboard"));
  EXPECT_EQ(Panel()->songLeaderboardController->songId, "w2-a");
}

// The week's house banner is named after the singer of the week's first song and shows that week's
// banner; the screen also holds the next app-open ad back from the time it opened.
TEST_F(ResultScene, TheHouseBannerShowsThePlayedWeekAndAppOpenAdsWait) {
  // Puts a new, empty list in place of whatever the static optional held before.
  BannerAds::listBanner.emplace();
  // The matching week is second, so taking the first banner would fail. It is in lower case while
  // the singer is "Mira", so the match has to ignore case.
  for (const char* week : {"lumi", "mira"}) {
    BannerData banner;
    banner.week = week;
    banner.text = std::string(week) + "'s week";
    BannerAds::listBanner->push_back(banner);
  }
  Step(5, 0.1);
  // A value no clock reading gives, so the positive time found below must have been stored when
  // the scene opened.
  AppOpenAdsManager::Instance()->lastTimeShowAppOpenAd = -1;
  OpenResult();
  Step(2);
  BannerAds* banner = Panel()->banner.Get();
  EXPECT_TRUE(Shown(banner->GetGameObject()));
  // The id is made from the singer as written in the song, with its capital, and not from the
  // banner's week.
  EXPECT_EQ(banner->id, "result-Mira");
  EXPECT_EQ(banner->text->Text(), "mira's week") << "the week matches whatever its case";
  const float shownAt = AppOpenAdsManager::Instance()->lastTimeShowAppOpenAd;
  EXPECT_GT(shownAt, 0);
  // The stored time may not lie ahead of the present, so it must be on the same real-time clock.
  EXPECT_LE(shownAt, engine::Time::RealtimeSinceStartup());
  // The banner list is static and would otherwise still be there for later tests.
  BannerAds::ResetRun();
}

}  // namespace
}  // namespace tapline::testing
