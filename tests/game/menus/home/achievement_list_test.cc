// The achievement centre's list and rows on the composed templates: rebuilt from the collection on each
// opening with the collected rows first, each row's progress, rewards and second icon, and where a tap on an
// unearned row leads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/texture.h"
#include "engine/services/analytics.h"
#include "engine/services/services.h"
#include "game/achievements/filters/conditions/game_mode_filter.h"
#include "game/achievements/filters/conditions/song_filter.h"
#include "game/achievements/filters/counting/countable_filters.h"
#include "game/achievements/filters/weeks/story_mode_week_filter.h"
#include "game/achievements/filters/weeks/week_filter.h"
#include "game/achievements/general_achievement.h"
#include "game/achievements/hidden_achievement.h"
#include "game/core/game_config.h"
#include "game/menus/home/achievement_center_controller.h"
#include "game/menus/home/achievement_list_controller.h"
#include "game/rewards/reward_data.h"
#include "game/scenes/achievement_center_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/storage/storage_registry.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/game/achievements/achievement_test_world.h"
#include "tests/game/achievements/stub_achievement.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {
namespace {

using Ids = std::vector<std::string>;
// The collection is registered under this path and the list is pointed at it, so the tests fill a
// collection of their own.
constexpr const char* kPath = "tests/achievement-list/collection";

// Tests reach the rows in two ways: Record and Collect followed by an opening of the centre, which
// covers order and rebuilding, or RowOf, which binds a single achievement without touching the
// collection.
class AchievementListTest : public AchievementWorldTest {
 protected:
  // The services are reset before this test's analytics goes in, so Events holds what this
  // fixture's centre reported. The log is written to the temporary directory.
  AchievementListTest() {
    engine::Services::Reset();
    analytics_->SetLogPath(::testing::TempDir() + "achievement_list_analytics.jsonl");
    engine::Services::SetAnalytics(analytics_);
    centre_ = ComposeAchievementCenter(MakeScreenCanvas("Canvas", 0)->GetTransform());
    list_ = centre_->achievementListController.Get();
    // The registry takes ownership of the collection and hands back a plain pointer, through which
    // Record adds entries later.
    collection_ = RegisterResource(kPath, std::make_unique<AchievementCollection>());
    list_->collectionResourcePath = kPath;
  }
  // Appends to the collection, so the order of calls is the collection order the list tests
  // expect. The filters keep the given order too.
  GeneralAchievement* Record(const std::string& id,
                             std::initializer_list<BaseAchievementFilter*> filters = {}) {
    auto* record = Make<GeneralAchievement>();
    record->id = id;
    record->title = id + " title";
    for (BaseAchievementFilter* filter : filters) record->filters.emplace_back(filter);
    collection_->allAchievements.emplace_back(record);
    return record;
  }
  // Collected state lives in storage and not in the record, so a list already open shows it at its
  // next opening.
  static void Collect(const std::string& id) { StorageRegistry::Instance().Achievements().MarkCollected(id); }
  // Rows come in display order. Those of an earlier opening stay among the children until the
  // frame ends, so a test that opens the centre again has to Step before reading them.
  std::vector<AchievementItemController*> Rows() const {
    std::vector<AchievementItemController*> rows;
    for (engine::Transform* child : list_->achievementContainer->Children())
      if (auto* row = child->GetGameObject()->GetComponent<AchievementItemController>()) rows.push_back(row);
    return rows;
  }
  Ids RowIds() const {
    Ids ids;
    for (auto* row : Rows()) ids.push_back(row->ShownAchievement()->Id());
    return ids;
  }
  // A row of the composed template showing `achievement`.
  AchievementItemController* RowOf(const std::shared_ptr<IAchievement>& achievement) {
    return list_->BindToUI(achievement);
  }
  // One text serves as both the asset's name and the description, which is what the reward line of
  // a row prints.
  RewardData* Reward(const std::string& description, RewardType type = RewardType::GET_COIN) {
    auto* reward = Make<RewardData>(description, type, 1);
    reward->description = description;
    return reward;
  }
  // The id alone is not enough: the filter must also be told to target a specific song.
  SongFilter* SongNamed(const std::string& id) {
    auto* filter = Make<SongFilter>();
    filter->targetSpecificSong = true;
    filter->songId = id;
    return filter;
  }
  StoryModeWeekFilter* StoryWeek(int week) {
    auto* weekFilter = Make<WeekFilter>();
    weekFilter->week = week;
    auto* story = Make<StoryModeWeekFilter>();
    story->weekFilter = weekFilter;
    return story;
  }
  // With playedInMode false the filter means any mode except the given one.
  GameModeFilter* Mode(GameMode mode, bool playedInMode = true) {
    auto* filter = Make<GameModeFilter>();
    filter->gameMode = mode;
    filter->playedInMode = playedInMode;
    return filter;
  }
  static std::string StoredSubScreen() {
    return engine::PlayerPrefs::GetString(SceneController::SCENE_MODE_SELECT() + "subScene", "<none>");
  }

  AchievementCenterController* centre_ = nullptr;
  AchievementListController* list_ = nullptr;
  AchievementCollection* collection_ = nullptr;
  engine::Texture2D texture_{2, 2};
  // Shared with the services, while the fixture keeps its own hold to read the events back.
  std::shared_ptr<engine::LocalAnalytics> analytics_ = std::make_shared<engine::LocalAnalytics>();
};

// C is collected before A, yet A comes first: both groups follow the collection and not the time
// of collecting. Once D is collected, it moves ahead of B but stays behind C.
TEST_F(AchievementListTest, OpeningListsCollectedRowsFirstEachGroupInCollectionOrder) {
  for (const char* id : {"A", "B", "C", "D"}) Record(id);
  Collect("C");
  Collect("A");
  centre_->ShowAchievementList();
  EXPECT_TRUE(centre_->GetGameObject()->ActiveSelf());
  EXPECT_EQ(RowIds(), (Ids{"A", "C", "B", "D"}));
  ASSERT_FALSE(analytics_->Events().empty());
  EXPECT_EQ(analytics_->Events().back().value("name", ""), "INavigationMenu:click:Achievement");
  // A second opening: that opening's rows only, once the old ones are gone at the end of the frame.
  Collect("D");
  centre_->ShowAchievementList();
  Step();
  EXPECT_EQ(RowIds(), (Ids{"A", "C", "D", "B"}));
}

// The secret stands between "open" and "done" in the collection. Uncollected, it has no row at
// all; collected, it goes before "done", as its place in the collection says.
TEST_F(AchievementListTest, AHiddenAchievementIsListedOnlyOnceCollectedAmongTheCollected) {
  Record("open");
  auto* secret = Make<HiddenAchievement>();
  secret->id = "secret";
  collection_->allAchievements.emplace_back(secret);
  Record("done");
  Collect("done");
  centre_->ShowAchievementList();
  EXPECT_EQ(RowIds(), (Ids{"done", "open"}));
  Collect("secret");
  centre_->ShowAchievementList();
  Step();
  EXPECT_EQ(RowIds(), (Ids{"secret", "done", "open"}));
}

TEST_F(AchievementListTest, EmptyOrMissingCollectionsLeaveAnEmptyList) {
  centre_->ShowAchievementList();
  EXPECT_TRUE(RowIds().empty()) << "an empty collection";
  Record("A");
  centre_->ShowAchievementList();
  Step();
  // The single row must be there first, or the empty list after the missing collection would not
  // prove that old rows are removed.
  ASSERT_EQ(RowIds(), Ids{"A"});
  list_->collectionResourcePath = "tests/achievement-list/none";
  const engine::LogCapture log;
  centre_->ShowAchievementList();
  Step();
  EXPECT_TRUE(RowIds().empty()) << "the old rows are removed";
  EXPECT_TRUE(log.Contains("no achievement collection at \"tests/achievement-list/none\""));
}

TEST_F(AchievementListTest, ProgressShowsForUnearnedRowsThatCountWithTheFillClampedAndTheTextNot) {
  struct Case {
    int current, target;
    bool collected;
    bool shown;
    float fill;
    std::string text;
  };
  // A target of 0 means there is nothing to count, so no bar is shown. 4 of 8 fills half. 12 of 10
  // and -3 of 10 are held to a fill of 1 and 0, while the text keeps the raw numbers. A collected
  // row hides its progress.
  const Case cases[] = {{0, 0, false, false, 0, ""},
                        {4, 8, false, true, 0.5f, "4 / 8"},
                        {12, 10, false, true, 1, "12 / 10"},
                        {-3, 10, false, true, 0, "-3 / 10"},
                        {4, 8, true, false, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.target) +
                 (c.collected ? " collected" : ""));
    auto stub = std::make_shared<StubAchievement>("counted");
    stub->current = c.current;
    stub->target = c.target;
    stub->collected = c.collected;
    AchievementItemController* row = RowOf(stub);
    EXPECT_TRUE(row->GetGameObject()->ActiveSelf());
    EXPECT_EQ(row->progressContainer->ActiveSelf(), c.shown);
    EXPECT_EQ(row->locked->ActiveSelf(), !c.collected);
    EXPECT_EQ(row->blur->ActiveSelf(), !c.collected);
    EXPECT_EQ(row->txtTitle->Text(), "counted title");
    // The fill and the text of a hidden progress bar are left unchecked, as their values do not
    // matter then.
    if (!c.shown) continue;
    EXPECT_FLOAT_EQ(row->progress->FillAmount(), c.fill);
    EXPECT_EQ(row->txtProgressDetail->Text(), c.text);
  }
}

TEST_F(AchievementListTest, TheRewardTextListsWhatTheSwitchesAllowAndNeverStandsAlone) {
  // The coin reward has "Background" in its description on purpose: with custom songs on, that
  // word is replaced in any reward's text, not just in that of a background reward.
  auto* coins = Reward("Background coins");
  auto* background = Reward("Background Night", RewardType::UNLOCK_BACKGROUND);
  // An asset that is not a RewardData. It adds no line, and with no lines the heading is left out
  // as well.
  auto* notAReward = Make<ActionEvent>("bell");
  struct Case {
    const char* name;
    int rewardsOn, custom;
    std::vector<engine::DataAsset*> rewards;
    std::string text;
  };
  // DISABLE_ALL drops rewards of the background kind and keeps the coins. If that leaves nothing,
  // the text is empty rather than a bare "Reward:".
  const Case cases[] = {
      {"two rewards",
       1,
       GameConfig::ENABLE_ALL,
       {coins, background},
       "Reward:\nBackground coins\nBackground Night"},
      {"rewards off", 0, GameConfig::ENABLE_ALL, {coins}, ""},
      {"none", 1, GameConfig::ENABLE_ALL, {}, ""},
      {"background only, custom content off", 1, GameConfig::DISABLE_ALL, {background}, ""},
      {"background left out", 1, GameConfig::DISABLE_ALL, {coins, background}, "Reward:\nBackground coins"},
      {"custom songs",
       1,
       GameConfig::CUSTOM_SONG_ENABLE,
       {coins, background},
       "Reward:\ncustom music of song coins\ncustom music of song Night"},
      {"not a reward", 1, GameConfig::ENABLE_ALL, {notAReward}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The switches are set before RowOf, because the text is put together while the row is bound.
    ConfigOverride<int> on(GameConfig::IS_REWARD_ACHIEVEMENT_ENABLED, c.rewardsOn);
    ConfigOverride<int> custom(GameConfig::CUSTOM_MAP_OR_SONG_ENABLE, c.custom);
    auto stub = std::make_shared<StubAchievement>("gift");
    for (engine::DataAsset* reward : c.rewards) stub->rewards.emplace_back(reward);
    EXPECT_EQ(RowOf(stub)->txtReward->Text(), c.text);
  }
}

TEST_F(AchievementListTest, TheSecondIconShowsOnlyWithAnAvatarFilterAndIsReadOnlyThen) {
  const std::unique_ptr<engine::Sprite> face = engine::Sprite::Create(&texture_);
  auto plain = std::make_shared<StubAchievement>("plain");
  auto avatar = std::make_shared<StubAchievement>("avatar");
  avatar->avatar = true;
  avatar->secondary = face.get();
  EXPECT_FALSE(RowOf(plain)->secondaryIcon->GetGameObject()->ActiveSelf());
  // The counter shows that the picture is not even asked for when the achievement has no avatar
  // filter.
  EXPECT_EQ(plain->secondaryReads, 0);
  AchievementItemController* row = RowOf(avatar);
  EXPECT_TRUE(row->secondaryIcon->GetGameObject()->ActiveSelf());
  EXPECT_EQ(row->secondaryIcon->GetSprite(), face.get());
}

// The cases fix an order of precedence. A mode filter wins over a song or a story week beside it,
// a song of the achievement's own wins over one inside a counting filter even when listed later,
// and with nothing to go by the tap leads to free play.
TEST_F(AchievementListTest, ATapLeadsWhereTheFirstDecidingFilterSays) {
  AddSong("emberline", 2);
  AddSong("tidewalk", 3);
  // The song and the week sit inside counting filters here, so they are found only by looking
  // through the targets.
  auto* countedSong = Make<VolatineCountableFilter>();
  countedSong->targets.emplace_back(SongNamed("tidewalk"));
  auto* countedWeek = Make<VolatineCountableFilter>();
  countedWeek->targets.emplace_back(StoryWeek(3));
  struct Case {
    const char* name;
    std::vector<BaseAchievementFilter*> filters;
    std::string subScreen;
    GameMode mode;
    int week;
  };
  // A song leads to "search_" and the song's name, not its id. Week 7 is the starting value and
  // stays unless story mode is chosen: that sets the filter's week, or 0 when no filter names one.
  const Case cases[] = {
      {"song among counting targets", {countedSong}, "search_tidewalk tune", GameMode::FreePlay, 7},
      {"own song first",
       {countedSong, SongNamed("emberline")},
       "search_emberline tune",
       GameMode::FreePlay,
       7},
      {"story week", {StoryWeek(2)}, "<none>", GameMode::StoryMode, 2},
      {"story week among counting targets", {countedWeek}, "<none>", GameMode::StoryMode, 3},
      {"any mode but story beside a story week",
       {StoryWeek(2), Mode(GameMode::StoryMode, false)},
       "FreePlay",
       GameMode::FreePlay,
       7},
      {"story mode without a week", {Mode(GameMode::StoryMode)}, "<none>", GameMode::StoryMode, 0},
      {"another mode",
       {Mode(GameMode::RiduzIvuFreePlay), SongNamed("emberline")},
       "<none>",
       GameMode::RiduzIvuFreePlay,
       7},
      // Last: leaving story mode rebuilds the song list.
      {"no filters", {}, "FreePlay", GameMode::FreePlay, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the sub-screen the case before stored, which would otherwise pass for this one's.
    engine::PlayerPrefs::DeleteAll();
    // The case without filters starts in story mode so that the change to free play can be seen.
    // The others start in free play, which a tap towards another mode must leave alone.
    level_->gameMode = c.filters.empty() ? GameMode::StoryMode : GameMode::FreePlay;
    const GameMode before = level_->gameMode;
    level_->currentWeek = 7;
    auto* record = Make<GeneralAchievement>();
    record->id = c.name;
    for (BaseAchievementFilter* filter : c.filters) record->filters.emplace_back(filter);
    // Built from an empty shared pointer, this one points at the record without owning it, so
    // letting it go does not delete what the fixture's Make created.
    std::shared_ptr<IAchievement> shown(std::shared_ptr<IAchievement>(), record);
    // No mode select is open: the choice is stored for the next one.
    RowOf(shown)->OnClick();
    EXPECT_EQ(StoredSubScreen(), c.subScreen);
    EXPECT_EQ(level_->currentWeek, c.week);
    if (c.mode == GameMode::FreePlay)
      EXPECT_EQ(level_->gameMode, GameMode::FreePlay);
    else
      EXPECT_EQ(level_->gameMode, before) << "only free play sets the mode here";
  }
}

TEST_F(AchievementListTest, ATapOnACollectedRowOrOneWhoseSongIsGoneDoesNothing) {
  AddSong("emberline", 2);
  // This song is in the list, so an uncollected row would store a search for it. The tap does
  // nothing purely because the row is collected.
  GeneralAchievement* done = Record("done", {SongNamed("emberline")});
  Collect("done");
  // This row is uncollected, but its song cannot be found. The tap logs that and stores nothing,
  // instead of falling back to free play.
  GeneralAchievement* gone = Record("gone", {SongNamed("no-such-song")});
  const engine::LogCapture log;
  for (GeneralAchievement* record : {done, gone}) {
    SCOPED_TRACE(record->id);
    RowOf(std::shared_ptr<IAchievement>(std::shared_ptr<IAchievement>(), record))->OnClick();
    EXPECT_EQ(StoredSubScreen(), "<none>");
  }
  EXPECT_TRUE(log.Contains("Achievement gone: its song is not in the song list"));
}

}  // namespace
}  // namespace tapline::testing
