// A challenge step: which finished plays pass it, its progress lines and its stored passes.
#include "game/achievements/challenge_achievement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "game/achievements/filters/conditions/song_filter.h"
#include "game/achievements/game_activities.h"
#include "game/storage/storage_registry.h"
#include "tests/game/achievements/achievement_test_world.h"
#include "tests/game/achievements/challenge_test_data.h"

namespace tapline::testing {
namespace {

// Judges challenge steps with scripted filters that record each question, then checks the
// verdicts, progress lines, song texts and stored passes. Matching and passing are separate:
// IsMatch only answers for a finished song, and a pass is stored when MarkPassed or
// MarkPassedByAds is called with a challenge id. Running plays take another path, through IsBroken
// and GetProgressText, which use only the progress filters. The data helper owns steps and
// filters, so the pointers a test holds stay good until it drops one or ends.
class ChallengeStep : public AchievementWorldTest {
 protected:
  ChallengeStep() { engine::PlayerPrefs::DeleteAll(); }

  std::shared_ptr<MatchRecorder> play_ = std::make_shared<MatchRecorder>();
  ChallengeData data_;
};

TEST_F(ChallengeStep, OnlyAFinishedSongCanPassAndEveryFilterIsAskedWithThePlay) {
  auto* failing = data_.Make<ScriptedFilter>(false);
  auto* counting = data_.Make<ScriptedFilter>(true);
  ChallengeAchievement* step = data_.Step("s1", {failing, counting});
  // A leftover id from elsewhere; the step has to replace it with its own before asking, or the
  // filter would record "stale" below.
  failing->SetAchievementId("stale");

  EXPECT_FALSE(step->IsMatch(nullptr));
  const GameFinishedActivity lost(play_);
  EXPECT_FALSE(step->IsMatch(&lost));
  const ChallengePlayActivity running(play_);
  EXPECT_FALSE(step->IsMatch(&running));
  // The counting filter stands second, so it would show any question that got past the activity
  // check.
  EXPECT_TRUE(counting->askedFor.empty()) << "only a finished song is judged";

  const FinishedSongActivity finished(play_);
  EXPECT_FALSE(step->IsMatch(&finished));
  EXPECT_EQ(failing->askedFor, std::vector<std::string>{"s1"}) << "each filter judges for the step";
  EXPECT_EQ(counting->askedFor, std::vector<std::string>{"s1"}) << "asked after the first failed";
  // Shared pointers compare by address, so the filter was shown this very play and not a copy.
  EXPECT_EQ(counting->seen, std::vector<std::shared_ptr<MatchRecorder>>{play_});

  failing->answer = true;
  EXPECT_TRUE(step->IsMatch(&finished));
  EXPECT_TRUE(data_.Step("empty")->IsMatch(&finished)) << "no filters: any finished song";
}

TEST_F(ChallengeStep, AMissingFilterCannotBeMet) {
  auto* gone = data_.Make<ScriptedFilter>(true);
  auto* kept = data_.Make<ScriptedFilter>(true);
  ChallengeAchievement* step = data_.Step("s1", {gone, kept});
  // Dropped only after the step has taken its handle, so the step is left with a dead handle in
  // first place.
  data_.Drop(gone);
  const FinishedSongActivity finished(play_);
  EXPECT_FALSE(step->IsMatch(&finished));
  // The dead handle fails the step but does not end the round; the filter after it is still asked.
  EXPECT_EQ(kept->askedFor.size(), 1u);
}

TEST_F(ChallengeStep, ProgressLinesComeFromTheProgressFiltersInOrder) {
  play_->score = 720;
  const AchievementContext context(play_);
  auto* plain = data_.Make<ScriptedFilter>(true);
  auto* combo = data_.Make<ScriptedProgressFilter>(true, "Combo");
  auto* misses = data_.Make<ScriptedProgressFilter>(false, "Misses");
  // The plain filter between the two adds neither a line nor a blank one, and no line break
  // follows the last entry. Whether a filter would match plays no part, as "Misses" answers false
  // and is still listed.
  EXPECT_EQ(data_.Step("s1", {combo, plain, misses})->GetContextProgressText(&context),
            "- Combo 720\n- Misses 720");
  // A null context is passed on to the filters, and each decides what to say without a play.
  EXPECT_EQ(data_.Step("s2", {combo})->GetContextProgressText(nullptr), "- Combo no play");
  EXPECT_EQ(data_.Step("s3", {plain})->GetContextProgressText(&context), "");
}

TEST_F(ChallengeStep, APassByAdIsStoredForThatChallengeOnly) {
  ChallengeAchievement* step = data_.Step("s1");
  EXPECT_FALSE(step->IsPassed("c1"));
  // An ad pass sets two flags, the general pass and the ad mark. Both keys end in the challenge id
  // and then the step id, here "c1_s1".
  step->MarkPassedByAds("c1");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ChallengeStorage_GetOver_c1_s1", 0), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ChallengeStorage_GetOverByAds_c1_s1", 0), 1);
  EXPECT_TRUE(step->IsPassed("c1"));
  EXPECT_FALSE(step->IsPassed("c2"));
  EXPECT_TRUE(StorageRegistry::Instance().Challenges().IsPassedByAds("c1", "s1"));
}

// Every shape of step against every kind of activity: which plays pass, which running plays are lost,
// the texts, and which filters were asked.
TEST_F(ChallengeStep, EachShapeJudgesTheActivitiesItIsShown) {
  play_->score = 40;
  struct Shape {
    const char* what;
    std::vector<ScriptedFilter*> filters;
    bool wonPasses;
    bool broken;
    const char* running;
    const char* finished;
    const char* description;
  };
  auto* failing = data_.Make<ScriptedFilter>(false);
  auto* counting = data_.Make<ScriptedFilter>(true);
  auto* a = data_.Make<ScriptedProgressFilter>(true, "A");
  auto* b = data_.Make<ScriptedProgressFilter>(true, "B");
  // Makes the last shape broken while running yet passing once won, which shows that the two
  // verdicts do not depend on each other.
  b->broken = true;
  const Shape shapes[] = {
      {"no filters", {}, true, false, "", "", ""},
      {"failing then counting", {failing, counting}, false, false, "", "", "scripted\nscripted"},
      {"progress A and B", {a, b}, true, true, "A 40\nB 40", "- A 40\n- B 40", "scripted\nscripted"},
  };
  // Kept under its own name so that the loop can recognise the one activity that may pass by
  // comparing pointers.
  const std::shared_ptr<IGameActivity> won = std::make_shared<FinishedSongActivity>(play_);
  const std::shared_ptr<IGameActivity> activities[] = {won, std::make_shared<GameFinishedActivity>(play_),
                                                       std::make_shared<ChallengePlayActivity>(play_),
                                                       nullptr};
  const AchievementContext context(play_);
  for (const Shape& shape : shapes) {
    ChallengeAchievement* step = data_.Step(std::string("step ") + shape.what);
    for (ScriptedFilter* filter : shape.filters) {
      step->filters.emplace_back(filter);
      // Clears earlier questions, so the count below belongs to this step alone.
      filter->askedFor.clear();
    }
    for (const std::shared_ptr<IGameActivity>& activity : activities)
      EXPECT_EQ(step->IsMatch(activity.get()), activity == won && shape.wonPasses) << shape.what;
    // All four activities have been shown by now, and one entry per filter means that the other
    // three never reached the filters.
    for (ScriptedFilter* filter : shape.filters)
      EXPECT_EQ(filter->askedFor, std::vector<std::string>{step->id})
          << shape.what << ": once, by the won song";
    EXPECT_EQ(step->IsBroken(*play_), shape.broken) << shape.what;
    EXPECT_EQ(step->GetProgressText(*play_), shape.running) << shape.what;
    EXPECT_EQ(step->GetContextProgressText(&context), shape.finished) << shape.what;
    EXPECT_EQ(step->Description(), shape.description) << shape.what;
  }
  // The double underscore is the place of an empty challenge id: the prefix, nothing, then the
  // step id "step no filters".
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ChallengeStorage_GetOver__step no filters", 0), 0)
      << "matching writes no flag";
}

TEST_F(ChallengeStep, TheBrokenTestStopsAtTheFirstLostProgressFilterAndSkipsTheOthers) {
  auto* plain = data_.Make<ScriptedFilter>(false);
  auto* first = data_.Make<ScriptedProgressFilter>(true, "A");
  auto* second = data_.Make<ScriptedProgressFilter>(true, "B");
  ChallengeAchievement* step = data_.Step("s1", {plain, first, second});
  EXPECT_FALSE(step->IsBroken(*play_));
  // Nothing is lost yet, so the search runs through to the second filter and its count becomes 1.
  EXPECT_EQ(second->brokenAsks, 1);
  first->broken = true;
  EXPECT_TRUE(step->IsBroken(*play_));
  EXPECT_EQ(second->brokenAsks, 1) << "not asked after the first lost one";
  EXPECT_TRUE(plain->askedFor.empty()) << "a plain filter takes no part";
}

TEST_F(ChallengeStep, ModesAndDifficultyHaveTheirDefaults) {
  ChallengeAchievement* fresh = data_.Step("s1");
  EXPECT_EQ(fresh->GetDifficultMode(), DifficultMode::normal);
  EXPECT_EQ(fresh->GameModes(), std::vector<GameMode>{GameMode::FreePlay});
  // Setting the list replaces the free play default instead of adding to it, and the order is
  // kept.
  fresh->gameModes = {GameMode::RiduzIvuFreePlay, GameMode::FreePlay};
  EXPECT_EQ(fresh->GameModes(), (std::vector<GameMode>{GameMode::RiduzIvuFreePlay, GameMode::FreePlay}));
}

TEST_F(ChallengeStep, FlagsCountOnlyAtOneAndPerChallenge) {
  ChallengeAchievement* step = data_.Step("s1");
  step->MarkPassedByAds("c1");
  EXPECT_TRUE(step->IsPassedByAds("c1"));
  EXPECT_FALSE(step->IsPassedByAds("c2"));
  // A real pass after an ad pass keeps the general flag and takes back the ad mark.
  step->MarkPassed("c1");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ChallengeStorage_GetOver_c1_s1", 0), 1);
  // The fallback 9 tells a stored 0 from a missing key, which would have returned 9.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ChallengeStorage_GetOverByAds_c1_s1", 9), 0) << "written as 0";
  EXPECT_TRUE(step->IsPassed("c1"));
  EXPECT_FALSE(step->IsPassedByAds("c1"));

  // Written straight to the preferences, since the step's own methods store only 0 or 1 here. The
  // flags are compared with 1, not tested for being non-zero.
  engine::PlayerPrefs::SetInt("ChallengeStorage_GetOver_c3_s1", 2);
  engine::PlayerPrefs::SetInt("ChallengeStorage_GetOverByAds_c3_s1", 2);
  EXPECT_FALSE(step->IsPassed("c3")) << "a stored 2 is not set";
  EXPECT_FALSE(step->IsPassedByAds("c3"));

  // The ids are joined as they are: these two pairs share their keys.
  data_.Step("c")->MarkPassed("a_b");
  // Challenge "a_b" with step "c" and challenge "a" with step "b_c" both give
  // "ChallengeStorage_GetOver_a_b_c". Ids containing underscores can therefore share a pass.
  EXPECT_TRUE(data_.Step("b_c")->IsPassed("a"));
}

TEST_F(ChallengeStep, TheSongFilterNamesTheSongAndFillsWhatOtherFiltersLeft) {
  AddSong("dune", 1);
  AddSong("reef", 2);
  auto* dune = data_.Make<SongFilter>();
  dune->targetSpecificSong = true;
  dune->songId = "dune";
  auto* reef = data_.Make<SongFilter>();
  reef->targetSpecificSong = true;
  reef->songId = "reef";

  ChallengeAchievement* step = data_.Step("s1");
  // The step's own song filter is kept apart from its list of filters. It names the song and fills
  // placeholders, but it is not in the list.
  step->songFilter = dune;
  step->title = "~songName~ by ~singer~";
  EXPECT_EQ(step->SongId(), "dune");
  EXPECT_EQ(step->Title(), "dune tune by dune voice");

  // The listed filter now fills ~songName~ first, so the step's own filter finds no marker left to
  // replace. The ~week~ value 2 comes from the reef song too.
  step->filters.emplace_back(reef);
  step->title = "~songName~ then ~week~";
  EXPECT_EQ(step->Title(), "reef tune then 2") << "a song filter among the filters comes first";
  EXPECT_EQ(step->SongId(), "dune") << "the step's own song stays";

  ChallengeAchievement* songless = data_.Step("s2");
  songless->title = "~songName~";
  // Without a song filter the id is empty and the marker stays in the title.
  EXPECT_EQ(songless->SongId(), "");
  EXPECT_EQ(songless->Title(), "~songName~");
  auto* elsewhere = data_.Make<SongFilter>();
  elsewhere->targetSpecificSong = true;
  elsewhere->songId = "not in the list";
  songless->songFilter = elsewhere;
  // The id is taken from the song found in the current list, not copied from the filter, so an
  // unknown song gives an empty id.
  EXPECT_EQ(songless->SongId(), "") << "a song not in the list names none";
}

}  // namespace
}  // namespace tapline::testing
