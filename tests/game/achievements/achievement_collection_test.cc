// The collection: the built-in mode unlocks ahead of the authored records, availability by story week, the
// evaluation of one activity, errors kept to their achievement, and what loading refuses.
#include "game/achievements/achievement_collection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/data_assets.h"
#include "engine/prefs/player_prefs.h"
#include "game/achievements/achievement_types.h"
#include "game/achievements/filters/combinators/combined_filter.h"
#include "game/achievements/filters/counting/countable_filters.h"
#include "game/achievements/filters/progress/progress_filter_types.h"
#include "game/achievements/filters/weeks/story_mode_week_filter.h"
#include "game/achievements/filters/weeks/week_filter.h"
#include "game/achievements/general_achievement.h"
#include "game/achievements/lost_game_achievement.h"
#include "game/core/game_config.h"
#include "game/storage/storage_registry.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/achievements/achievement_test_world.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {
namespace {

using Ids = std::vector<std::string>;

// Listed in the order the collection gives them, whichever of them are switched on, so a test can
// put its authored ids after this list and compare the whole.
const Ids kModeUnlocks = {"TwoMarlixModeAchievement", "ShottingModeAchievement", "RiduzIvuModeAchievement",
                          "ChallengeAchievement", "NodeUpModeAchievement"};

// A filter whose ask fails as an authoring fault does.
class ThrowingFilter : public ProbeFilter {
 public:
  // The base is built with an answer of true, but the throw below means no caller ever receives
  // it.
  ThrowingFilter() : ProbeFilter(true) {}
  // The base call comes first so that the ask is still recorded before the fault ends it.
  bool IsMatch(const IActivityPayload* payload) override {
    ProbeFilter::IsMatch(payload);
    throw std::logic_error("Achievement id is not assigned!");
  }
};

class Collection : public AchievementWorldTest {
 protected:
  // One song in each of weeks 1 to 3. The tests lean on this layout: `listSong[1]` is the week 2
  // song, `back()` is the week 3 song, and week 5 starts without songs.
  Collection() {
    for (int week = 1; week <= 3; ++week) AddSong("song" + std::to_string(week), week);
  }
  // Records join the collection in call order, which is the order the id lists below expect. With
  // no filters given, a record is completed by any activity.
  GeneralAchievement* Authored(const std::string& id, std::initializer_list<BaseAchievementFilter*> filters) {
    auto* record = Make<GeneralAchievement>();
    record->id = id;
    for (BaseAchievementFilter* filter : filters) record->filters.emplace_back(filter);
    collection_.allAchievements.emplace_back(record);
    return record;
  }
  // Builds a story filter for one week. Every one made here shares the fixture's single miss
  // filter, so a change to that filter would reach them all.
  StoryModeWeekFilter* StoryWeek(int week) {
    auto* weekFilter = Make<WeekFilter>();
    weekFilter->week = week;
    auto* story = Make<StoryModeWeekFilter>();
    story->weekFilter = weekFilter;
    story->missFilter = miss_;
    return story;
  }
  // A template because it serves any list whose elements point to something with an `Id()`.
  // Comparing ids rather than pointers matters for the mode unlocks, which are new objects on each
  // read.
  template <class List>
  static Ids IdsOf(const List& achievements) {
    Ids ids;
    for (const auto& achievement : achievements) ids.push_back(achievement->Id());
    return ids;
  }
  // Not a plain query: the evaluation also stores each match as collected, so the same activity
  // asked twice gives a shorter list the second time.
  Ids Matched(const IGameActivity& activity) { return IdsOf(collection_.GetMatchedAchievements(activity)); }
  static bool Collected(const std::string& id) {
    return StorageRegistry::Instance().Achievements().IsCollected(id);
  }
  // `first` is taken by value, so `kModeUnlocks` can be passed in and stays unchanged.
  static Ids Plus(Ids first, const Ids& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
  }

  // Must stay declared above `miss_`: members are initialised in declaration order, and `miss_`
  // reads this pointer. Standing above `collection_` also means it is destroyed after the
  // collection whose filters point to it.
  std::unique_ptr<MissFilter> ownMiss_ = MissFilter::UnlimitMissFilter();
  MissFilter* miss_ = ownMiss_.get();
  AchievementCollection collection_;
  // A finished play on an untouched recorder, for tests where the filters alone decide the
  // outcome.
  const FinishedSongActivity won_{std::make_shared<MatchRecorder>()};
};

TEST_F(Collection, TheModeUnlocksComeFirstWhileTheirWeekHasSongs) {
  EXPECT_TRUE(IdsOf(collection_.AllAchievements()).empty()) << "all unlock weeks are 0 by default";
  // Challenge is given the earlier week and shooting the later one, yet shooting is expected
  // first: the list keeps its fixed order and does not sort by week.
  const ConfigOverride<int> challenge(GameConfig::CHALLENGE_UNLOCK_WEEK, 1);
  const ConfigOverride<int> shooting(GameConfig::SHOTTING_GAME_MODE_UNLOCK_WEEK, 2);
  EXPECT_EQ(IdsOf(collection_.AllAchievements()), (Ids{"ShottingModeAchievement", "ChallengeAchievement"}));
  // Together with the two overrides above, which are still in force, this gives all five modes a
  // week.
  const ConfigOverride<int> others[] = {{GameConfig::TWO_MARLIX_MODE_UNLOCK_WEEK, 3},
                                        {GameConfig::RIDUZ_IVU_MODE_UNLOCK_WEEK, 3},
                                        {GameConfig::NODE_UP_MODE_UNLOCK_WEEk, 9}};
  Authored("first", {});
  Authored("second", {Make<ProbeFilter>(true)});
  EXPECT_EQ(IdsOf(collection_.AllAchievements()), Plus(kModeUnlocks, {"first", "second"}))
      << "week 9 is held to the last week, 3";
  // Both lists live until the end of the statement, so the two addresses cannot be one piece of
  // memory used twice.
  EXPECT_NE(collection_.AllAchievements()[0], collection_.AllAchievements()[0]) << "made anew on every read";
}

TEST_F(Collection, OnlyTheFirstStoryWeekDecidesAvailability) {
  // The probe stands in front to show that the search passes over other filters: it is the first
  // story week filter that counts, not the first filter.
  Authored("week-two", {Make<ProbeFilter>(true), StoryWeek(2)});
  // Week 5 has no songs yet, so the record stays hidden even though its second story filter names
  // week 2, which has one.
  Authored("week-five-then-two", {StoryWeek(5), StoryWeek(2)});
  EXPECT_EQ(IdsOf(collection_.AllAchievements()), (Ids{"week-two"}));
  EXPECT_EQ(IdsOf(collection_.UncollectedAchievements()), (Ids{"week-two"}));
  // Availability is worked out on each read, so a new song brings the record in without a reload.
  AddSong("late", 5);
  EXPECT_EQ(IdsOf(collection_.AllAchievements()), (Ids{"week-two", "week-five-then-two"}));
  level_->listSong.clear();
  EXPECT_TRUE(collection_.AllAchievements().empty());
}

TEST_F(Collection, OneActivityCollectsEveryAchievementItCompletesInOrder) {
  // Week 2 is also the week of `listSong[1]`, whose cleared story play below earns this unlock.
  // The plain `won_` activity does not.
  const ConfigOverride<int> challenge(GameConfig::CHALLENGE_UNLOCK_WEEK, 2);
  auto* fails = Make<ProbeFilter>(false);
  Authored("never", {fails});
  EXPECT_TRUE(Matched(won_).empty());
  EXPECT_FALSE(Collected("never"));
  EXPECT_EQ(fails->asked, 1);

  // The same record is entered twice. Both entries are reported from one activity, so collecting
  // the first does not remove the second from that evaluation.
  GeneralAchievement* twice = Authored("twice", {});
  collection_.allAchievements.emplace_back(twice);
  Authored("also", {Make<ProbeFilter>(true)});
  std::shared_ptr<MatchRecorder> clear = PlayOf(*level_->listSong[1], GameMode::StoryMode);
  clear->isClearWeek = true;
  EXPECT_EQ(Matched(FinishedSongActivity(clear)), (Ids{"ChallengeAchievement", "twice", "twice", "also"}));
  for (const std::string id : {"ChallengeAchievement", "twice", "also"}) EXPECT_TRUE(Collected(id)) << id;

  // Collected ones are no longer judged: their filters see nothing more.
  auto* counted = Make<ProbeFilter>(true);
  Authored("later", {counted});
  EXPECT_EQ(Matched(won_), (Ids{"later"}));
  EXPECT_TRUE(Matched(won_).empty());
  EXPECT_EQ(counted->asked, 1);
  // One ask for each of the four `Matched` calls, since a record that never matches stays
  // uncollected and is judged again every time.
  EXPECT_EQ(fails->asked, 4);
}

TEST_F(Collection, AnAchievementThatFailsWhileJudgedIsLoggedAndTheOthersGoOn) {
  auto* thrower = Make<ThrowingFilter>();
  auto* after = Make<ProbeFilter>(true);
  // The broken record goes in ahead of the fine one, so a fault that stopped the whole evaluation
  // would show as a missing "fine".
  Authored("broken", {thrower, after});
  Authored("fine", {Make<ProbeFilter>(true)});
  const engine::LogCapture log;
  EXPECT_EQ(Matched(won_), (Ids{"fine"}));
  EXPECT_TRUE(log.Contains("Achievement broken cannot be judged: Achievement id is not assigned!",
                           engine::LogLevel::kError));
  EXPECT_FALSE(Collected("broken"));
  EXPECT_TRUE(Collected("fine"));
  EXPECT_EQ(after->asked, 0) << "the fault ends that achievement's judgement";
}

// The asset files of a collection, as the content ships them, in a folder of the test's own.
class CollectionFiles : public Collection {
 protected:
  // The types are registered before any load, because the files name their classes through
  // `$type`.
  CollectionFiles() {
    RegisterAchievementTypes();
    RegisterCountingFilterTypes();
    RegisterProgressFilterTypes();
    engine::Resources::SetRoot(folder_.Path());
  }
  // The destructor body runs before the members are destroyed, so the resource root is cleared
  // while the folder still exists.
  ~CollectionFiles() override { engine::Resources::SetRoot({}); }
  // `name` is the asset path without its extension: "a/ok" becomes a/ok.json under the folder. The
  // parent is created first because a file stream makes no directories, and the temporary stream
  // closes at the end of its statement, so the file is complete before a load.
  void Write(const std::string& name, const std::string& json) {
    const std::filesystem::path file = folder_.Path() / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }
  const engine::testing::TempFolder folder_;
};

TEST_F(CollectionFiles, LoadingLeavesOutWhatCannotBeJudgedAndKeepsTheRest) {
  // A sound record three files deep, showing that nested references are followed.
  Write("a/ok", R"({"$type": "GeneralAchievement", "id": "ok", "filters": [{"asset": "a/all"}]})");
  Write("a/all", R"({"$type": "CombinedFilter", "filters": [{"asset": "a/lanes"}]})");
  Write("a/lanes", R"({"$type": "LimitLaneFilter", "limitLane": 0})");
  // The cycle runs through two kinds of combinator, loop1 to loop2 and back, so neither file
  // refers to itself directly.
  Write("a/loop", R"({"$type": "GeneralAchievement", "id": "loop", "filters": [{"asset": "a/loop1"}]})");
  Write("a/loop1", R"({"$type": "CombinedFilter", "filters": [{"asset": "a/loop2"}]})");
  Write("a/loop2", R"({"$type": "OrFilter", "orCollection": [{"asset": "a/loop1"}]})");
  Write("a/gone", R"({"$type": "GeneralAchievement", "id": "gone", "filters": [{"asset": "a/nothing"}]})");
  Write("a/typo", R"({"$type": "GeneralAchievement", "id": "typo", "filters": [{"asset": "a/typo1"}]})");
  Write("a/typo1", R"({"$type": "NoSuchFilter"})");
  Write("a/wrong", R"({"$type": "GeneralAchievement", "id": "wrong", "filters": [{"asset": "a/wrong1"}]})");
  Write("a/wrong1", R"({"$type": "LimitLaneFilter", "limitLane": "two"})");
  // The sound record comes last, after all four bad ones, so loading has to carry on past each of
  // them.
  Write("a/collection", R"({"$type": "AchievementCollection", "allAchievements": [
      {"asset": "a/loop"}, {"asset": "a/gone"}, {"asset": "a/typo"}, {"asset": "a/wrong"}, {"asset": "a/ok"}]})");
  // Capture starts before the load, since the messages checked here are written while loading.
  const engine::LogCapture log;
  engine::Ref<AchievementCollection> loaded = AchievementCollection::Load("a/collection");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(IdsOf(loaded->AllAchievements()), (Ids{"ok"}));
  std::string lines;
  for (const engine::LogCapture::Line& line : log.Lines()) lines += line.message + "\n";
  EXPECT_TRUE(log.Contains("Achievement loop is left out: filter loop1 refers back to itself")) << lines;
  EXPECT_TRUE(log.Contains("Achievement gone is left out: a filter is missing"));
  EXPECT_TRUE(log.Contains("NoSuchFilter"));
  EXPECT_TRUE(log.Contains("Achievement wrong is left out"));
  EXPECT_EQ(Matched(FinishedSongActivity(std::make_shared<MatchRecorder>())), Ids{}) << "not the test's own";
  // The play pressed no lane, which meets the lane limit of 0.
  EXPECT_EQ(IdsOf(loaded->GetMatchedAchievements(won_)), (Ids{"ok"}));
  EXPECT_EQ(AchievementCollection::Load("a/collection").Get(), loaded.Get()) << "one shared asset";
  EXPECT_FALSE(AchievementCollection::Load("a/none")) << "no collection there";
}

TEST_F(CollectionFiles, BadConditionsAreLoggedAndMoveNoStoredProgress) {
  // A counting filter inside an AND is given no achievement id; a song place past the list; a week 0.
  Write("b/nested", R"({"$type": "GeneralAchievement", "id": "nested", "filters": [{"asset": "b/and"}]})");
  Write("b/and", R"({"$type": "CombinedFilter", "filters": [{"asset": "b/count"}]})");
  Write("b/count",
        R"({"$type": "NoneVolatineCountableFilter", "count": 1, "targets": [{"asset": "b/lanes"}]})");
  Write("b/lanes", R"({"$type": "LimitLaneFilter", "limitLane": 0})");
  Write("b/far", R"({"$type": "GeneralAchievement", "id": "far", "filters": [{"asset": "b/song"}]})");
  Write("b/song", R"({"$type": "SongFilter", "songIndex": 99})");
  Write("b/zero", R"({"$type": "GeneralAchievement", "id": "zero", "title": "~week~",
                      "filters": [{"asset": "b/week"}]})");
  Write("b/week", R"({"$type": "WeekFilter", "week": 0})");
  Write("b/plain", R"({"$type": "GeneralAchievement", "id": "plain", "filters": [{"asset": "b/lanes"}]})");
  Write("b/collection", R"({"$type": "AchievementCollection", "allAchievements": [
      {"asset": "b/nested"}, {"asset": "b/far"}, {"asset": "b/zero"}, {"asset": "b/plain"}]})");
  engine::Ref<AchievementCollection> loaded = AchievementCollection::Load("b/collection");
  ASSERT_TRUE(loaded);
  // Unlike the broken references in the test above, these files are well formed, so all four
  // records load and their faults show only when judged.
  EXPECT_EQ(IdsOf(loaded->AllAchievements()), (Ids{"nested", "far", "zero", "plain"}));

  const engine::LogCapture log;
  // A play of the last song, week 3, that pressed no lane.
  const FinishedSongActivity last(PlayOf(*level_->listSong.back()));
  EXPECT_EQ(IdsOf(loaded->GetMatchedAchievements(last)), (Ids{"far", "plain"}));
  EXPECT_TRUE(log.Contains("Achievement nested cannot be judged: Achievement id is not assigned!",
                           engine::LogLevel::kError));
  EXPECT_TRUE(log.Contains("has index is out of range99", engine::LogLevel::kError));
  // Only the two unmatched records are checked here; "far" and "plain" were matched just above.
  for (const std::string id : {"nested", "zero"}) {
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("AchievementStorage_Collected_" + id)) << id;
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("AchievementCounterKey_" + id)) << id;
  }
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("AchievementCounterKey_")) << "no count under an empty id either";
  // Index 2 holds because no mode unlock has a week here, and because collected records stay in
  // this list. The element is copied, as the list itself is a temporary.
  const auto zero = loaded->AllAchievements()[2];
  EXPECT_EQ(zero->Title(), "~week~") << "week 0 has no songs here";
  EXPECT_EQ(dynamic_cast<const WeekFilter*>(zero->Filters()[0].Get())->Description(), "Play at 0 week");
}

}  // namespace
}  // namespace tapline::testing
