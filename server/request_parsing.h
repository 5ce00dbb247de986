#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "server/backup_store.h"
#include "server/store.h"

namespace tapline::server {

// A parse result: the value, or the reason it was refused (a message safe to send back and to log: it
// never quotes the input).
template <class T>
struct Parsed {
  std::optional<T> value;
  std::string error;
  // 400 for a body that is wrong, 413 for one that is too large to keep, 422 for a value no play can give.
  int status = 400;

  explicit operator bool() const { return value.has_value(); }
  const T& operator*() const { return *value; }
  const T* operator->() const { return &*value; }
  static Parsed Refused(std::string why) { return {std::nullopt, std::move(why)}; }
  static Parsed TooLarge(std::string why) { return {std::nullopt, std::move(why), 413}; }
  static Parsed Impossible(std::string why) { return {std::nullopt, std::move(why), 422}; }
};

// A request body's JSON object. Refused (400) when it is none, and when a text in it, a name or a value,
// holds a NUL character: no text of PostgreSQL can hold one, and both engines refuse it alike.
Parsed<nlohmann::ordered_json> ParseBodyObject(std::string_view body);

// Why a text holding a NUL character is refused, in a body or in an address's path or query.
inline constexpr const char* kNulRefusal = "A text holds a NUL character (\\u0000).";
bool HoldsNul(std::string_view text);

// A plain file name: not empty, at most 255 bytes, no "/" or "\", no control bytes, not "." or "..", and
// not starting with "." (no hidden names either). Anything else is no file of the store.
bool IsPlainFileName(std::string_view name);

// What a Range header asks of a representation of `size` bytes.
struct WholeBody {};      // no header, or one the server may ignore (several ranges, another unit)
struct Unsatisfiable {};  // a valid single range that lies past the end
struct ByteSpan {         // first..last inclusive, within the body
  uint64_t first = 0;
  uint64_t last = 0;
};
using RangeAsk = std::variant<WholeBody, Unsatisfiable, ByteSpan>;
RangeAsk ParseRange(std::string_view header, uint64_t size);

// The body of POST /supporter/feedback: {"feedback": {"userId", "type", "gamePackageId", "email",
// "content"}}. The ids are at most kMaxIdBytes, the address one the game's form takes and the text not
// empty; a text over kMaxFeedbackBytes is too large.
Parsed<FeedbackRecord> ParseFeedback(std::string_view body);
constexpr size_t kMaxFeedbackBytes = 16 * 1024;

// The game's e-mail check: a local part of dot-separated runs of letters, digits and
// ! # $ % & ' * + / = ? ^ _ ` { | } ~ -, an "@", then two or more dot-separated labels of letters, digits
// and inner hyphens, in any letter case; one line feed may end it. At most 254 bytes, as mail allows.
bool IsEmailAddress(std::string_view text);

// The bodies of the device calls ("deviceId", "gamePackageId", "os", and "email" for follow-us).
struct DeviceRequest {
  std::string deviceId;
  std::string packageId;
  std::string os;
  std::string email;
};
// Its ids are at most kMaxIdBytes; follow-us (`needsEmail`) takes an address as the game's form does.
Parsed<DeviceRequest> ParseDeviceRequest(std::string_view body, bool needsEmail);

// The body of POST /clientData/backup: the device fields, "backupDatas" (objects with a text "data", a
// non-empty text "key" and an integer "typeCode") and a non-empty "backupDataId". `entries` is the array
// in the body's order. More than kMaxBackupEntries entries, or a key or data text
// over kMaxBackupTextBytes, is too large.
constexpr size_t kMaxBackupEntries = 50000;
extern const size_t kMaxBackupTextBytes;  // the build's TAPLINE_BACKUP_MAX_TEXT_BYTES, shared with the game
struct BackupUpload {
  std::string deviceId;
  std::string backupId;
  std::vector<BackupRow> entries;
};
Parsed<BackupUpload> ParseBackupUpload(std::string_view body);

// The body of POST /songLeaderboard/leaderboard: "leaderboardKey" and "userKey" (non-empty texts) and an
// integer "value" within 32 bits; a fractional value is impossible (422).
struct PlayerInfoPost {
  std::string leaderboardKey;
  PlayerInfoRow row;
};
Parsed<PlayerInfoPost> ParsePlayerInfoPost(std::string_view body);

// The counts of a house-banner post: each "bannerCounters" element ({"bannerId", "clicked", "viewed"},
// counts 0 or more), plus one click for a non-empty top-level "bannerId" (the click post's own field).
Parsed<std::map<std::string, BannerCount>> ParseBannerCounts(std::string_view body);

// The functions a callback body names: the members whose value is true, in the body's order.
Parsed<std::vector<std::string>> NamedFunctions(std::string_view body);

// A count of a board query ("top", "before"): one to six digits; none for anything else.
std::optional<int64_t> ParseCount(std::string_view text);

// The most places a board query or post may ask for: the game asks for the top 100 of the total board,
// 25 of a player's song PP, and posts its total with 1000 places; with a player's place, at most 100
// entries before it (the game asks for 2). A larger ask is refused, not cut.
constexpr int64_t kMaxBoardPlaces = 1000;
constexpr int64_t kMaxPlacesBefore = 100;

// Ids and keys the game sends (devices, players, avatars, packages, boards, a song board's player text)
// are short; a longer one is refused before it is stored.
constexpr size_t kMaxIdBytes = 128;

// The game's rule for a player's name: 4 to 15 ASCII letters, digits and spaces.
bool IsPlayerName(std::string_view name);

// The game modes the game posts scores for: the mode's name and its number.
bool IsGameMode(std::string_view name, int64_t number);
bool IsGameModeName(std::string_view name);

}  // namespace tapline::server
