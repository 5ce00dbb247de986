#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/culture.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/storage/player_data_store.h"
#include "tests/game/catalogue/song_list.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

// A bare catalogue record: an id, a week and how it unlocks.
inline Song BareSong(std::string_view id, std::string_view weekId,
                     SongUnlockType unlockType = SongUnlockType::ALL) {
  Song song;
  song.id = id;
  song.weekId = weekId;
  song.unlockType = unlockType;
  return song;
}

// A World with preferences in a memory store the test can look into, a level controller to read the
// event id and song list from, and the configuration and culture put back afterwards.
class StorageTest : public engine::testing::WorldTest {
 protected:
  StorageTest() {
    auto store = std::make_unique<engine::MemoryPreferenceStore>();
    store_ = store.get();
    engine::PlayerPrefs::Use(std::move(store));
    level_ = engine::GameObject::Create("level")->AddComponent<LevelController>();
    // Waking, the controller loads the built-in catalogue and unlocks its first week; these tests set
    // their own song lists and count the stored keys, so they start from nothing.
    level_->listSong.clear();
    engine::PlayerPrefs::DeleteAll();
  }
  ~StorageTest() override {
    GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = numberAdsToUnlockSong_;
    GameConfig::DEFAULT_PLAYER_COIN = defaultPlayerCoin_;
    GameConfig::UNLOCK_CUSTOM_SONG_OPTION_DEFAULT = unlockCustomSongOptionDefault_;
    GameConfig::NUM_HOUR_EXPIRE_SONGDATA = numHourExpireSongData_;
    PlayerDataStore::IsDebugMode = false;
    engine::CultureInfo::ResetCurrent();
  }

  // Every key the preferences hold, after committing them to the store.
  std::set<std::string> StoredKeys() const {
    engine::PlayerPrefs::Save();
    std::set<std::string> keys;
    for (const auto& [key, value] : store_->Entries()) keys.insert(key);
    return keys;
  }

  // A culture that writes numbers with a decimal comma, as many device locales do.
  static engine::CultureInfo DecimalCommaCulture() {
    engine::NumberFormatInfo number;
    number.decimalSeparator = ",";
    number.groupSeparator = ".";
    return engine::CultureInfo("de-DE", number);
  }

  engine::MemoryPreferenceStore* store_ = nullptr;
  LevelController* level_ = nullptr;

 private:
  int numberAdsToUnlockSong_ = GameConfig::NUMBER_ADS_TO_UNLOCK_SONG;
  int defaultPlayerCoin_ = GameConfig::DEFAULT_PLAYER_COIN;
  int unlockCustomSongOptionDefault_ = GameConfig::UNLOCK_CUSTOM_SONG_OPTION_DEFAULT;
  int numHourExpireSongData_ = GameConfig::NUM_HOUR_EXPIRE_SONGDATA;
};

}  // namespace tapline::testing
