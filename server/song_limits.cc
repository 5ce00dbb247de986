/*
 * Parses the table of per-song limits and answers questions about one song's limits. Parsing is
 * all or nothing: the first fault throws, so a caller never sees part of a table. Errors name the
 * song once its id is known. The two maximum methods rely on the parser having refused negative
 * numbers.
 */
#include "server/song_limits.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace tapline::server {
namespace {

int64_t Limit(const nlohmann::json& difficulty, const char* name, const std::string& songId) {
  const auto it = difficulty.find(name);
  // 5.0 is refused because it is parsed as a floating-point number. A value from 2^63 up to 2^64 -
  // 1 turns negative in the cast and is refused as well.
  if (it == difficulty.end() || !it->is_number_integer() || it->get<int64_t>() < 0)
    throw std::runtime_error("song " + songId + ": " + name + " is no whole number of at least 0");
  return it->get<int64_t>();
}

}  // namespace

int64_t SongLimit::ScoreCeiling() const {
  // Limits are at least 0, so 0 is a sound start: ceilings of 100, 400, 250 and 300 give 400.
  int64_t highest = 0;
  for (const DifficultyLimit& d : difficulties) highest = std::max(highest, d.scoreCeiling);
  return highest;
}

int64_t SongLimit::LargestMaxPP() const {
  int64_t highest = 0;
  for (const DifficultyLimit& d : difficulties) highest = std::max(highest, d.maxPP);
  return highest;
}

std::vector<SongLimit> ParseSongLimits(std::string_view text) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) throw std::runtime_error("the table is no JSON object");
  const auto songs = json.find("songs");
  if (songs == json.end() || !songs->is_array()) throw std::runtime_error("the table has no list of songs");
  std::vector<SongLimit> limits;
  for (const nlohmann::json& song : *songs) {
    const auto id = song.is_object() ? song.find("id") : song.end();
    // The order of the tests matters: the id is read as a text only after it is known to exist and
    // to be one.
    if (!song.is_object() || id == song.end() || !id->is_string() || id->get<std::string>().empty())
      throw std::runtime_error("a song of the table has no id");
    SongLimit limit{id->get<std::string>(), {}};
    const auto difficulties = song.find("difficulties");
    // Exactly four, because position alone decides the difficulty: entry 0 is easy and entry 3 is
    // hell.
    if (difficulties == song.end() || !difficulties->is_array() || difficulties->size() != 4)
      throw std::runtime_error("song " + limit.songId + ": the table needs its four difficulties");
    for (size_t d = 0; d < 4; ++d) {
      const nlohmann::json& entry = (*difficulties)[d];
      if (!entry.is_object())
        throw std::runtime_error("song " + limit.songId + ": a difficulty is no object");
      limit.difficulties[d] = {Limit(entry, "playerNotes", limit.songId),
                               Limit(entry, "scoreCeiling", limit.songId),
                               Limit(entry, "maxPP", limit.songId)};
    }
    limits.push_back(std::move(limit));
  }
  return limits;
}

std::string PostedSongId(std::string_view songId) {
  std::string posted(songId);
  // "a_b_c" becomes "a+b+c". The change cannot be undone for an id that already held a "+".
  std::replace(posted.begin(), posted.end(), '_', '+');
  return posted;
}

}  // namespace tapline::server
