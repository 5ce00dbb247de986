#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tapline::server {

// What a play of a song at one difficulty can post, from the table tools/make_song_limits writes.
struct DifficultyLimit {
  int64_t playerNotes = 0;
  int64_t scoreCeiling = 0;
  int64_t maxPP = 0;
};

struct SongLimit {
  std::string songId;
  std::array<DifficultyLimit, 4> difficulties;  // easy, normal, hard, hell

  // A song board keeps every difficulty's scores: the highest ceiling bounds them all.
  int64_t ScoreCeiling() const;
  // The largest max PP of its difficulties.
  int64_t LargestMaxPP() const;
};

// The table's "songs" ({"id", "difficulties": four {"playerNotes", "scoreCeiling", "maxPP"}}). Throws
// std::runtime_error naming what is wrong.
std::vector<SongLimit> ParseSongLimits(std::string_view json);

// A song id as the PP descriptor carries it: every "_" turned into "+".
std::string PostedSongId(std::string_view songId);

}  // namespace tapline::server
