// What a backup body holds: the families in their order over one device's preferences.
#include "game/backup/backup_data_collection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/prefs/player_prefs.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/cosmetics/selected_note_resource.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "tests/game/backup/backed_up_families.h"
#include "tests/game/storage/storage_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;

// One collected entry reduced to the three fields the tests compare. The defaulted equality lets a
// whole vector of rows be compared at once, order included.
struct Row {
  std::string key;
  int typeCode;
  std::string data;
  bool operator==(const Row&) const = default;
};
// GoogleTest finds this through the argument's namespace and prints a differing row as readable
// text instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << row.key << " " << row.typeCode << " " << row.data;
}

// One device with something stored in every family, and keys no family names.
class BackupCollectionTest : public testing::StorageTest {
 protected:
  // The writes are not in the order the body is expected in: MAP- is written before SONG- here,
  // while tide's SONG- row comes before ember's MAP- row in the expected list. A body that merely
  // followed the order of writing would fail.
  BackupCollectionTest() {
    StorageRegistry::Instance().PlayerSelections().SetPlayerName("\xC3\x96sk Lumen");
    // Called for what it stores, not for the id it returns: the first test checks that
    // GetBackupDataIdKey exists and is still absent from the body.
    StorageRegistry::Instance().PlayerSelections().BackupDataId();
    PlayerDataStore::SetCoins(77);
    PlayerDataStore::SetCharacterUnlocked("SK-", "sk-reed", 1);
    PlayerPrefs::SetString("SK-InUseCharacter", "sk-reed");
    PlayerDataStore::SetCharacterUnlocked("", "dv-moss", 1);
    PlayerPrefs::SetString("InUseCharacter", "dv-moss");
    PlayerDataStore::SetCharacterUnlocked("OP-", "op-flint", 1);
    PlayerDataStore::SetCharacterUnlocked("NOTE-", "prism", 1);
    // A third has no exact float, so this row shows how many digits are sent: 0.33333334 reads
    // back as the same float. 0.5 is exact and stays short.
    PlayerPrefs::SetFloat("NOTE-Color-R-prism", 1.0f / 3.0f);
    PlayerPrefs::SetFloat("NOTE-Color-B-prism", 0.5f);
    PlayerPrefs::SetString("NOTE-InUseCharacter", "prism");
    PlayerDataStore::SetCharacterUnlocked("MAP-", "ember", 1);
    PlayerDataStore::SetCharacterUnlocked("SONG-", "tide", 1);
    PlayerPrefs::SetString("SONG-InUseCharacter", "tide");
    PlayerDataStore::SetCharacterUnlocked("healthbar-", "bar-glow", 1);
    PlayerPrefs::SetString("countdown-InUseCharacter", "count-neon");
    // This key and the ListRecorded_ one belong to no family. The first test compares the full
    // list, so either of them turning up in the body would fail it.
    PlayerPrefs::SetInt("remove_ads", 1);
    PlayerPrefs::SetString("ListRecorded_tide", "x");
  }

  static std::vector<Row> Rows(const BackupDataCollection& body) {
    std::vector<Row> rows;
    for (const BackupData& entry : body.BackupDatas())
      rows.push_back({entry.key, entry.typeCode, entry.data});
    return rows;
  }

  testing::BackedUpFamilies families_;
};

TEST_F(BackupCollectionTest, TheFamiliesComeInOrderWithOnlyStoredKeys) {
  BackupDataCollection body("id-1");
  ASSERT_TRUE(body.CollectBackupDatas());
  // Data is text whatever the stored type. Rows written with SetString carry 18, those written
  // with SetFloat 13, and the coins and unlock rows 9.
  const std::vector<Row> expected = {
      {"PlayerNameKey", 18, "\xC3\x96sk Lumen"},
      {"PlayerCoin", 9, "77"},
      {"SK-UnlockCharactersk-reed", 9, "1"},
      {"SK-InUseCharacter", 18, "sk-reed"},
      {"UnlockCharacterdv-moss", 9, "1"},
      {"InUseCharacter", 18, "dv-moss"},
      {"OP-UnlockCharacterop-flint", 9, "1"},
      {"NOTE-UnlockCharacterprism", 9, "1"},
      {"NOTE-Color-R-prism", 13, "0.33333334"},
      {"NOTE-Color-B-prism", 13, "0.5"},
      {"NOTE-InUseCharacter", 18, "prism"},
      {"SONG-UnlockCharactertide", 9, "1"},
      {"MAP-UnlockCharacterember", 9, "1"},
      {"SONG-InUseCharacter", 18, "tide"},
      {"healthbar-UnlockCharacterbar-glow", 9, "1"},
      {"countdown-InUseCharacter", 18, "count-neon"},
  };
  EXPECT_EQ(Rows(body), expected);
  EXPECT_EQ(body.BackupDataId(), "id-1");
  EXPECT_TRUE(PlayerPrefs::HasKey("GetBackupDataIdKey")) << "stored, yet never sent";
}

TEST_F(BackupCollectionTest, ARepeatedSongGivesItsEntriesTwice) {
  // The fixture's own song list is replaced by one that names ember twice. Its single stored MAP-
  // row is then met once for each mention, and the body does not merge the two.
  level_->listSong = testing::SongList({testing::BareSong("ember", "w1"), testing::BareSong("ember", "w1")});
  BackupDataCollection body;
  ASSERT_TRUE(body.CollectBackupDatas());
  int seen = 0;
  for (const Row& row : Rows(body)) seen += row.key == "MAP-UnlockCharacterember";
  EXPECT_EQ(seen, 2);
}

TEST_F(BackupCollectionTest, AFamilyThatCannotBeReadFailsTheWholeBody) {
  const struct {
    const char* what;
    std::function<void()> lose;
  } cases[] = {
      {"the companions", [] { SelectedCharacterResource::Instance()->selkas = {}; }},
      {"the hero's", [] { SelectedCharacterResource::Instance()->dorvins = {}; }},
      {"the note themes", [] { SelectedNoteResource::Instance()->SetCollection(nullptr); }},
      {"an item kind", [] { SelectedComboTextEachTurnResource::Instance()->SetCollection(nullptr); }},
      {"the song list", [this] { world_->DestroyImmediate(level_); }},  // last: it stays gone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts back what the previous case took away, so that each case fails for its own missing
    // family alone.
    families_.Install();
    c.lose();
    BackupDataCollection body;
    const engine::Status collected = body.CollectBackupDatas();
    EXPECT_FALSE(collected);
    // The name and coins are stored and readable in each case, so an empty list shows that a
    // failed collection hands out no partial body.
    EXPECT_TRUE(body.BackupDatas().empty());
  }
}

}  // namespace
}  // namespace tapline
