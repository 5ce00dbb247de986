// A player backs up from one device and restores on another, through the settings' popups, against the
// reference server running as a child process.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/backup/backup_data_collection.h"
#include "game/catalogue/level_controller.h"
#include "game/core/deployment_settings.h"
#include "game/core/game_config.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/cosmetics/selected_note_resource.h"
#include "game/menus/home/backup_game_data_popup.h"
#include "game/menus/home/restore_game_data_popup.h"
#include "game/menus/home/setting_controller.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "tests/game/backup/stored_rows.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/game/scenes/reference_server_menu_fixture.h"
#include "tests/support/reference_server.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

using engine::PlayerPrefs;

// Two stored values are the same type and the same bytes (a float bit for bit).
bool SameBytes(const engine::PreferenceValue& a, const engine::PreferenceValue& b) {
  // The type check comes first because std::get<float> on b would throw if b held another type. It
  // also keeps an integer 1 apart from a float 1.
  if (a.index() != b.index()) return false;
  // Comparing bytes is stricter than ==, which calls 0.0 and -0.0 equal and a NaN unequal to
  // itself.
  if (const float* x = std::get_if<float>(&a)) return std::memcmp(x, &std::get<float>(b), sizeof *x) == 0;
  return a == b;
}

class BackupRestoreRoadTest : public ReferenceServerMenuTest {
 protected:
  BackupRestoreRoadTest() : ReferenceServerMenuTest("device-a") {}
  // Steps until a toast shows; its text.
  std::optional<std::string> AwaitToast() {
    // Looks before stepping, so a toast already on screen is returned at once, and the newest wins
    // if several show. After 1200 steps without one the result is empty, which equals no expected
    // text and so fails the caller's comparison.
    for (int i = 0; i < 1200; ++i) {
      if (!ShownToasts().empty()) return ShownToasts().back();
      Step();
    }
    return std::nullopt;
  }
  // Stores something in every family a backup walks, through the game's own setters, on the first item of
  // each of this game's collections; `written` gets the keys each family's filling changed.
  void FillEveryFamily(const std::filesystem::path& folder,
                       std::map<std::string, std::set<std::string>>& written) {
    // A failed ASSERT leaves only this helper, so the caller has to check HasFatalFailure before
    // relying on `written`.
    const LevelController* levels = LevelController::ins.Get();
    ASSERT_TRUE(levels && !levels->listSong.empty() && levels->listSong[0]) << "no song list";
    const std::string song = levels->listSong[0]->id;
    const std::string week = levels->listSong[0]->weekId;
    // Gives the id of the first non-null entry, or an empty string when the collection is missing
    // or has none. The slot helper below turns that empty string into a made-up id.
    const auto firstCharacter = [](const char* collection) {
      const CharacterResourceCollection* list =
          SelectedCharacterResource::Instance()->GetCollection(collection);
      if (list)
        for (const auto& character : list->Resources())
          if (character) return character->id;
      return std::string();
    };
    const auto firstItem = [](const CustomObjectCollection* list) {
      if (list)
        for (const auto& item : list->collection)
          if (item) return item->Id();
      return std::string();
    };
    // An item slot: its first item unlocked (when the game has one) and in use.
    const auto slot = [](const std::string& prefix, std::string itemId) {
      // Without an item the slot still gets a value: for the prefix "SK-" the id "SK-ember" is
      // stored under "SK-InUseCharacter" and nothing is unlocked. With an item, its own id is
      // stored there and an unlock is recorded as well.
      if (itemId.empty())
        itemId = prefix + "ember";
      else
        PlayerDataStore::SetCharacterUnlocked(prefix, itemId, 1);
      PlayerPrefs::SetString(prefix + "InUseCharacter", itemId);
    };
    // Checked here because the colour setter below needs a real theme id, so the made-up fallback
    // of the slot helper would not do.
    const std::string theme = firstItem(SelectedNoteResource::Instance()->Collection());
    ASSERT_FALSE(theme.empty()) << "no note theme";

    // The lambdas capture the locals above by reference and run inside this function, so they must
    // not be kept beyond it. The names only label the groups in `written` and in failure messages.
    const std::pair<const char*, std::function<void()>> families[] = {
        {"the player's selections",
         [] {
           IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
           selections.SetPlayerName("Ysolde Brannå");
           selections.SetPlayerAvatarId("avatar-kestrel");
           selections.SetWeekUnlock(3);
           selections.SetNoteUpWeekUnlock(2);
         }},
        {"the player's progress",
         [&] {
           PlayerDataStore::SetCoins(4321);
           PlayerDataStore::SetSongUnlocked(GameMode::FreePlay, song, 1);
           PlayerDataStore::TrySetHighScore(GameMode::FreePlay, song, 98765);
           PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, week, 1);
           PlayerDataStore::SetWeekComplete(GameMode::StoryMode, week, 1);
         }},
        {"the companions", [&] { slot("SK-", firstCharacter("selkas")); }},
        {"the heroes", [&] { slot("", firstCharacter("dorvins")); }},
        {"the opponents", [&] { slot("OP-", firstCharacter("opponents")); }},
        {"the note themes",
         [&] {
           slot("NOTE-", theme);
           // One third has no exact binary or short decimal form, so a component rounded on the
           // way could show up in the later byte comparison.
           PlayerDataStore::SetNoteColor(theme, engine::Color(1.0f / 3.0f, 0.5f, 1.0f, 1.0f), 0);
         }},
        {"the songs",
         [&] {
           // The same song id goes under two prefixes, which gives two separate keys,
           // "MAP-InUseCharacter" and "SONG-InUseCharacter".
           slot("MAP-", song);
           slot("SONG-", song);
         }},
        {"the health bars",
         [&] { slot("healthbar-", firstItem(SelectedHealthBarResource::Instance()->Collection())); }},
        {"the touch effects",
         [&] { slot("toucheffect-", firstItem(SelectedTouchEffectResource::Instance()->Collection())); }},
        {"the combo texts",
         [&] { slot("combotext-", firstItem(SelectedComboTextResource::Instance()->Collection())); }},
        {"the turn combo texts",
         [&] {
           slot("combotexteachturn-", firstItem(SelectedComboTextEachTurnResource::Instance()->Collection()));
         }},
        {"the countdowns",
         [&] {
           slot("countdown-", firstItem(SelectedCountDownStartGameResource::Instance()->Collection()));
         }},
    };
    // The rows are read from the database file, so pending writes are saved first. Otherwise
    // values left over from opening the scene would be credited to the first family.
    ASSERT_TRUE(PlayerPrefs::Save());
    engine::PreferenceEntries rows = StoredRows(folder / "prefs.sqlite");
    // Each family is compared with the rows its predecessor left. A key is credited when it is new
    // or its bytes changed, so writing an unchanged value credits nothing.
    for (const auto& [family, fill] : families) {
      fill();
      ASSERT_TRUE(PlayerPrefs::Save());
      engine::PreferenceEntries now = StoredRows(folder / "prefs.sqlite");
      for (const auto& [key, value] : now)
        if (!rows.count(key) || !SameBytes(rows.at(key), value)) written[family].insert(key);
      written[family];  // a family that wrote nothing is listed empty
      // The new rows become the baseline for the next family; `now` is not used again, so it can
      // be moved.
      rows = std::move(now);
    }
  }
  // Makes the folder's store the one behind PlayerPrefs and hands over its ownership. Code that
  // must read or write a device's data has to run after this call.
  void UseDeviceFolder(const std::filesystem::path& folder) {
    auto store = engine::SqlitePreferenceStore::Open(folder);
    ASSERT_TRUE(store) << store.ErrorMessage();
    PlayerPrefs::Use(std::move(store).Value());
  }
};

// The round trip is checked at each stage: A's rows on disk, the entries held by the server, A
// after the upload, and B before and after the restore.
TEST_F(BackupRestoreRoadTest, EveryFamilyUploadedOnOneDeviceIsRestoredByteForByteOnAnother) {
  const std::filesystem::path folderA = data_.Path() / "device-a";
  const std::filesystem::path folderB = data_.Path() / "device-b";
  // Switched before the popup opens, so the backup id is created in A's store.
  UseDeviceFolder(folderA);
  OpenSettingsRow("RowBackup");
  const std::string id = StorageRegistry::Instance().PlayerSelections().BackupDataId();
  std::map<std::string, std::set<std::string>> written;
  FillEveryFamily(folderA, written);
  if (HasFatalFailure()) return;
  // Taken once the filling has been saved and before the upload, because the upload removes these
  // rows from A. It is the reference for the bytes expected on B.
  const engine::PreferenceEntries beforeA = StoredRows(folderA / "prefs.sqlite");
  const auto backedUp = BackupDataCollection::BackedUpKeys();
  ASSERT_TRUE(backedUp) << backedUp.ErrorMessage();
  std::set<std::string> backedUpRowsA;
  // BackedUpKeys may name keys that A has no row for, so the expected set is the intersection with
  // the rows on disk.
  for (const auto& [key, value] : beforeA)
    if (backedUp.Value().count(key)) backedUpRowsA.insert(key);

  auto* backup = engine::FindObjectOfType<BackupGameDataPopup>();
  ASSERT_NE(backup, nullptr);
  ASSERT_TRUE(Tap(backup->GetTransform()->Find("Box/BtnBackup")->GetGameObject()));
  EXPECT_EQ(AwaitToast(), "Successfully");
  const std::optional<nlohmann::ordered_json> stored = server_.BackupEntries(id);
  ASSERT_TRUE(stored) << "nothing stored under " << id;
  std::set<std::string> uploaded;
  for (const auto& entry : *stored) uploaded.insert(entry["key"].get<std::string>());
  // Set equality works both ways: a missing row fails, and so does an extra one from outside the
  // backed-up families.
  EXPECT_EQ(uploaded, backedUpRowsA) << "the upload holds exactly A's rows of the backed-up families";
  // Guards against a family that silently stored nothing, which the set comparison above could not
  // notice.
  for (const auto& [family, keys] : written) {
    EXPECT_FALSE(keys.empty()) << family << " stored nothing";
    for (const std::string& key : keys) EXPECT_EQ(uploaded.count(key), 1u) << family << ": " << key;
  }

  // Gives the scene reload that follows the toast time to finish. From here on the `backup`
  // pointer must not be used.
  Step(5);
  EXPECT_EQ(engine::FindObjectOfType<BackupGameDataPopup>(), nullptr) << "the scene was reloaded";
  // Flushes the removals, so that the file and not just the values in memory shows the rows gone.
  ASSERT_TRUE(PlayerPrefs::Save());
  const engine::PreferenceEntries afterA = StoredRows(folderA / "prefs.sqlite");
  for (const std::string& key : backedUpRowsA)
    EXPECT_EQ(afterA.count(key), 0u) << key << " left on the device";
  // The id has to outlive the clearing of the data, since it is what the player types on the other
  // device.
  EXPECT_EQ(PlayerPrefs::GetString("GetBackupDataIdKey"), id);

  // A fresh device types A's id into the restore popup.
  UseDeviceFolder(folderB);
  device_->uniqueId = "device-b";
  // Home is opened again with B's store in place, so the scene starts from B's data. Saving after
  // a few steps puts whatever it wrote into the baseline below.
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
  EXPECT_EQ(engine::FindObjectOfType<RestoreGameDataPopup>(), nullptr) << "the scene was reloaded";

  // Read without another save from the test, so the restored rows must already have reached the
  // file.
  const engine::PreferenceEntries afterB = StoredRows(folderB / "prefs.sqlite");
  for (const std::string& key : backedUpRowsA) {
    ASSERT_EQ(afterB.count(key), 1u) << key;
    EXPECT_TRUE(SameBytes(afterB.at(key), beforeA.at(key))) << key;
  }
  // The opposite direction: a row that is not from the backup must have been on B before, with the
  // same bytes. The count is asserted first because at() throws on a missing key.
  for (const auto& [key, value] : afterB) {
    if (backedUpRowsA.count(key)) continue;
    ASSERT_EQ(beforeB.count(key), 1u) << key << " came from nowhere";
    EXPECT_TRUE(SameBytes(value, beforeB.at(key))) << key;
  }
  // Compares the whole copy with the earlier snapshot, so B's state from just before the restore
  // stays available in full.
  EXPECT_EQ(StoredRows(folderB / "prefs.sqlite.before-restore-1"), beforeB) << "B's kept copy is B before";
  // Reads through the game's own storage as well, which shows that the non-ASCII letter survives
  // the trip and that the running game sees the restored name.
  EXPECT_EQ(StorageRegistry::Instance().PlayerSelections().PlayerName(), "Ysolde Brannå");
}

TEST_F(BackupRestoreRoadTest, AnUnknownIdRestoresNothingAndSaysSo) {
  const std::filesystem::path folder = data_.Path() / "device-c";
  UseDeviceFolder(folder);
  // Puts a value of the player's own into the store, so the unchanged comparison at the end has
  // something to protect.
  PlayerDataStore::SetCoins(55);
  OpenSettingsRow("RowRestore");
  ASSERT_TRUE(PlayerPrefs::Save());
  // Taken with the popup already open and the preferences saved, so only the attempted restore
  // lies between the two readings.
  const engine::PreferenceEntries before = StoredRows(folder / "prefs.sqlite");
  auto* restore = engine::FindObjectOfType<RestoreGameDataPopup>();
  ASSERT_NE(restore, nullptr);
  ASSERT_TRUE(engine::testing::TypeOver(*world_, restore->backupDataId->GetGameObject(), "no such id"));
  ASSERT_TRUE(Tap(restore->restoreButton->GetGameObject()));
  EXPECT_EQ(AwaitToast(), "Failed to restore data! Your backup data id may be expired.");
  // After the failure the popup stays usable and keeps the typed text, so the player can correct
  // the id and try again.
  EXPECT_TRUE(restore->restoreButton->IsInteractable());
  EXPECT_EQ(restore->backupDataId->Text(), "no such id");
  EXPECT_EQ(StoredRows(folder / "prefs.sqlite"), before);
  // The copy belongs to a restore that replaces data, so a refused id must not leave one behind.
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite.before-restore-1"));
}

}  // namespace
}  // namespace tapline::testing
