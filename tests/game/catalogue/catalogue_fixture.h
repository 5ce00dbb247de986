#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/data_assets.h"
#include "engine/io/data_folder.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/render_resources.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/core/game_config.h"
#include "game/core/game_config_fields.h"
#include "game/storage/player_data_store.h"
#include "tests/engine/bundle/zip_builder.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/catalogue/song_list.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

// A song of a fixture catalogue.
inline Song FixtureSong(std::string id, std::string weekId) {
  Song song;
  song.id = std::move(id);
  song.songName = "Song " + song.id;
  song.singer = "Singer " + weekId;
  song.weekId = std::move(weekId);
  song.gameType = SongGameType::VANTOR;
  return song;
}

// A catalogue as the JSON document of its data asset.
inline nlohmann::json CatalogueJson(const std::vector<std::string>& ids) {
  nlohmann::json songs = nlohmann::json::array();
  for (const std::string& id : ids)
    songs.push_back({{"id", id}, {"songName", "Song " + id}, {"weekId", "w"}});
  return {{"$type", "SongData"}, {"listSong", songs}};
}

// A catalogue bundle as the server sends it: a manifest and one data asset.
inline std::vector<uint8_t> CatalogueBundle(const std::string& assetText) {
  const nlohmann::json manifest = {
      {"name", "songdata"},
      {"assets", {{{"name", "songdata.asset.json"}, {"kind", "data"}, {"type", "SongData"}}}}};
  return engine::testing::BuildZip({{"manifest.json", manifest.dump()}, {"songdata.asset.json", assetText}});
}

// A World with preferences the test can look into, a data folder of its own, and the configuration put
// back afterwards. The level controller is made by the test (its creation reads the cached catalogue).
class CatalogueTest : public engine::testing::WorldTest {
 protected:
  CatalogueTest() {
    for (const GameConfigField& field : GameConfigFields::All()) config_.emplace_back(&field, field.Text());
    auto store = std::make_unique<engine::MemoryPreferenceStore>();
    store_ = store.get();
    engine::PlayerPrefs::Use(std::move(store));
    engine::DataFolder::SetRoot(folder_.Path());
  }
  ~CatalogueTest() override {
    world_.reset();
    // Only changed fields are written back: a text round trip would clamp colours brighter than white.
    for (const auto& [field, text] : config_)
      if (field->Text() != text) (void)field->SetText(text);
    engine::DataFolder::SetRoot({});
    PlayerDataStore::IsDebugMode = false;
  }

  LevelController* MakeLevelController() {
    engine::DataAssets::RegisterType<SongData>();
    // As the game does: the catalogue's icons load with it, so the shared catalogue asset this leaves
    // behind holds them for every later test.
    engine::RegisterImageLoaders();
    return engine::GameObject::Create("level")->AddComponent<LevelController>();
  }

  // A level controller working on `songs` (the catalogue's week numbers and lists prepared).
  LevelController* LevelWith(std::vector<Song> songs) {
    catalogue_ = std::make_unique<SongData>();
    catalogue_->listSong = SongList(std::move(songs));
    LevelController* level = MakeLevelController();
    level->PrepareListSong(engine::Ref<SongData>(catalogue_.get()));
    return level;
  }

  static int StoredInt(const std::string& key) { return engine::PlayerPrefs::GetInt(key, -12345); }

  engine::testing::TempFolder folder_;
  engine::MemoryPreferenceStore* store_ = nullptr;
  std::unique_ptr<SongData> catalogue_;

 private:
  std::vector<std::pair<const GameConfigField*, std::string>> config_;
};

}  // namespace tapline::testing
