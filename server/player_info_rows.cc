/*
 * Parses a posted player info row and then refuses values the song limits rule out.
 * ReadPlayerInfoPost returns a parse failure unchanged, so ImpossibleRow sees only rows that
 * parsed.
 */
#include "server/player_info_rows.h"

#include <algorithm>
#include <cctype>

#include "server/song_limits.h"

namespace tapline::server {
namespace {

// The unsigned parameters matter: std::tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Why the row cannot be, or nothing.
std::optional<std::string> ImpossibleRow(const PlayerInfoRow& row, Store& limits) {
  if (row.value < 0) return "The value is below 0.";
  // Splits at the first underscore: "MaxPPOfSong_a_b" gives the song "a_b". A total still needs
  // its underscore, as "TotalPP_".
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
  // Favourite rows need a known song too, though their value has no upper bound here.
  const std::optional<SongLimit> limit = limits.SongLimitOf(PostedSongId(song));
  if (!limit) return "The row names no known song.";
  // One point of slack: with a largest max PP of 500, 501 passes and 502 is refused.
  if (best && row.value > limit->LargestMaxPP() + 1) return "The PP is over the song's largest max PP.";
  return std::nullopt;
}

}  // namespace

Parsed<PlayerInfoPost> ReadPlayerInfoPost(std::string_view body, Store& limits) {
  Parsed<PlayerInfoPost> parsed = ParsePlayerInfoPost(body);
  if (!parsed) return parsed;
  if (const auto impossible = ImpossibleRow(parsed.value->row, limits))
    return Parsed<PlayerInfoPost>::Impossible(*impossible);
  return parsed;
}

}  // namespace tapline::server
