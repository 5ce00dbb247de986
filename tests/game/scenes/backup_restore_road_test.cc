// A player backs up from one device and restores on another, through the settings' popups, against the
// reference server running as a child process.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/core/deployment_settings.h"
#include "game/core/game_config.h"
#include "game/cosmetics/selected_note_resource.h"
#include "game/menus/home/backup_game_data_popup.h"
#include "game/menus/home/restore_game_data_popup.h"
#include "game/menus/home/setting_controller.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "tests/game/backup/stored_rows.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/reference_server.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

using engine::PlayerPrefs;

class BackupRestoreRoadTest : public MenuTapTest {
 protected:
  BackupRestoreRoadTest() : server_(data_.Path() / "server") {
    device_->uniqueId = "device-a";
    engine::Services::SetDevice(device_);
  }
  void SetUp() override {
    ASSERT_TRUE(server_.Started()) << server_.Error();
    auto settings = DeploymentSettings::Load(server_.SettingsFile());
    ASSERT_TRUE(settings.Ok()) << settings.ErrorMessage();
    deployment_.emplace(settings.Value());
  }
  // Steps until a toast shows; its text.
  std::optional<std::string> AwaitToast() {
    for (int i = 0; i < 1200; ++i) {
      if (!ShownToasts().empty()) return ShownToasts().back();
      Step();
    }
    return std::nullopt;
  }
  void UseDeviceFolder(const std::filesystem::path& folder) {
    auto store = engine::SqlitePreferenceStore::Open(folder);
    ASSERT_TRUE(store) << store.ErrorMessage();
    PlayerPrefs::Use(std::move(store).Value());
  }

  ReferenceServer server_;
  std::optional<ScopedDeployment> deployment_;
  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
  ConfigOverride<int> api_{GameConfig::IS_CALL_API_REQUEST, 1};
};

TEST_F(BackupRestoreRoadTest, ABackupUploadedOnOneDeviceIsRestoredByteForByteOnAnother) {
  const std::filesystem::path folderA = data_.Path() / "device-a";
  const std::filesystem::path folderB = data_.Path() / "device-b";
  UseDeviceFolder(folderA);
  StorageRegistry::Instance().PlayerSelections().SetPlayerName("Ysolde Brannå");
  PlayerDataStore::SetCoins(4321);
  PlayerPrefs::SetString("healthbar-InUseCharacter", "ember-bar");
  const std::string id = StorageRegistry::Instance().PlayerSelections().BackupDataId();
  ASSERT_TRUE(PlayerPrefs::Save());

  OpenSettingsRow("RowBackup");
  // A colour of one third on the first note theme the game has.
  const CustomObjectCollection* themes = SelectedNoteResource::Instance()->Collection();
  ASSERT_TRUE(themes && !themes->collection.empty() && themes->collection[0]);
  const std::string colorKey = PlayerDataStore::GetNoteColorKeys(themes->collection[0]->Id())[0];
  PlayerPrefs::SetFloat(colorKey, 1.0f / 3.0f);
  ASSERT_TRUE(PlayerPrefs::Save());
  const engine::PreferenceEntries beforeA = StoredRows(folderA / "prefs.sqlite");
  auto* backup = engine::FindObjectOfType<BackupGameDataPopup>();
  ASSERT_NE(backup, nullptr);
  ASSERT_TRUE(Tap(backup->GetTransform()->Find("Box/BtnBackup")->GetGameObject()));
  EXPECT_EQ(AwaitToast(), "Successfully");
  const std::optional<nlohmann::ordered_json> stored = server_.BackupEntries(id);
  ASSERT_TRUE(stored) << "nothing stored under " << id;
  ASSERT_FALSE(stored->empty());

  Step(5);  // the reload
  ASSERT_TRUE(PlayerPrefs::Save());
  const engine::PreferenceEntries afterA = StoredRows(folderA / "prefs.sqlite");
  for (const auto& entry : *stored)
    EXPECT_EQ(afterA.count(entry["key"].get<std::string>()), 0u) << entry["key"] << " left on the device";
  EXPECT_EQ(PlayerPrefs::GetString("GetBackupDataIdKey"), id);

  // A fresh device types A's id into the restore popup.
  UseDeviceFolder(folderB);
  device_->uniqueId = "device-b";
  Open(SceneController::SCENE_HOME);
  Step(3);
  ASSERT_TRUE(PlayerPrefs::Save());
  const engine::PreferenceEntries beforeB = StoredRows(folderB / "prefs.sqlite");
  OpenSettingsRow("RowRestore");
  auto* restore = engine::FindObjectOfType<RestoreGameDataPopup>();
  ASSERT_NE(restore, nullptr);
  ASSERT_TRUE(engine::testing::TypeOver(*world_, restore->backupDataId->GetGameObject(), id));
  ASSERT_TRUE(Tap(restore->restoreButton->GetGameObject()));
  EXPECT_EQ(AwaitToast(), "Restore data successfully!");
  Step(5);

  const engine::PreferenceEntries afterB = StoredRows(folderB / "prefs.sqlite");
  for (const auto& entry : *stored) {
    const std::string key = entry["key"];
    ASSERT_EQ(afterB.count(key), 1u) << key;
    EXPECT_EQ(afterB.at(key), beforeA.at(key)) << key;
  }
  std::set<std::string> restoredKeys;
  for (const auto& entry : *stored) restoredKeys.insert(entry["key"].get<std::string>());
  for (const std::string& key : {colorKey, std::string("healthbar-InUseCharacter")})
    EXPECT_EQ(restoredKeys.count(key), 1u) << key << " not backed up";
  for (const auto& [key, value] : afterB) {
    if (restoredKeys.count(key)) continue;
    ASSERT_EQ(beforeB.count(key), 1u) << key << " came from nowhere";
    EXPECT_EQ(value, beforeB.at(key)) << key;
  }
  EXPECT_EQ(StoredRows(folderB / "prefs.sqlite.before-restore-1"), beforeB) << "B's kept copy is B before";
  EXPECT_EQ(PlayerDataStore::GetCoins(), 4321);
  EXPECT_EQ(StorageRegistry::Instance().PlayerSelections().PlayerName(), "Ysolde Brannå");
}

TEST_F(BackupRestoreRoadTest, AnUnknownIdRestoresNothingAndSaysSo) {
  const std::filesystem::path folder = data_.Path() / "device-c";
  UseDeviceFolder(folder);
  PlayerDataStore::SetCoins(55);
  OpenSettingsRow("RowRestore");
  ASSERT_TRUE(PlayerPrefs::Save());
  const engine::PreferenceEntries before = StoredRows(folder / "prefs.sqlite");
  auto* restore = engine::FindObjectOfType<RestoreGameDataPopup>();
  ASSERT_NE(restore, nullptr);
  ASSERT_TRUE(engine::testing::TypeOver(*world_, restore->backupDataId->GetGameObject(), "no such id"));
  ASSERT_TRUE(Tap(restore->restoreButton->GetGameObject()));
  EXPECT_EQ(AwaitToast(), "Failed to restore data! Your backup data id may be expired.");
  EXPECT_TRUE(restore->restoreButton->IsInteractable());
  EXPECT_EQ(restore->backupDataId->Text(), "no such id");
  EXPECT_EQ(StoredRows(folder / "prefs.sqlite"), before);
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite.before-restore-1"));
}

}  // namespace
}  // namespace tapline::testing
