// A challenge step: which finished plays pass it, its progress lines and its stored passes.
#include "game/achievements/challenge_achievement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "game/achievements/game_activities.h"
#include "game/storage/storage_registry.h"
#include "tests/game/achievements/challenge_test_data.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

class ChallengeStep : public engine::testing::WorldTest {
 protected:
  ChallengeStep() { engine::PlayerPrefs::DeleteAll(); }

  std::shared_ptr<MatchRecorder> play_ = std::make_shared<MatchRecorder>();
  ChallengeData data_;
};

TEST_F(ChallengeStep, OnlyAFinishedSongCanPassAndEveryFilterIsAskedWithThePlay) {
  auto* failing = data_.Make<ScriptedFilter>(false);
  auto* counting = data_.Make<ScriptedFilter>(true);
  ChallengeAchievement* step = data_.Step("s1", {failing, counting});
  failing->SetAchievementId("stale");

  EXPECT_FALSE(step->IsMatch(nullptr));
  const GameFinishedActivity lost(play_);
  EXPECT_FALSE(step->IsMatch(&lost));
  const ChallengePlayActivity running(play_);
  EXPECT_FALSE(step->IsMatch(&running));
  EXPECT_TRUE(counting->askedFor.empty()) << "only a finished song is judged";

  const FinishedSongActivity finished(play_);
  EXPECT_FALSE(step->IsMatch(&finished));
  EXPECT_EQ(failing->askedFor, std::vector<std::string>{"s1"}) << "each filter judges for the step";
  EXPECT_EQ(counting->askedFor, std::vector<std::string>{"s1"}) << "asked after the first failed";
  EXPECT_EQ(counting->seen, std::vector<std::shared_ptr<MatchRecorder>>{play_});

  failing->answer = true;
  EXPECT_TRUE(step->IsMatch(&finished));
  EXPECT_TRUE(data_.Step("empty")->IsMatch(&finished)) << "no filters: any finished song";
}

TEST_F(ChallengeStep, AMissingFilterCannotBeMet) {
  auto* gone = data_.Make<ScriptedFilter>(true);
  auto* kept = data_.Make<ScriptedFilter>(true);
  ChallengeAchievement* step = data_.Step("s1", {gone, kept});
  data_.Drop(gone);
  const FinishedSongActivity finished(play_);
  EXPECT_FALSE(step->IsMatch(&finished));
  EXPECT_EQ(kept->askedFor.size(), 1u);
}

TEST_F(ChallengeStep, ProgressLinesComeFromTheProgressFiltersInOrder) {
  play_->score = 720;
  const AchievementContext context(play_);
  auto* plain = data_.Make<ScriptedFilter>(true);
  auto* combo = data_.Make<ScriptedProgressFilter>(true, "Combo");
  auto* misses = data_.Make<ScriptedProgressFilter>(false, "Misses");
  EXPECT_EQ(data_.Step("s1", {combo, plain, misses})->GetContextProgressText(&context),
            "- Combo 720\n- Misses 720");
  EXPECT_EQ(data_.Step("s2", {combo})->GetContextProgressText(nullptr), "- Combo no play");
  EXPECT_EQ(data_.Step("s3", {plain})->GetContextProgressText(&context), "");
}

TEST_F(ChallengeStep, APassByAdIsStoredForThatChallengeOnly) {
  ChallengeAchievement* step = data_.Step("s1");
  EXPECT_FALSE(step->IsPassed("c1"));
  step->MarkPassedByAds("c1");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ChallengeStorage_GetOver_c1_s1", 0), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ChallengeStorage_GetOverByAds_c1_s1", 0), 1);
  EXPECT_TRUE(step->IsPassed("c1"));
  EXPECT_FALSE(step->IsPassed("c2"));
  EXPECT_TRUE(StorageRegistry::Instance().Challenges().IsPassedByAds("c1", "s1"));
}

}  // namespace
}  // namespace tapline::testing
