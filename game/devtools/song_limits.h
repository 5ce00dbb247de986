#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "game/catalogue/song_data.h"
#include "game/chart/box_base_data.h"

namespace tapline {

// The most a play of one song at one difficulty can post, worked out as the game plays it with the
// configuration in force: what the reference server checks a posted score and PP against.
struct DifficultyLimits {
  // The notes of the larger side: the swap option lets the player take either.
  int playerNotes = 0;
  // Every note of that side PERFECT in chart order under the largest boosts, truncated.
  int64_t scoreCeiling = 0;
  // floor(the difficulty's ratio × the song's max PP).
  int maxPP = 0;
};

struct SongLimits {
  std::string songId;
  std::array<DifficultyLimits, 4> difficulties;  // easy, normal, hard, hell
};

// The largest factors items put on a play's score: the speed boost's slider tops out at 3× (short notes
// score it, holds grow with it), and the two kinds of lucky star together add at most 1 to the score
// multiplier.
inline constexpr float kLargestSpeedBoost = 3.0f;
inline constexpr double kLargestLuckyMultiplier = 2.0;

// The limits of one difficulty from its loaded notes and the song's music length. The notes are the
// processed chart (LevelData::boxes); ids below 0 and skipped notes are no notes.
DifficultyLimits LimitsOfChart(const Song& song, int difficulty, const std::vector<BoxBaseData>& notes,
                               float offsetSpeed, float averageGap, float musicSeconds);

// Every song of the catalogue: its four charts through the game's chart loader (built-in or downloaded,
// as LevelData::Init finds them) and its instrumental's length. A song whose chart or music cannot be
// read fails the whole table, naming it.
engine::Result<std::vector<SongLimits>> ComputeSongLimits(const SongData& catalogue);

// The table the server seeds: {"largestSpeedBoost", "largestLuckyMultiplier", "songs": [{"id",
// "difficulties": [{"playerNotes", "scoreCeiling", "maxPP"} × 4]}]}, songs in catalogue order.
nlohmann::ordered_json SongLimitsJson(const std::vector<SongLimits>& songs);

}  // namespace tapline
