// The backup client against the reference server: what a backup sends and deletes, what a restore writes.
#include "game/backup/backup_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "tests/game/backup/backed_up_families.h"
#include "tests/game/backup/stored_rows.h"
#include "tests/game/net/reference_server_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;

// Runs a BackupClient against a local server that records requests and can be told to answer
// wrongly. The fixture base is built before families_, so its setup is done when the collections
// are created.
class BackupClientTest : public testing::ReferenceServerClientTest<BackupClient> {
 protected:
  testing::BackedUpFamilies families_;

  // Values of three families and a key no family names, which a backup leaves alone.
  void StoreProgress() {
    StorageRegistry::Instance().PlayerSelections().SetPlayerName("Wren Hollow");
    PlayerDataStore::SetCoins(4321);
    PlayerPrefs::SetString("healthbar-InUseCharacter", "ember-bar");
    PlayerPrefs::SetString("SettingsVolumeKey", "kept");
    PlayerPrefs::Save();
  }
  struct Outcome {
    int successes = 0;
    int failures = 0;
    // The waits below end when this leaves 0, so a callback of either kind is enough.
    int Total() const { return successes + failures; }
  };
  // Runs one backup to its end. A response counts as a success only if its success field is true;
  // one that says false adds nothing to either count and so does not end the wait.
  Outcome RunBackup(BackupClient& client, const std::string& id) {
    Outcome outcome;
    client.Backup(
        id, [&](const GeneralResponse& response) { outcome.successes += response.success; },
        [&] { ++outcome.failures; });
    EXPECT_TRUE(WaitFor([&] { return outcome.Total() > 0; }));
    return outcome;
  }
  // The restore counterpart of RunBackup; its success callback carries no response, so each call
  // counts.
  Outcome RunRestore(BackupClient& client, const std::string& id) {
    Outcome outcome;
    client.Restore(
        id, [&] { ++outcome.successes; }, [&] { ++outcome.failures; });
    EXPECT_TRUE(WaitFor([&] { return outcome.Total() > 0; }));
    return outcome;
  }
};

TEST_F(BackupClientTest, ABackupMovesTheProgressOffTheDeviceAndARestoreElsewhereBringsItBack) {
  StoreProgress();
  BackupClient client = Client(settings_);
  const Outcome backup = RunBackup(client, "wren-backup-1");
  EXPECT_EQ(backup.successes, 1);
  EXPECT_EQ(backup.failures, 0);

  const std::vector<server::SeenRequest> posted = SeenAt("/clientData/backup");
  ASSERT_EQ(posted.size(), 1u);
  // The ordered JSON type keeps the members as they were sent; the default one sorts them by name,
  // and the order checks below would then say nothing about the request.
  const nlohmann::ordered_json body = nlohmann::ordered_json::parse(posted[0].body);
  EXPECT_EQ(KeysInOrder(body),
            (std::vector<std::string>{"deviceId", "gamePackageId", "os", "backupDatas", "backupDataId"}));
  EXPECT_EQ(body["deviceId"], "device-ref");
  EXPECT_EQ(body["gamePackageId"], engine::Application::Identifier());
  EXPECT_EQ(body["os"], "android");
  EXPECT_EQ(body["backupDataId"], "wren-backup-1");
  bool sawCoins = false;
  for (const auto& entry : body["backupDatas"]) {
    EXPECT_EQ(KeysInOrder(entry), (std::vector<std::string>{"data", "key", "typeCode"}));
    EXPECT_NE(entry["key"], "SettingsVolumeKey");
    // The coins are recognised by their text, since data travels as a string even for integers;
    // typeCode 9 is what marks the entry as an integer.
    if (entry["data"] == "4321") sawCoins = entry["typeCode"] == 9;
  }
  EXPECT_TRUE(sawCoins) << body.dump();

  EXPECT_FALSE(PlayerPrefs::HasKey("healthbar-InUseCharacter")) << "the sent keys are gone";
  EXPECT_NE(PlayerDataStore::GetCoins(), 4321);
  EXPECT_EQ(PlayerPrefs::GetString("SettingsVolumeKey"), "kept");

  // Another device, on a fresh data folder, restores the same values.
  auto fresh = engine::SqlitePreferenceStore::Open(folder_.Path() / "fresh-device");
  ASSERT_TRUE(fresh) << fresh.ErrorMessage();
  // Swaps the store behind the static PlayerPrefs calls, so everything read from here on comes
  // from the empty folder.
  PlayerPrefs::Use(std::move(fresh).Value());
  ASSERT_FALSE(PlayerPrefs::HasKey("healthbar-InUseCharacter"));
  // The client is the same object as before, so the query checked at the end shows that the device
  // id is read at the time of the call.
  device_->uniqueId = "device-two";
  const Outcome restore = RunRestore(client, "wren-backup-1");
  EXPECT_EQ(restore.successes, 1);
  EXPECT_EQ(PlayerDataStore::GetCoins(), 4321);
  EXPECT_EQ(PlayerPrefs::GetString("healthbar-InUseCharacter"), "ember-bar");
  EXPECT_EQ(StorageRegistry::Instance().PlayerSelections().PlayerName(), "Wren Hollow");
  // This key was never part of the backup, so the new device has no value for it.
  EXPECT_FALSE(PlayerPrefs::HasKey("SettingsVolumeKey"));
  EXPECT_EQ(SeenAt("/clientData/restore").at(0).query,
            "backupDataId=wren-backup-1&deviceId=device-two&os=android");
}

TEST_F(BackupClientTest, TheRestoreQueryEscapesTheIdAndKeepsItsPairsInOrder) {
  BackupClient client = Client(settings_);
  // Unescaped, the & would end the value early and begin another pair; here it becomes %26 and the
  // space becomes %20.
  const Outcome restore = RunRestore(client, "a b&c");
  EXPECT_EQ(restore.failures, 1) << "nothing stored under that id";
  const std::vector<server::SeenRequest> seen = SeenAt("/clientData/restore");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].query, "backupDataId=a%20b%26c&deviceId=device-ref&os=android");
}

// Every doubtful answer fails the backup and deletes nothing.
TEST_F(BackupClientTest, ABackupThatIsNotConfirmedDeletesNothing) {
  for (const DoubtfulAnswer& c : DoubtfulAnswers("clientData")) {
    SCOPED_TRACE(c.what);
    // Stored anew in each round, so every row starts from the same full progress.
    StoreProgress();
    // A row with a behaviour makes the server answer wrongly; a row without one relies on its
    // settings alone, and there the server itself refuses the request.
    if (c.behaviour) server_.SetRouteBehaviour("/clientData/backup", *c.behaviour);
    BackupClient client = Client(c.settings);
    const Outcome backup = RunBackup(client, "wren-backup-2");
    EXPECT_EQ(backup.successes, 0);
    EXPECT_EQ(backup.failures, 1);
    EXPECT_EQ(PlayerDataStore::GetCoins(), 4321);
    EXPECT_EQ(PlayerPrefs::GetString("healthbar-InUseCharacter"), "ember-bar");
    if (!c.behaviour) {
      EXPECT_FALSE(server_.BackupEntries("wren-backup-2")) << "refused unread";
    }
    // Clears the override so that the next row meets a server that answers normally.
    server_.ClearRouteBehaviour("/clientData/backup");
  }
}

TEST_F(BackupClientTest, ARestoreWritesAllEntriesOrNone) {
  PlayerDataStore::SetCoins(10);
  PlayerPrefs::SetString("healthbar-InUseCharacter", "current-bar");
  // Finds the key of the coins by their value: 10 was stored just above, and the backup entry that
  // carries this text names the key.
  const std::string coinsKey = [] {
    for (const BackupData& entry : PlayerDataStore::GetBackupData()) {
      if (!entry.IsMissing() && entry.data == "10") return entry.key;
    }
    return std::string();
  }();
  ASSERT_FALSE(coinsKey.empty());
  const struct {
    const char* what;
    std::string entries;
    bool succeeds;
    // The coins expected afterwards; no case changes them, so the default serves for all rows.
    int coins = 10;
  } cases[] = {
      {"an empty list", "[]", false},
      {"an integer that is no number fails it all",
       R"([{"data":"ember-bar","key":"healthbar-InUseCharacter","typeCode":18},{"data":"lots","key":")" +
           coinsKey + R"(","typeCode":9}])",
       false},
      {"only empty texts", R"([{"data":"","key":"healthbar-InUseCharacter","typeCode":18}])", false},
      {"two entries with one key",
       R"([{"data":"first-bar","key":"healthbar-InUseCharacter","typeCode":18},{"data":"second-bar","key":"healthbar-InUseCharacter","typeCode":18}])",
       true},
  };
  BackupClient client = Client(settings_);
  // The order of the rows matters for the check after the loop: the last row is the only one that
  // writes. In the second row a valid bar comes before the bad integer, so writing entry by entry
  // would already have changed the bar.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server_.SaveBackup("stored-id", "device-old", c.entries);
    // Taken in each round, so a failed restore is compared with what was there just before it.
    const std::string before = PlayerPrefs::GetString("healthbar-InUseCharacter");
    const Outcome restore = RunRestore(client, "stored-id");
    EXPECT_EQ(restore.successes, c.succeeds ? 1 : 0);
    EXPECT_EQ(restore.failures, c.succeeds ? 0 : 1);
    EXPECT_EQ(PlayerDataStore::GetCoins(), c.coins);
    if (!c.succeeds) {
      EXPECT_EQ(PlayerPrefs::GetString("healthbar-InUseCharacter"), before);
    }
  }
  EXPECT_EQ(PlayerPrefs::GetString("healthbar-InUseCharacter"), "second-bar") << "the later value stays";
}

// Only keys of the backed-up families are written, each at its family's code, after the old data was
// kept aside; an answer that restores nothing makes no copy and changes nothing.
TEST_F(BackupClientTest, ARestoreWritesTheFamiliesKeysAtTheirCodesAfterKeepingTheOldDataAside) {
  // A store in a folder of its own, so the test can read the database file directly and look for
  // the copy beside it.
  const std::filesystem::path folder = folder_.Path() / "device";
  auto device = engine::SqlitePreferenceStore::Open(folder);
  ASSERT_TRUE(device) << device.ErrorMessage();
  PlayerPrefs::Use(std::move(device).Value());
  PlayerDataStore::SetCoins(10);
  PlayerPrefs::SetString("SK-InUseCharacter", "sk-reed");
  PlayerPrefs::SetInt("remove_ads", 0);
  // Read before the save, so the device's own backup id is already among the stored entries when
  // the snapshot is taken.
  const std::string deviceId = StorageRegistry::Instance().PlayerSelections().BackupDataId();
  ASSERT_TRUE(PlayerPrefs::Save());
  // Reads the rows from the file, not through PlayerPrefs, so the comparisons cover what has
  // reached the disk.
  const auto stored = &testing::StoredRows;
  const engine::PreferenceEntries before = stored(folder / "prefs.sqlite");
  BackupClient client = Client(settings_);

  server_.SaveBackup("empty-id", "device-old", "[]");
  EXPECT_EQ(RunRestore(client, "empty-id").failures, 1);
  server_.SaveBackup("foreign-id", "device-old", R"([{"data":"1","key":"remove_ads","typeCode":9}])");
  EXPECT_EQ(RunRestore(client, "foreign-id").failures, 1) << "nothing of a family: it restores nothing";
  // Neither failed restore made a copy, so the copy of the restore that succeeds is the first and
  // gets the number 1.
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite.before-restore-1"));
  EXPECT_EQ(stored(folder / "prefs.sqlite"), before);

  // PlayerCoin comes with the code for text but is written as the integer 500, and 1,5 with a
  // decimal comma becomes 1.5. Of the two health bars the later one stays. The ads key and the
  // backup id belong to no family and are passed over, and the empty text leaves sk-reed in place.
  server_.SaveBackup("mixed-id", "device-old", R"([
      {"data":"500","key":"PlayerCoin","typeCode":18},
      {"data":"1","key":"remove_ads","typeCode":9},
      {"data":"someone-else","key":"GetBackupDataIdKey","typeCode":18},
      {"data":"1,5","key":"NOTE-Color-R-prism","typeCode":13},
      {"data":"ember-bar","key":"healthbar-InUseCharacter","typeCode":18},
      {"data":"glow-bar","key":"healthbar-InUseCharacter","typeCode":18},
      {"data":"","key":"SK-InUseCharacter","typeCode":18}])");
  EXPECT_EQ(RunRestore(client, "mixed-id").successes, 1);
  // The whole store is compared: the old entries with three changes. An entry that should have
  // been skipped would show up as a difference.
  engine::PreferenceEntries expected = before;
  expected["PlayerCoin"] = 500;
  expected["NOTE-Color-R-prism"] = 1.5f;
  expected["healthbar-InUseCharacter"] = std::string("glow-bar");
  EXPECT_EQ(stored(folder / "prefs.sqlite"), expected) << "stored as soon as the callback runs";
  EXPECT_EQ(PlayerDataStore::GetCoins(), 500);
  // Taking over the id from the backup would have given this device the identity of another one.
  EXPECT_EQ(PlayerPrefs::GetString("GetBackupDataIdKey"), deviceId);
  EXPECT_EQ(PlayerPrefs::GetInt("remove_ads"), 0);
  EXPECT_EQ(stored(folder / "prefs.sqlite.before-restore-1"), before) << "the kept copy is the old data";
}

TEST_F(BackupClientTest, WithServerCallsOffNothingIsSentDeletedOrCalledBack) {
  StoreProgress();
  testing::ConfigOverride<int> off(GameConfig::IS_CALL_API_REQUEST, 0);
  BackupClient client = Client(settings_);
  // One counter for all four callbacks, since none of them may run, not even the failure ones.
  int callbacks = 0;
  client.Backup(
      "wren-backup-3", [&](const GeneralResponse&) { ++callbacks; }, [&] { ++callbacks; });
  client.Restore(
      "wren-backup-3", [&] { ++callbacks; }, [&] { ++callbacks; });
  // There is no event to wait for, so a fixed thirty frames give a late callback or request the
  // chance to appear.
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(PlayerDataStore::GetCoins(), 4321);
  EXPECT_TRUE(SeenAt("/clientData/backup").empty());
  EXPECT_TRUE(SeenAt("/clientData/restore").empty());
}

}  // namespace
}  // namespace tapline
