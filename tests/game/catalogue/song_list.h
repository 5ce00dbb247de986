#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/catalogue/song.h"

namespace tapline::testing {

// Songs as a catalogue or a song list holds them: one shared record each.
inline std::vector<SongPtr> SongList(std::vector<Song> songs) {
  std::vector<SongPtr> records;
  for (Song& song : songs) records.push_back(std::make_shared<Song>(std::move(song)));
  return records;
}

}  // namespace tapline::testing
