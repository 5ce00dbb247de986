#include "server/player_info_rows.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "server/song_limits.h"

namespace tapline::server {
namespace {

CheckedPlayerInfo Refused(int status, std::string why) {
  return {std::nullopt, status, std::move(why)};
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Why the row cannot be, or nothing.
std::optional<std::string> ImpossibleRow(const PlayerInfoRow& row, Store& limits) {
  if (row.value < 0) return "The value is below 0.";
  const size_t cut = row.userKey.find('_');
  if (cut == std::string::npos) return "The row is of no known kind.";
  const std::string_view kind = std::string_view(row.userKey).substr(0, cut);
  const std::string_view song = std::string_view(row.userKey).substr(cut + 1);
  if (SameIgnoringCase(kind, "TotalPP")) {
    if (!song.empty()) return "A total names no song.";
    if (row.value > limits.LargestMaxPPTotal()) return "The total is over what every song together gives.";
    return std::nullopt;
  }
  const bool best = SameIgnoringCase(kind, "MaxPPOfSong");
  if (!best && !SameIgnoringCase(kind, "FavoriteSong")) return "The row is of no known kind.";
  const std::optional<SongLimit> limit = limits.SongLimitOf(PostedSongId(song));
  if (!limit) return "The row names no known song.";
  if (best && row.value > limit->LargestMaxPP() + 1) return "The PP is over the song's largest max PP.";
  return std::nullopt;
}

}  // namespace

CheckedPlayerInfo ReadPlayerInfoPost(std::string_view body, Store& limits) {
  const nlohmann::json json = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (json.is_object() && json.contains("value") && json["value"].is_number_float())
    return Refused(422, "The value is not a whole number.");
  Parsed<PlayerInfoPost> parsed = ParsePlayerInfoPost(body);
  if (!parsed) return Refused(400, parsed.error);
  if (const auto impossible = ImpossibleRow(parsed.value->row, limits)) return Refused(422, *impossible);
  return {std::move(parsed.value), 0, {}};
}

}  // namespace tapline::server
