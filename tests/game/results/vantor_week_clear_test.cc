// The week-clear panel of the result scene: its timeline, the stored completion and unlock, its branches.
#include "game/results/vantor_week_clear.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/store_review.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/gameplay/data_transaction.h"
#include "game/results/game_result_scene_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"

namespace tapline::testing {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Fixture for a week just won: the last song of week 1 in story mode. Week 2 has three songs and
// can be unlocked, while week 3 is listed but has no songs, which gives the branch tests a next
// week that must stay locked.
class WeekClear : public SceneSwitchTest {
 protected:
  WeekClear() {
    PlayerPrefs::DeleteAll();
    engine::Services::SetStoreReview(std::make_shared<engine::FakeStoreReview>());
    level_ = GameObject::Create("Level")->AddComponent<LevelController>();
    level_->listSong = {Song("w1-a", "Song A", 1, "mira"), Song("w1-b", "Song B", 1, "mira"),
                        Song("w2-a", "Alpha", 2, "orin"), Song("w2-b", "Beta", 2, "orin"),
                        Song("w2-c", "Gamma", 2, "orin")};
    level_->weeksInfo = {Week(1), Week(2), Week(3)};
    level_->gameMode = GameMode::StoryMode;
    level_->gameDifficultMode = DifficultMode::normal;
    // An index into listSong: 1 is w1-b, the last song of week 1, so Next on the result leads to
    // the week-clear panel.
    level_->currentSongId = 1;
    level_->currentWeek = 1;
    level_->weekScore = 1234567;
    level_->isTryWeek = false;
    DataTransaction* record = DataTransaction::Instance();
    record->gameResult = GameResultType::WIN;
    record->ratingFC = "FC";
    record->matchRecorder = std::make_shared<MatchRecorder>();
  }

  static SongPtr Song(const std::string& id, const std::string& name, int week, const std::string& singer) {
    auto song = std::make_shared<tapline::Song>();
    song->id = id;
    song->songName = name;
    song->singer = singer;
    song->week = week;
    song->weekId = "week" + std::to_string(week);
    return song;
  }
  static WeekInfo Week(int week) {
    WeekInfo info;
    info.week = week;
    info.weekId = "week" + std::to_string(week);
    return info;
  }
  // Opens the result scene and moves on to the week-clear panel, without its week map when asked; returns
  // the panel.
  VantorWeekClear* ShowPanel(bool withMap = true) {
    Open(SceneController::SCENE_GAME_RESULT());
    // Two frames let the scene start before its instance and its panels are used.
    Step(2);
    GameResultSceneController* scene = GameResultSceneController::ins.Get();
    // The map is taken away before the click, because the click shows the panel and starts its
    // timeline.
    if (!withMap) scene->gWeekClear->GetComponent<VantorWeekClear>()->weekProgressionUI = nullptr;
    scene->OnBtnNextClick();
    return scene->gWeekClear->GetComponent<VantorWeekClear>();
  }
  std::string Text(VantorWeekClear* panel) { return panel->txtResult->Text(); }
  // Nothing stored, no week relationships, no try, then the row's own set-up.
  void SetUpWeeks(const std::function<void(LevelController&)>& setUp) {
    // Rows of one test share the fixture, so whatever the last row stored is wiped first. The
    // row's own set-up comes last, since it may store an unlock that DeleteAll would erase.
    PlayerPrefs::DeleteAll();
    level_->listWeekRelationships.clear();
    level_->isTryWeek = false;
    setUp(*level_);
  }

  LevelController* level_ = nullptr;
};

TEST_F(WeekClear, TellsTheWeekInStagesAndUnlocksTheNextWeekAtTwoAndAHalfSeconds) {
  VantorWeekClear* panel = ShowPanel();
  ASSERT_NE(panel, nullptr);
  // The steps add up from the click: 54, 94, 124, 154 and at last 314 frames at 60 a second. Each
  // stop lies shortly before or after a stage, so a stage that moves by more than a few frames is
  // noticed.
  Step(54);  // 0.9 s
  EXPECT_EQ(PlayerPrefs::GetInt("WeekComplete-week1-StoryMode", 0), 1) << "stored at the first start";
  EXPECT_EQ(Text(panel), "");
  Step(40);  // 1.57 s
  EXPECT_EQ(Text(panel), "MIRA - NORMAL");
  EXPECT_EQ(ConfirmSounds(), 1);
  Step(30);  // 2.07 s
  // Nothing was stored before, so the week's own score is also the best one.
  EXPECT_EQ(Text(panel), "MIRA - NORMAL\nScore:1,234,567 - <color=#FBEF73>High score: 1,234,567</color>");
  EXPECT_FALSE(panel->gUnlockWeek->ActiveSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("WeekUnlock-week2-StoryMode", 0), 0);
  Step(30);  // 2.57 s
  EXPECT_TRUE(panel->gUnlockWeek->ActiveSelf());
  // The next week's singer in capitals, then its three songs in list order.
  EXPECT_EQ(panel->txtResult2->Text(), "<color=#FBEF73>ORIN</color>\nAlpha - Beta - Gamma");
  EXPECT_EQ(PlayerPrefs::GetInt("WeekUnlock-week2-StoryMode", 0), 1);
  EXPECT_TRUE(panel->coinRewardInfo->GetGameObject()->ActiveSelf());
  // The unlock is already stored while the sequence still runs, so leaving at this point loses
  // nothing.
  EXPECT_FALSE(panel->sequenceDone);
  Step(160);  // 5.24 s: past the map's unlock animation
  EXPECT_TRUE(panel->sequenceDone);

  // Shown again once finished: nothing starts, the texts stay.
  const std::string shown = Text(panel);
  panel->GetGameObject()->SetActive(false);
  panel->GetGameObject()->SetActive(true);
  Step(30, 0.1);
  EXPECT_EQ(Text(panel), shown);
}

TEST_F(WeekClear, TheBranchFollowsTheNextWeek) {
  struct Row {
    const char* name;
    std::function<void(LevelController&)> setUp;
    bool unlocks;
  };
  // The rows show that the last list of a relationship decides the unlock. With week2 in the first
  // list only, nothing is unlocked; with week2 in the last list, it is. Week3 in the last list
  // unlocks nothing either, because it has no songs.
  const std::vector<Row> rows = {
      {"already unlocked", [](LevelController&) { PlayerPrefs::SetInt("WeekUnlock-week2-StoryMode", 1); },
       false},
      {"next week without songs",
       [](LevelController& level) {
         level.listWeekRelationships = {{"week1", {"week3"}, {}, {"week3"}}};
       },
       false},
      {"no week can be unlocked",
       [](LevelController& level) {
         level.listWeekRelationships = {{"week1", {"week2"}, {}, {}}};
       },
       false},
      {"try week", [](LevelController& level) { level.isTryWeek = true; }, false},
      {"listed next week",
       [](LevelController& level) {
         level.listWeekRelationships = {{"week1", {}, {}, {"week2"}}};
       },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUpWeeks(row.setUp);
    // Read before the scene runs, so that the check at the end rests on the row's set-up and not
    // on what the scene may leave in the flag.
    const bool tryWeek = level_->isTryWeek;
    VantorWeekClear* panel = ShowPanel();
    // 60 frames of 0.1 s make six seconds, past the longest branch.
    Step(60, 0.1);
    EXPECT_TRUE(panel->sequenceDone);
    EXPECT_EQ(panel->gUnlockWeek->ActiveSelf(), row.unlocks);
    // In the row "already unlocked" the set-up itself stored the 1, so there the value does not
    // mean that the panel unlocked anything.
    EXPECT_EQ(PlayerPrefs::GetInt("WeekUnlock-week2-StoryMode", 0) == 1,
              row.unlocks || std::string(row.name) == "already unlocked");
    EXPECT_EQ(PlayerPrefs::GetInt("WeekUnlock-week3-StoryMode", 0), 0);
    // A try week leaves no completion behind.
    EXPECT_EQ(PlayerPrefs::GetInt("WeekComplete-week1-StoryMode", 0), tryWeek ? 0 : 1);
  }
}

// Counted from the enabling: the decision at 2.5 s; with a map, the map shown then, its scroll at 3.5 s
// (0.5 s long, 1.0 s in the clear branch) and at 4.5 s the unlock animation or the cleared week's pulse.
TEST_F(WeekClear, TheBranchesWithAndWithoutAMapRunOnTheirTimeline) {
  enum class Anim { kNone, kUnlock, kPulse };
  // Times are in seconds from the showing of the panel. unlockStored tells what the preferences
  // hold after the decision, whether the panel or the row's set-up wrote it.
  struct Row {
    const char* name;
    std::function<void(LevelController&)> setUp;
    bool map;
    float doneAt;
    float scrollSeconds;
    Anim anim;
    bool unlockStored;
  };
  const auto unlocked = [](LevelController&) { PlayerPrefs::SetInt("WeekUnlock-week2-StoryMode", 1); };
  const auto nothing = [](LevelController&) {};
  const auto tryWeek = [](LevelController& level) { level.isTryWeek = true; };
  const auto noSongs = [](LevelController& level) {
    level.listWeekRelationships = {{"week1", {"week3"}, {}, {"week3"}}};
  };
  // With a map, the unlock branch is done at 5.0 s, the clear branch at 4.5 s and a try week
  // already at 3.5 s, when its scroll starts. Without one there is nothing to scroll, and only a
  // fresh unlock lasts beyond the decision, to 3.0 s.
  const std::vector<Row> rows = {
      {"locked next week, map", nothing, true, 5.0f, 0.5f, Anim::kUnlock, true},
      {"unlocked next week, map", unlocked, true, 4.5f, 1.0f, Anim::kPulse, true},
      {"next week without songs, map", noSongs, true, 4.5f, 1.0f, Anim::kPulse, false},
      {"try week, map", tryWeek, true, 3.5f, 0.5f, Anim::kNone, false},
      {"locked next week, no map", nothing, false, 3.0f, 0, Anim::kNone, true},
      {"unlocked next week, no map", unlocked, false, 2.5f, 0, Anim::kNone, true},
      {"try week, no map", tryWeek, false, 2.5f, 0, Anim::kNone, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUpWeeks(row.setUp);
    VantorWeekClear* panel = ShowPanel(row.map);
    WeekProgressionUI* map = row.map ? panel->weekProgressionUI.Get() : nullptr;
    ASSERT_EQ(map != nullptr, row.map);
    int frames = 0;
    // Takes a time from the start, not a further delay: after 2.4 s, which is 144 frames, going to
    // 2.6 s runs only the 12 missing ones. The times must therefore rise.
    const auto stepTo = [&](float seconds) {
      for (; frames < static_cast<int>(seconds * 60); ++frames) Step();
    };
    // False without a map. The two readers below use the map unchecked, so they may be called only
    // for rows that have one.
    const auto tweening = [&] { return map && engine::Tweens::IsTweening(engine::Ref<engine::Object>(map)); };
    const auto nextLock = [&] { return map->FindCell(2)->lockIcon->GetColor().a; };
    const auto iconScale = [&] { return map->FindCell(1)->weekIcon->GetTransform()->LocalScale().x; };
    // The samples keep 0.1 s or more away from the points of the timeline, so one frame of
    // rounding cannot turn a result. 4.1 s lies between the ends of the short scroll, 3.5 + 0.5 =
    // 4.0, and of the long one, 3.5 + 1.0 = 4.5.
    for (float t : {2.4f, 2.6f, 3.4f, 3.6f, 4.1f, 4.4f, 4.6f, 4.7f, 4.9f, 5.1f, 5.3f}) {
      SCOPED_TRACE(t);
      stepTo(t);
      // For a branch done at 4.5 s this is false at 4.4 s and true at 4.6 s.
      EXPECT_EQ(panel->sequenceDone, t > row.doneAt);
      // Checked only after the decision, since before it the value depends on the row's set-up.
      if (t > 2.5f) {
        EXPECT_EQ(PlayerPrefs::GetInt("WeekUnlock-week2-StoryMode", 0), row.unlockStored ? 1 : 0);
      }
      if (map) {
        EXPECT_EQ(map->GetGameObject()->ActiveSelf(), t > 2.5f);
      }
      // Comparing floats for equality works here because t takes exactly the literals of the list
      // above.
      if (t == 3.4f) {
        EXPECT_FALSE(tweening());
      } else if (t == 3.6f) {
        EXPECT_EQ(tweening(), row.map) << "the scroll";
      } else if (t == 4.1f) {
        EXPECT_EQ(tweening(), row.map && row.scrollSeconds > 0.5f) << "the scroll";
      } else if (t == 4.6f) {
        EXPECT_EQ(tweening(), row.anim != Anim::kNone) << "the animation";
      }
      if (map && t == 4.7f) {
        // 0.2 s into the pulse the cleared week's icon is more than a twentieth larger than
        // normal; in the other branches it keeps its size.
        EXPECT_EQ(iconScale() > 1.05f, row.anim == Anim::kPulse);
      }
      if (row.anim == Anim::kUnlock && t == 4.4f) {
        // The preferences have held the unlock since 2.5 s, yet the lock is still fully opaque. It
        // fades only with the animation and is gone by 5.3 s.
        EXPECT_EQ(nextLock(), 1) << "stored, shown at 4.5 s";
      }
      if (row.anim == Anim::kUnlock && t == 5.3f) {
        EXPECT_NEAR(nextLock(), 0, 0.01f);
      }
    }
  }
}

TEST_F(WeekClear, TheScoreLineShowsTheStoredBestWhenItIsHigher) {
  // The best of a week is kept under "week-" and the week id, here "week-week1". It is stored
  // before the scene opens, and 1,500 does not replace it.
  PlayerDataStore::TrySetHighScore(GameMode::StoryMode, "week-week1", 2000000);
  level_->weekScore = 1500;
  VantorWeekClear* panel = ShowPanel();
  Step(30, 0.1);
  EXPECT_NE(Text(panel).find("Score:1,500 - <color=#FBEF73>High score: 2,000,000</color>"), std::string::npos)
      << Text(panel);
}

TEST_F(WeekClear, NoCoinSystemHidesTheCoinReward) {
  // Overridden before the panel is shown. The three seconds below pass the moment at which the
  // reward appears in the ordinary run.
  ConfigOverride coins(GameConfig::IS_COIN_SYSTEM_ENABLED, 0);
  VantorWeekClear* panel = ShowPanel();
  Step(30, 0.1);
  EXPECT_FALSE(panel->coinRewardInfo->GetGameObject()->ActiveSelf());
}

TEST_F(WeekClear, HomePaysTheShownBonusOnceAndLeavesForModeSelect) {
  PlayerDataStore::SetCoins(0);
  const int bonus = level_->GetCoinBonusWhenClearWeek();
  // A bonus of 0 would let the test pass without any payment.
  ASSERT_GT(bonus, 0);
  VantorWeekClear* panel = ShowPanel();
  Step(30, 0.1);
  // Two clicks with no frame between them, as a quick double tap gives: the second must pay
  // nothing. The coins are compared again after the scene change, because leaving must not pay
  // either.
  panel->OnBtnHomeClick();
  panel->OnBtnHomeClick();
  EXPECT_EQ(PlayerDataStore::GetCoins(), bonus);
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
  EXPECT_EQ(PlayerDataStore::GetCoins(), bonus);
}

TEST_F(WeekClear, LeavingBeforeTheEndKeepsTheUnlock) {
  VantorWeekClear* panel = ShowPanel();
  // 160 frames are 2.67 s, after the unlock at 2.5 s and before the end of the sequence at 5.0 s.
  Step(60 * 2 + 40);
  panel->OnBtnHomeClick();
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("WeekUnlock-week2-StoryMode", 0), 1);
}

// The Christmas panel needs the event on, the panel set, a week past the first and a player character
// still to be won by an ad; it is the same panel in its festive look and stores the same unlock.
TEST_F(WeekClear, TheChristmasPanelFollowsTheEventTheWeekAndTheAdPrizes) {
  struct Row {
    const char* name;
    int event;
    bool panelSet;
    int week;
    std::shared_ptr<CharacterResource> character;
    bool xmas;
  };
  const std::shared_ptr<CharacterResource> prize = Record("lumi");
  // Each row expected to show the ordinary panel breaks just one condition, so a failure names the
  // condition that is no longer checked.
  for (const Row& row :
       {Row{"all four hold", 1, true, 1, prize, true}, Row{"event above 1", 2, true, 1, prize, true},
        Row{"event off", 0, true, 1, prize, false}, Row{"panel unset", 1, false, 1, prize, false},
        Row{"first week", 1, true, 0, prize, false},
        Row{"no ad prize", 1, true, 1, Record("vex", false), false},
        Row{"only a default character", 1, true, 1, Record("default-dv"), false}}) {
    SCOPED_TRACE(row.name);
    PlayerPrefs::DeleteAll();
    ConfigOverride event(GameConfig::EVENT_XMAS, row.event);
    // The shared resource gets a plain pointer, so this local must outlive the scene's use of it
    // within the row.
    const auto dorvins = Collection({row.character});
    SelectedCharacterResource::Instance()->dorvins = dorvins.get();
    level_->currentWeek = row.week;
    // The number is changed in the week, the songs and the controller alike, since they must
    // agree. The id stays "week1" even when the number is 0, so the completion key at the end is
    // the same for all rows.
    level_->weeksInfo[0].week = row.week;
    for (const SongPtr& song : level_->listSong) song->week = song->weekId == "week1" ? row.week : 2;
    Open(SceneController::SCENE_GAME_RESULT());
    Step(2);
    GameResultSceneController* scene = GameResultSceneController::ins.Get();
    ASSERT_TRUE(scene->gWeekClearXmas);
    // Unset after the scene has started and before the click that chooses the panel.
    if (!row.panelSet) scene->gWeekClearXmas = nullptr;
    scene->OnBtnNextClick();
    EXPECT_FALSE(scene->gGameResult->ActiveSelf());
    // The festive panel is looked up by name because the scene's own reference may have been
    // cleared by the row.
    GameObject* shown = row.xmas ? GameObject::Find("WeekClearXmas") : scene->gWeekClear.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->ActiveSelf());
    const GameObject* other = row.xmas ? scene->gWeekClear.Get() : GameObject::Find("WeekClearXmas");
    // A panel that is not found counts as not shown.
    EXPECT_TRUE(!other || !other->ActiveSelf());
    Step(60, 0.1);
    EXPECT_TRUE(shown->GetComponent<VantorWeekClear>()->sequenceDone);
    EXPECT_EQ(PlayerPrefs::GetInt("WeekComplete-week1-StoryMode", 0), 1);
  }
}

TEST_F(WeekClear, AnAdPrizeIsALockedAdUnlockableCharacterWithoutADefaultId) {
  CharacterResourceCollection collection;
  EXPECT_FALSE(collection.HasAdsUnlockableLocked(""));
  // Only mira qualifies: the first id contains "default", though not at its start, and orin cannot
  // be unlocked by an ad. The checks below therefore turn on mira alone.
  collection.characterResources = {Record("lumi-default-b"), Record("orin", false), Record("mira")};
  EXPECT_TRUE(collection.HasAdsUnlockableLocked(""));
  // An unlock is per slot prefix.
  PlayerDataStore::SetCharacterUnlocked("SK-", "mira", 1);
  // Unlocking mira under "SK-" leaves the empty prefix locked, and unlocking it there as well
  // still leaves "OP-" with a prize to win.
  EXPECT_TRUE(collection.HasAdsUnlockableLocked(""));
  EXPECT_FALSE(collection.HasAdsUnlockableLocked("SK-"));
  PlayerDataStore::SetCharacterUnlocked("", "mira", 1);
  EXPECT_FALSE(collection.HasAdsUnlockableLocked(""));
  EXPECT_TRUE(collection.HasAdsUnlockableLocked("OP-"));
}

TEST(WeekClearNames, JoinInOrderWithoutATrailingSeparator) {
  auto song = [](const std::string& name) {
    auto s = std::make_shared<Song>();
    s->songName = name;
    return s;
  };
  // Three names need two separators, one name needs none, and an empty list gives an empty text.
  EXPECT_EQ(VantorWeekClear::JoinSongNames({song("A"), song("B"), song("C")}), "A - B - C");
  EXPECT_EQ(VantorWeekClear::JoinSongNames({song("Solo")}), "Solo");
  EXPECT_EQ(VantorWeekClear::JoinSongNames({}), "");
}

}  // namespace
}  // namespace tapline::testing
