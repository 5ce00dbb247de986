/*
 * Gathers the preference entries that make up a player's backup and can later delete those same
 * entries. A Collector fills a local list from the registered storages, the player data store and
 * the unlock and in-use keys of each item family. The list replaces backupDatas_ only when every
 * family could be read, so the body is either complete or, after a failure, empty. DeleteAllKeys
 * works from that list and therefore needs a successful collection first.
 */
#include "game/backup/backup_data_collection.h"

#include <string_view>

#include "game/catalogue/level_controller.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/cosmetics/selected_note_resource.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/storage/type_code.h"

namespace tapline {
namespace {

constexpr int kInteger = static_cast<int>(TypeCode::Int32);
constexpr int kFloat = static_cast<int>(TypeCode::Single);
constexpr int kText = static_cast<int>(TypeCode::String);

// Appends to a list owned by the caller, which must outlive it, and remembers the first family
// that could not be read.
class Collector {
 public:
  explicit Collector(std::vector<BackupData>& entries) : entries_(entries) {}

  void Add(const BackupData& entry) {
    // Entries reported as missing are dropped here, so they are neither sent nor deleted later.
    if (!entry.IsMissing()) entries_.push_back(entry);
  }
  void Add(std::string_view key, int typeCode) { Add(BackupData::FromPrefs(key, typeCode)); }
  void Unlock(std::string_view prefix, std::string_view id) {
    Add(PlayerDataStore::MakeCharacterUnlockKey(prefix, id), kInteger);
  }
  // The prefix is put directly in front: "SK-" gives "SK-InUseCharacter" and an empty prefix gives
  // plain "InUseCharacter".
  void InUse(std::string_view prefix) { Add(std::string(prefix) + "InUseCharacter", kText); }

  // An item kind: each item's unlock flag, then the kind's item in use.
  void Items(std::string_view prefix, const CustomObjectCollection* collection) {
    // The family name is made from the prefix, so a missing "healthbar-" collection is reported as
    // "healthbar-items".
    if (!Have(collection, std::string(prefix) + "items")) return;
    for (const auto& item : collection->collection) {
      if (item) Unlock(prefix, item->Id());
    }
    InUse(prefix);
  }

  // False, and the family noted as missing, when its collection cannot be had.
  bool Have(const void* collection, std::string_view family) {
    // Only the first missing family is kept; later ones still return false but do not overwrite
    // the name.
    if (!collection && missing_.empty()) missing_ = family;
    return collection != nullptr;
  }
  const std::string& Missing() const { return missing_; }

 private:
  std::vector<BackupData>& entries_;
  std::string missing_;
};

}  // namespace

engine::Status BackupDataCollection::CollectBackupDatas() {
  std::vector<BackupData> entries;
  Collector add(entries);
  for (IApplicationStorage* storage : StorageRegistry::Instance().GetAllStorages()) {
    for (const BackupData& entry : storage->GetBackupData()) add.Add(entry);
  }
  for (const BackupData& entry : PlayerDataStore::GetBackupData()) add.Add(entry);

  // The companion's characters come before the hero's, whose keys carry no prefix.
  const struct {
    const char* prefix;
    const char* collection;
  } characterFamilies[] = {{"SK-", "selkas"}, {"", "dorvins"}, {"OP-", "opponents"}};
  for (const auto& family : characterFamilies) {
    const CharacterResourceCollection* collection =
        SelectedCharacterResource::Instance()->GetCollection(family.collection);
    // A missing family does not stop the run; the remaining ones are still visited and the check
    // at the end rejects the result.
    if (!add.Have(collection, family.collection)) continue;
    for (const auto& character : collection->Resources()) {
      if (character) add.Unlock(family.prefix, character->id);
    }
    add.InUse(family.prefix);
  }

  if (const CustomObjectCollection* themes = SelectedNoteResource::Instance()->Collection();
      add.Have(themes, "the note themes")) {
    for (const auto& theme : themes->collection) {
      if (!theme) continue;
      add.Unlock("NOTE-", theme->Id());
      // A theme has its own colour keys, stored as floats, besides the integer unlock flag.
      for (const std::string& colorKey : PlayerDataStore::GetNoteColorKeys(theme->Id()))
        add.Add(colorKey, kFloat);
    }
    add.InUse("NOTE-");
  }

  // An empty controller reference counts as a missing family, just as a null collection does.
  if (const LevelController* levels = LevelController::ins.Get(); add.Have(levels, "the song list")) {
    for (const auto& song : levels->listSong) {
      if (!song) continue;
      add.Unlock("MAP-", song->id);
      add.Unlock("SONG-", song->id);
    }
    add.InUse("MAP-");
    add.InUse("SONG-");
  }

  add.Items("healthbar-", SelectedHealthBarResource::Instance()->Collection());
  add.Items("toucheffect-", SelectedTouchEffectResource::Instance()->Collection());
  add.Items("combotext-", SelectedComboTextResource::Instance()->Collection());
  add.Items("combotexteachturn-", SelectedComboTextEachTurnResource::Instance()->Collection());
  add.Items("countdown-", SelectedCountDownStartGameResource::Instance()->Collection());
  if (!add.Missing().empty()) {
    // Entries from an earlier successful run are cleared too, so DeleteAllKeys has nothing to
    // delete after a failure.
    backupDatas_.clear();
    return engine::Error{"the backup cannot read " + add.Missing() + ": nothing is collected"};
  }
  backupDatas_ = std::move(entries);
  return engine::OkStatus();
}

engine::Result<std::map<std::string, int, std::less<>>> BackupDataCollection::BackedUpKeys() {
  BackupDataCollection scratch;
  engine::Status collected = engine::OkStatus();
  // Runs a real collection on a scratch object, so the keys come from the same code as a backup
  // and no second list has to be kept in step. The status leaves the lambda through the captured
  // variable.
  auto keys = KeysAskedDuring([&] { collected = scratch.CollectBackupDatas(); });
  if (!collected) return engine::Error{collected.ErrorMessage()};
  return keys;
}

void BackupDataCollection::DeleteAllKeys() const {
  // Goes by the collected entries instead of scanning the preferences again, so a key first
  // written after the collection is left alone.
  for (const BackupData& entry : backupDatas_) entry.DeleteFromPrefs();
}

void BackupDataCollection::Describe(engine::RecordBuilder<BackupDataCollection>& r) {
  // The base request's fields are described in the same record, so they travel beside the entries.
  r.Inherit<ExtendedRequest>()
      .Field("backupDatas", &BackupDataCollection::backupDatas_)
      .Field("backupDataId", &BackupDataCollection::backupDataId_);
}

}  // namespace tapline
