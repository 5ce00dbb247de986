/*
 * Checks the yes/no values that the challenge, intro and hard-mode storages keep as integers in
 * the preferences. Tests either set flags through the storages or plant raw integers under the
 * exact keys, and then see which ones read as true. The three storages share one preference store
 * but keep their keys apart by prefix or suffix.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "game/storage/challenge_storage.h"
#include "game/storage/game_intro_storage.h"
#include "game/storage/hard_mode_unlock_storage.h"
#include "tests/game/storage/storage_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;

class StorageFlags : public testing::StorageTest {
 protected:
  ChallengeStorage challenges_;
  GameIntroStorage intros_;
  HardModeUnlockStorage hardModes_;
};

TEST_F(StorageFlags, FreshInstallKnowsNothing) {
  EXPECT_FALSE(challenges_.IsPassed("c", "s"));
  EXPECT_FALSE(challenges_.IsPassedByAds("c", "s"));
  EXPECT_FALSE(challenges_.IsAllUnlocked());
  EXPECT_FALSE(intros_.IsIntroSeen("u"));
  EXPECT_FALSE(hardModes_.IsHardModeUnlocked("s"));
}

// The two rules part at 2 and -1: a challenge or hard-mode flag holding either reads as false,
// while an intro reads as seen. A value other than 0 or 1 therefore changes meaning if a reader is
// switched to the other rule.
TEST_F(StorageFlags, ChallengeAndHardModeFlagsMustHoldExactlyOneWhileIntrosNeedAnythingButZero) {
  struct FlagCase {
    const char* key;
    std::function<bool()> read;
    bool exactlyOne;
  };
  // The readers capture by reference and run later, so each sees the integer planted just before
  // its call.
  const std::vector<FlagCase> cases = {
      {"ChallengeStorage_GetOver_c_s", [&] { return challenges_.IsPassed("c", "s"); }, true},
      {"ChallengeStorage_GetOverByAds_c_s", [&] { return challenges_.IsPassedByAds("c", "s"); }, true},
      {"UnlockAllChallengeKey", [&] { return challenges_.IsAllUnlocked(); }, true},
      {"s-hard-mode-unlock", [&] { return hardModes_.IsHardModeUnlocked("s"); }, true},
      {"gameintro-u", [&] { return intros_.IsIntroSeen("u"); }, false},
  };
  for (const FlagCase& c : cases) {
    for (int stored : {0, 1, 2, -1}) {
      PlayerPrefs::SetInt(c.key, stored);
      EXPECT_EQ(c.read(), c.exactlyOne ? stored == 1 : stored != 0) << c.key << " holding " << stored;
    }
  }
}

TEST_F(StorageFlags, PassingAndClearing) {
  challenges_.SetPassed("c", "s");
  challenges_.SetPassedByAds("c", "s");
  challenges_.ClearPassedByAds("c", "s");
  EXPECT_TRUE(challenges_.IsPassed("c", "s"));
  EXPECT_FALSE(challenges_.IsPassedByAds("c", "s"));
  // Passing one stage leaves the other stages of the same challenge unpassed.
  EXPECT_FALSE(challenges_.IsPassed("c", "t"));
  challenges_.UnlockAll();
  EXPECT_TRUE(challenges_.IsAllUnlocked());

  intros_.MarkIntroSeen("u");
  intros_.MarkIntroSeen("u");
  EXPECT_EQ(PlayerPrefs::GetInt("gameintro-u"), 1);

  hardModes_.SetHardModeUnlocked("s", true);
  EXPECT_TRUE(hardModes_.IsHardModeUnlocked("s"));
  hardModes_.SetHardModeUnlocked("s", false);
  // The default of 9 tells a stored 0 from an absent key: locking again writes 0 and keeps the
  // key.
  EXPECT_EQ(PlayerPrefs::GetInt("s-hard-mode-unlock", 9), 0);
  EXPECT_FALSE(hardModes_.IsHardModeUnlocked("s"));
}

TEST_F(StorageFlags, UnderscoresInIdsShareAKey) {
  // Both pairs of ids join to ChallengeStorage_GetOver_a_b_c, because the separator may also occur
  // inside an id.
  challenges_.SetPassed("a_b", "c");
  EXPECT_TRUE(challenges_.IsPassed("a", "b_c"));
}

TEST_F(StorageFlags, NoneGivesTheBackupAnEntry) {
  challenges_.SetPassed("c", "s");
  intros_.MarkIntroSeen("u");
  hardModes_.SetHardModeUnlocked("s", true);
  EXPECT_FALSE(challenges_.GetBackupData().Next());
  EXPECT_FALSE(intros_.GetBackupData().Next());
  EXPECT_FALSE(hardModes_.GetBackupData().Next());
}

}  // namespace
}  // namespace tapline
