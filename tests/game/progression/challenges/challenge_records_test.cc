// The challenge records: what follows a challenge, when it is got over or locked, and how the challenge
// being played judges its step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "game/achievements/game_activities.h"
#include "game/progression/challenges/base_challenge.h"
#include "game/progression/challenges/challenge_kinds.h"
#include "game/storage/storage_registry.h"
#include "tests/game/achievements/challenge_test_data.h"
#include "tests/game/progression/challenges/recorded_analytics.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// Wipes the stored passes before each test and clears the playing challenge after it.
class ChallengeRecords : public engine::testing::WorldTest {
 protected:
  ChallengeRecords() { engine::PlayerPrefs::DeleteAll(); }
  // The two playing fields are static and outlive the fixture. This body runs before the members
  // are destroyed, so they are cleared while the challenges in `data_` still exist.
  ~ChallengeRecords() override {
    BaseChallenge::PlayingChallenge.Reset();
    BaseChallenge::PlayingChallengeAchievement.Reset();
  }

  int DesignEvents(const std::string& name) const { return analytics_.DesignEvents(name); }
  static int Stored(const std::string& key) { return engine::PlayerPrefs::GetInt(key, 0); }

  RecordedAnalytics analytics_{"challenge_records_analytics.jsonl"};
  ChallengeData data_;
};

// The list holds three entries: one whose challenge is destroyed, one valid and one null. Only the
// valid one may come out.
TEST_F(ChallengeRecords, NextChallengesLeaveOutEmptyEntries) {
  BaseChallenge* kept = data_.Challenge("kept", {});
  BaseChallenge* gone = data_.Challenge("gone", {});
  BaseChallenge* challenge = data_.Challenge("c", {}, {gone, kept});
  challenge->nextChallenges.emplace_back(nullptr);
  // Dropped after it was linked, so the list keeps an entry whose target is gone, unlike the plain
  // null added above.
  data_.Drop(gone);
  EXPECT_EQ(challenge->NextChallenges(), std::vector<BaseChallenge*>{kept});
  EXPECT_TRUE(challenge->HasNextChallenge());
  EXPECT_FALSE(kept->HasNextChallenge());
  // The list has a size of one here, so HasNextChallenge cannot simply ask whether it is empty.
  challenge->nextChallenges = {nullptr};
  EXPECT_FALSE(challenge->HasNextChallenge()) << "only empty entries";
}

// Any single step will do, here the middle one of three. Being playable lifts the lock without
// counting as got over.
TEST_F(ChallengeRecords, OnePassedStepGetsTheChallengeOverAndUnlocksIt) {
  ChallengeAchievement* second = data_.Step("s2");
  BaseChallenge* challenge = data_.Challenge("c", {data_.Step("s1"), second, data_.Step("s3")});
  EXPECT_FALSE(challenge->IsGotOver());
  EXPECT_TRUE(challenge->Locked());
  challenge->CanPlay = true;
  EXPECT_FALSE(challenge->Locked()) << "playable";
  challenge->CanPlay = false;
  StorageRegistry::Instance().Challenges().SetPassed("c", "s2");
  EXPECT_TRUE(challenge->AnyStepPassed());
  EXPECT_FALSE(challenge->Locked()) << "got over";
  // The same step object sits in both challenges, but the pass was stored under "c", so "other"
  // does not see it.
  EXPECT_FALSE(data_.Challenge("other", {second})->AnyStepPassed()) << "passes count per challenge";

  BaseChallenge* empty = data_.Challenge("empty", {});
  EXPECT_FALSE(empty->IsGotOver());
  // Unlocking everything gets even a challenge without steps over, as a flag of its own beside the
  // step passes.
  StorageRegistry::Instance().Challenges().UnlockAll();
  EXPECT_TRUE(empty->IsGotOver());
  EXPECT_FALSE(empty->AnyStepPassed()) << "unlocking all passes no step";
}

// A challenge is got over if a step is passed or everything is unlocked, and locked only if it is
// neither got over nor playable. The fourth row is playable without being got over, the last one
// the reverse, and both are open.
TEST_F(ChallengeRecords, GotOverAndLockFollowTheStepsTheUnlockAndPlayability) {
  struct Case {
    const char* what;
    std::vector<bool> passed;
    bool unlockAll, canPlay;
    bool gotOver, locked;
  };
  const Case cases[] = {
      {"no steps", {}, false, false, false, true},
      {"no steps, all unlocked", {}, true, false, true, false},
      {"second of three passed", {false, true, false}, false, false, true, false},
      {"none passed, playable", {false, false}, false, true, false, false},
      {"none passed, all unlocked", {false}, true, false, true, false},
      {"got over and not playable", {true}, false, false, true, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Clears the unlock and the passes of the row before; the second row's UnlockAll would
    // otherwise get all later rows over.
    engine::PlayerPrefs::DeleteAll();
    const std::string id = "c" + std::to_string(n++);
    BaseChallenge* challenge = data_.Challenge(id, {});
    for (size_t i = 0; i < c.passed.size(); ++i) {
      ChallengeAchievement* step = data_.Step("s" + std::to_string(i));
      challenge->challengeAchievements.emplace_back(step);
      if (c.passed[i]) step->MarkPassed(id);
    }
    if (c.unlockAll) StorageRegistry::Instance().Challenges().UnlockAll();
    challenge->CanPlay = c.canPlay;
    EXPECT_EQ(challenge->IsGotOver(), c.gotOver) << c.what;
    EXPECT_EQ(challenge->Locked(), c.locked) << c.what;
  }
}

// IsMatch is more than a question: on a match it stores the pass, removes the mark for a pass by
// ads and sends the collected event. Without a match it must change nothing.
TEST_F(ChallengeRecords, TheChallengeBeingPlayedPassesItsStepOnAWonSongThatMeetsIt) {
  auto* filter = data_.Make<ScriptedProgressFilter>(true, "Combo");
  ChallengeAchievement* step = data_.Step("s1", {filter});
  BaseChallenge* challenge = data_.Challenge("c1", {step});
  // Starts from a pass by ads, so the test can see when a real play replaces it.
  step->MarkPassedByAds("c1");
  challenge->SetPlayingChallenge(step);
  EXPECT_EQ(BaseChallenge::PlayingChallenge.Get(), challenge);
  EXPECT_EQ(BaseChallenge::PlayingChallengeAchievement.Get(), step);

  auto play = std::make_shared<MatchRecorder>();
  // The filter would answer true, but the song is still running, so there is no match yet.
  const ChallengePlayActivity running(play);
  EXPECT_FALSE(challenge->IsMatch(&running));
  EXPECT_EQ(Stored("ChallengeStorage_GetOverByAds_c1_s1"), 1) << "nothing written without a match";

  const FinishedSongActivity won(play);
  EXPECT_TRUE(challenge->IsMatch(&won));
  EXPECT_EQ(Stored("ChallengeStorage_GetOver_c1_s1"), 1);
  EXPECT_EQ(Stored("ChallengeStorage_GetOverByAds_c1_s1"), 0) << "now passed by a play";
  EXPECT_EQ(DesignEvents("IChallengeEvent:OnChallengeCollected:c1:s1"), 1);

  // The earlier pass stays stored; the unchanged event count shows that this call reported
  // nothing.
  filter->answer = false;
  EXPECT_FALSE(challenge->IsMatch(&won));
  EXPECT_EQ(DesignEvents("IChallengeEvent:OnChallengeCollected:c1:s1"), 1) << "no event without a match";

  filter->broken = true;
  // "other" has no steps at all, so a true result can only come from s1, the step held in the
  // static playing field.
  EXPECT_TRUE(data_.Challenge("other", {})->IsBroken(*play)) << "the playing step judges, not the own steps";
}

// The step has no filters and matches any won song, so the refusal comes from EmptyChallenge
// itself, which then neither stores nor reports.
TEST_F(ChallengeRecords, AnEmptyChallengeNeverPassesItsStep) {
  ChallengeAchievement* step = data_.Step("s1");
  auto* empty = data_.Make<EmptyChallenge>();
  empty->id = "e1";
  empty->challengeAchievements.emplace_back(step);
  empty->SetPlayingChallenge(step);
  const FinishedSongActivity won(std::make_shared<MatchRecorder>());
  EXPECT_TRUE(step->IsMatch(&won)) << "the step alone would pass";
  EXPECT_FALSE(empty->IsMatch(&won));
  EXPECT_EQ(Stored("ChallengeStorage_GetOver_e1_s1"), 0);
  EXPECT_EQ(DesignEvents("IChallengeEvent:OnChallengeCollected:e1:s1"), 0);
}

// Both fields must move together; a new challenge paired with the old step would judge and store
// the wrong one.
TEST_F(ChallengeRecords, StartingASecondStepReplacesBothPlayingFields) {
  ChallengeAchievement* first = data_.Step("s1");
  ChallengeAchievement* second = data_.Step("t1");
  BaseChallenge* one = data_.Challenge("c1", {first});
  BaseChallenge* two = data_.Challenge("c2", {second});
  one->SetPlayingChallenge(first);
  two->SetPlayingChallenge(second);
  EXPECT_EQ(BaseChallenge::PlayingChallenge.Get(), two);
  EXPECT_EQ(BaseChallenge::PlayingChallengeAchievement.Get(), second);
}

}  // namespace
}  // namespace tapline::testing
