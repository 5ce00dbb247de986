/*
 * Checks that a storage registry makes its storages once and gives the same objects through its
 * accessors and its enumeration. Addresses are compared for identity and dynamic types for kind.
 * The last test writes through several storages, then walks the enumeration to see which of them
 * give backup entries.
 */
#include "game/storage/storage_registry.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs/player_prefs.h"
#include "tests/game/storage/storage_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;

class StorageRegistryTest : public testing::StorageTest {
 protected:
  StorageRegistry registry_;
};

TEST_F(StorageRegistryTest, EachStorageIsMadeOnceAndKept) {
  EXPECT_EQ(&registry_.PlayerSelections(), &registry_.PlayerSelections());
  EXPECT_EQ(&registry_.Challenges(), &registry_.Challenges());
  EXPECT_EQ(&registry_.Files(), &registry_.Files());
  EXPECT_EQ(&registry_.GameIntros(), &registry_.GameIntros());
  EXPECT_EQ(&StorageRegistry::Instance(), &StorageRegistry::Instance());
}

TEST_F(StorageRegistryTest, EnumeratesTheSevenPreferenceStoragesInOrder) {
  std::vector<IApplicationStorage*> all;
  for (IApplicationStorage* storage : registry_.GetAllStorages()) all.push_back(storage);

  const std::vector<IApplicationStorage*> expected = {
      &registry_.Challenges(),       &registry_.Achievements(),  &registry_.AdsBanners(),
      &registry_.PlayerSelections(), &registry_.DownloadTimes(), &registry_.GameIntros(),
      &registry_.HardModeUnlocks(),
  };
  EXPECT_EQ(all, expected) << "the enumeration made the same objects the properties give";
  // Equal addresses do not say which class stands behind each pointer; the casts do.
  EXPECT_NE(dynamic_cast<ChallengeStorage*>(all[0]), nullptr);
  EXPECT_NE(dynamic_cast<AchievementStorage*>(all[1]), nullptr);
  EXPECT_NE(dynamic_cast<AdsBannerStorage*>(all[2]), nullptr);
  EXPECT_NE(dynamic_cast<PlayerSelectionStorage*>(all[3]), nullptr);
  EXPECT_NE(dynamic_cast<DownloadTimeStore*>(all[4]), nullptr);
  EXPECT_NE(dynamic_cast<GameIntroStorage*>(all[5]), nullptr);
  EXPECT_NE(dynamic_cast<HardModeUnlockStorage*>(all[6]), nullptr);
}

TEST_F(StorageRegistryTest, OnlyThePlayerSelectionsGiveTheBackupEntries) {
  // Challenge and intro data are written as well, so their absence from the result cannot come
  // from empty storages.
  registry_.Challenges().SetPassed("c", "s");
  registry_.GameIntros().MarkIntroSeen("u");
  registry_.PlayerSelections().SetPlayerName("Ann");
  registry_.PlayerSelections().SetWeekUnlock(2);

  std::vector<std::string> keys;
  for (IApplicationStorage* storage : registry_.GetAllStorages())
    for (const BackupData& entry : storage->GetBackupData())
      if (!entry.IsMissing()) keys.push_back(entry.key);
  // The week key comes first although the name was written first: the order is that of the
  // reported entries, not of the writes.
  EXPECT_EQ(keys, (std::vector<std::string>{"current-week-unlock", "PlayerNameKey"}));
}

}  // namespace
}  // namespace tapline
