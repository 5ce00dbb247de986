#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "tests/game/catalogue/catalogue_fixture.h"

namespace tapline::testing {

// A song of the browsing fixtures: its mod, singer and creation date as given.
inline Song BrowseSong(std::string id, std::string modId, std::string name, std::string singer,
                       std::string createdDate = "") {
  Song song = FixtureSong(std::move(id), modId);
  song.modId = std::move(modId);
  song.songName = std::move(name);
  song.singer = std::move(singer);
  song.createdDate = std::move(createdDate);
  return song;
}

// A level controller whose current song list is exactly the given songs (no ordering or pricing of the
// catalogue rebuild), advertised songs beside it, and a song list on them in free play.
class SongListTest : public CatalogueTest {
 protected:
  void UseCatalogue(std::vector<Song> songs, std::vector<Song> adsSongs = {}) {
    // One level controller: a second one would hand over to the first and go.
    if (!level_) level_ = LevelWith(songs);
    level_->listSong = SongList(std::move(songs));
    if (!adsSongs.empty()) {
      ads_ = std::make_unique<SongData>();
      ads_->listSong = SongList(std::move(adsSongs));
      level_->songDataAds = engine::Ref<SongData>(ads_.get());
    }
    if (!list_) list_ = engine::GameObject::Create("list")->AddComponent<ListSongController>();
    list_->PrepareListSong();
  }

  std::vector<std::string> RowIds() const {
    std::vector<std::string> ids;
    for (const SongPtr& song : list_->listSongs) ids.push_back(song->id);
    return ids;
  }
  static std::vector<std::string> Ids(const std::vector<SongPtr>& songs) {
    std::vector<std::string> ids;
    for (const SongPtr& song : songs) ids.push_back(song->id);
    return ids;
  }

  LevelController* level_ = nullptr;
  ListSongController* list_ = nullptr;
  std::unique_ptr<SongData> ads_;
};

}  // namespace tapline::testing
