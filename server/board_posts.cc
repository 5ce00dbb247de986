/*
 * Turns the JSON body of a leaderboard post into a checked BoardPost, or into a reason for turning
 * it down. Each reader parses the body, copies its members into the entry, then tests the values,
 * so a body of the wrong shape is refused before its score is judged. Nothing is written here and
 * no state is kept between calls; the stored song table is reached only through the callbacks of
 * PostLimits. Weighting a PP board's best entries into a total is separate arithmetic on entries
 * already ranked.
 */
#include "server/board_posts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace tapline::server {
namespace {

using Json = nlohmann::ordered_json;

// Leaves `out` as it was when the member is absent or no string, so a caller may ignore the result
// for an optional member and keep the empty default.
bool Text(const Json& object, const char* name, std::string& out) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// A number member; false when absent or of another type.
bool Number(const Json& object, const char* name, double& out) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_number()) return false;
  out = it->get<double>();
  return true;
}

// Empty pieces are kept, so positions stay fixed: "a__3" gives "a", "" and "3", and an empty text
// gives one empty piece.
std::vector<std::string> Pieces(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t cut = text.find('_'); cut != std::string::npos; cut = text.find('_', start)) {
    pieces.push_back(text.substr(start, cut - start));
    start = cut + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// The whole text must be the number: "", "+3", "3x" and a value past 64 bits all give none, while
// "-3" is read and left to the caller's range check.
std::optional<int64_t> Integer(const std::string& text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The key must be longer than the piece, which keeps the index of the "_" before it in range. For
// the piece "pp", "a_pp" matches; "app" and "pp" do not.
bool EndsWithPiece(const std::string& key, std::string_view piece) {
  return key.size() > piece.size() && key.compare(key.size() - piece.size(), piece.size(), piece) == 0 &&
         key[key.size() - piece.size() - 1] == '_';
}

// Scores are counts of points: finite, not negative, and within what a 32-bit client can post.
std::optional<std::string> ImpossibleScore(double value) {
  // NaN compares false with everything, so only the isfinite test catches it.
  if (!std::isfinite(value) || value < 0) return "The score is not a finite number of at least 0.";
  if (value > 2147483647.0) return "The score is out of range.";
  return std::nullopt;
}

// A song descriptor: song, difficulty 0–3, the difficulty's max PP, speed. The song must be known and the
// max PP within the table's; a PP over that max by more than 1 (its rounding up) cannot be earned.
std::optional<std::string> ImpossiblePP(const std::string& descriptor, double pp, const PostLimits& limits) {
  // Splitting at "_" is sound because a posted song id carries "+" in its place: "a+b_3_120_1"
  // gives the song "a+b", difficulty 3 and max PP 120. The speed is not checked.
  const std::vector<std::string> pieces = Pieces(descriptor);
  if (pieces.size() < 3 || pieces[0].empty()) return "The play descriptor is incomplete.";
  const std::optional<int64_t> difficulty = Integer(pieces[1]);
  if (!difficulty || *difficulty < 0 || *difficulty > 3) return "The difficulty is outside 0 to 3.";
  const std::optional<int64_t> maxPP = Integer(pieces[2]);
  if (!maxPP || *maxPP < 0) return "The difficulty max PP is not a number of at least 0.";
  const std::optional<SongLimit> song = limits.song(pieces[0]);
  if (!song) return "The play names no known song.";
  // The difficulty indexes the table here, so its range check has to come first.
  if (*maxPP > song->difficulties[*difficulty].maxPP) return "The difficulty max PP is over the song's.";
  // With a max PP of 120, a PP of 121 passes and 122 does not.
  if (pp > static_cast<double>(*maxPP) + 1) return "The PP is over the difficulty max PP.";
  return std::nullopt;
}

// Needs the board, package id and score already set in `post`. The board's song id is put through
// PostedSongId first, as the limits are looked up by the posted form.
std::optional<std::string> ImpossibleSongScore(const BoardPost& post, const PostLimits& limits) {
  const std::optional<std::string> song = SongOfBoard(post.board, post.entry.packageId);
  const std::optional<SongLimit> limit = song ? limits.song(PostedSongId(*song)) : std::nullopt;
  if (!limit) return "The leaderboard names no known song.";
  if (post.entry.score > static_cast<double>(limit->ScoreCeiling()))
    return "The score is over what the song can give.";
  return std::nullopt;
}

bool OverlongIds(std::initializer_list<const std::string*> ids) {
  return std::any_of(ids.begin(), ids.end(), [](const std::string* id) { return id->size() > kMaxIdBytes; });
}

}  // namespace

// Both callbacks hold a reference to `store`, which must outlive the returned limits.
PostLimits StoredLimits(Store& store) {
  return {[&store](std::string_view postedSongId) { return store.SongLimitOf(postedSongId); },
          [&store] { return store.ModeScoreCeiling(); }};
}

std::optional<std::string> SongOfBoard(std::string_view key, std::string_view packageId) {
  std::string_view rest;
  // A package id may itself contain "_": with "com.x_y", the key "com.x_y_Mode_a_b" names the song
  // "a_b"; cut at the first "_" it would name "Mode_a_b".
  if (!packageId.empty() && key.size() > packageId.size() && key.starts_with(packageId) &&
      key[packageId.size()] == '_') {
    rest = key.substr(packageId.size() + 1);
  } else {
    const size_t app = key.find('_');
    if (app == std::string_view::npos) return std::nullopt;
    rest = key.substr(app + 1);
  }
  const size_t mode = rest.find('_');
  // Refuses an empty mode, a missing song and an empty song. Later underscores stay in the song
  // id.
  if (mode == 0 || mode == std::string_view::npos || mode + 1 == rest.size()) return std::nullopt;
  return std::string(rest.substr(mode + 1));
}

CheckedPost ReadBoardPost(std::string_view body, std::string_view tableKey, const PostLimits& limits) {
  const Parsed<Json> parsed = ParseBodyObject(body);
  if (!parsed) return CheckedPost::Refused(parsed.error);
  const Json& json = *parsed;
  BoardPost post;
  // Player statistics leave here with the default kind and empty fields, before any key or value
  // is required.
  if (!json.contains("gameMode") && !json.contains("maxRank")) return {post, {}};
  double value = 0;
  if (!Text(json, "leaderboardKey", post.board) || post.board.empty() ||
      !Text(json, "deviceId", post.entry.entry) || post.entry.entry.empty() ||
      !Text(json, "userKey", post.entry.descriptor) || !Number(json, "value", value))
    return CheckedPost::Refused("The post lacks its key, device, user key or value.");
  Text(json, "gamePackageId", post.entry.packageId);
  if (OverlongIds({&post.board, &post.entry.entry, &post.entry.descriptor, &post.entry.packageId}))
    return CheckedPost::Refused("A key or id is over 128 bytes.");
  if (const auto impossible = ImpossibleScore(value)) return CheckedPost::Impossible(*impossible);
  post.entry.score = value;
  // Tested before "maxRank", so a body with both is a song score.
  if (json.contains("gameMode")) {
    double mode = 0;
    if (!Number(json, "gameMode", mode)) return CheckedPost::Refused("The game mode is no number.");
    post.kind = BoardPostKind::kSongScore;
    post.entry.mode = static_cast<int64_t>(mode);
    if (const auto impossible = ImpossibleSongScore(post, limits))
      return CheckedPost::Impossible(*impossible);
    return {post, {}};
  }
  double maxRank = 0;
  // The range is checked before the cast below, which drops a fraction: 10.5 places become 10.
  if (!Number(json, "maxRank", maxRank) || maxRank < 1 || maxRank > static_cast<double>(kMaxBoardPlaces))
    return CheckedPost::Refused("The number of places is out of range.");
  post.maxRank = static_cast<int64_t>(maxRank);
  if (value != std::floor(value)) return CheckedPost::Impossible("PP is a whole number.");
  post.kind = EndsWithPiece(post.board, tableKey) ? BoardPostKind::kTotalPP : BoardPostKind::kPlayerPP;
  // Only a player's PP has its user key read as a song descriptor.
  if (post.kind == BoardPostKind::kPlayerPP) {
    if (const auto impossible = ImpossiblePP(post.entry.descriptor, value, limits))
      return CheckedPost::Impossible(*impossible);
  }
  return {post, {}};
}

// The kind stays at its default here, so it does not mark the result as a game-mode score.
CheckedPost ReadGameModePost(std::string_view body, const PostLimits& limits) {
  const Parsed<Json> parsed = ParseBodyObject(body);
  if (!parsed) return CheckedPost::Refused(parsed.error);
  const Json& json = *parsed;
  BoardPost post;
  std::string mode;
  double number = 0;
  double score = 0;
  const auto player = json.find("player");
  if (!Text(json, "gameModeName", mode) || mode.empty() || !Number(json, "gameMode", number) ||
      player == json.end() || !player->is_object() || !Text(*player, "playerId", post.entry.entry) ||
      post.entry.entry.empty() || !Number(json, "score", score))
    return CheckedPost::Refused("The post lacks its mode, player or score.");
  // These three are optional at this point; an absent name reaches IsPlayerName as empty text.
  Text(*player, "name", post.entry.name);
  Text(*player, "avatarId", post.entry.avatar);
  Text(*player, "gamePackageId", post.entry.packageId);
  if (OverlongIds({&post.entry.entry, &post.entry.avatar, &post.entry.packageId}))
    return CheckedPost::Refused("An id is over 128 bytes.");
  if (!IsPlayerName(post.entry.name))
    return CheckedPost::Impossible("The name is not 4 to 15 letters, digits or spaces.");
  // The floor test keeps 2.5 from being cast to mode 2.
  if (number != std::floor(number) || !IsGameMode(mode, static_cast<int64_t>(number)))
    return CheckedPost::Impossible("The game mode is not one of the game's.");
  if (const auto impossible = ImpossibleScore(score)) return CheckedPost::Impossible(*impossible);
  if (score > static_cast<double>(limits.modeScoreCeiling()))
    return CheckedPost::Impossible("The score is over what the mode's songs can give.");
  post.board = "mode_" + mode;
  post.entry.score = score;
  post.entry.mode = static_cast<int64_t>(number);
  return {post, {}};
}

// With 30 places the step is 100 / 30 = 3, so the second entry counts 97 per cent: a score of 151
// gives 146.47, added as 147. Over 100 places make the step 0 and every counted entry full; 0 or
// fewer give a total of 0.
int64_t WeightedPP(const std::vector<RankedEntry>& best, int64_t places) {
  const int64_t step = places > 0 ? 100 / places : 0;
  int64_t total = 0;
  for (size_t i = 0; i < best.size() && static_cast<int64_t>(i) < places; ++i) {
    // Multiplying by whole per cents before dividing keeps whole results exact: 7 × 100 / 100 is
    // 7, whereas 0.07 × 100 lands just above 7 and would round up to 8.
    const double weighted = static_cast<double>(100 - step * static_cast<int64_t>(i)) * best[i].entry.score;
    total += static_cast<int64_t>(std::ceil(weighted / 100));
  }
  return total;
}

}  // namespace tapline::server
