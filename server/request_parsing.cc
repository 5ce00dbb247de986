/*
 * Turns the raw text of a request into checked values, or into a reason for refusing it. The body
 * parsers all start at ParseBodyObject and hand its reason on unchanged. Those that know their
 * members by name read them through ReadText and ReadInteger, which settle the types, and then
 * check required fields, lengths and formats, so the first check that fails decides the answer.
 * The remaining functions judge single texts: file names, Range headers, addresses, names and
 * counts. Nothing is kept between calls.
 */
#include "server/request_parsing.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <vector>

namespace tapline::server {
namespace {

using Json = nlohmann::ordered_json;

// Digits only, no sign or space, and no overflow.
std::optional<uint64_t> ReadNumber(std::string_view text) {
  // Nineteen digits make at most 9999999999999999999, which is below the 18446744073709551615 a
  // uint64_t holds, so the sum below cannot wrap. Leading zeros count towards the nineteen.
  if (text.empty() || text.size() > 19) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return value;
}

// Walked with a stack of its own: a body of 8 MiB may nest millions deep.
bool JsonHoldsNul(const Json& root) {
  // Holds pointers into `root`, not copies, so the tree must stay unchanged during the walk. The
  // order of the visit does not matter, as one hit decides.
  std::vector<const Json*> left = {&root};
  while (!left.empty()) {
    const Json& json = *left.back();
    left.pop_back();
    if (json.is_string() && HoldsNul(json.get_ref<const std::string&>())) return true;
    if (json.is_array())
      for (const Json& value : json) left.push_back(&value);
    if (json.is_object())
      for (const auto& [name, value] : json.items()) {
        // Member names are checked as well as values, since a name may itself be kept, as
        // NamedFunctions does.
        if (HoldsNul(name)) return true;
        left.push_back(&value);
      }
  }
  return false;
}

// A text member: absent gives the empty text; any other type is refused.
bool ReadText(const Json& object, const char* name, std::string& out) {
  // The caller cannot tell an absent member from an empty text, so a required field is tested with
  // empty() afterwards. A JSON null is not a string and is refused.
  auto it = object.find(name);
  if (it == object.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// An integer member within [low, high]; absent gives `out` unchanged.
bool ReadInteger(const Json& object, const char* name, int64_t low, int64_t high, int64_t& out) {
  auto it = object.find(name);
  if (it == object.end()) return true;
  if (!it->is_number_integer()) return false;
  // Must come before the signed read: 18446744073709551615 would turn into -1 there and could pass
  // a range that allows negatives.
  if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
  const int64_t value = it->get<int64_t>();
  if (value < low || value > high) return false;
  out = value;
  return true;
}

constexpr int64_t kInt32Min = -2147483648LL;
constexpr int64_t kInt32Max = 2147483647LL;

}  // namespace

// The header's extern declaration gives this constant external linkage; without it, a const at
// namespace scope would be private to this source.
const size_t kMaxBackupTextBytes = TAPLINE_BACKUP_MAX_TEXT_BYTES;

bool HoldsNul(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

Parsed<Json> ParseBodyObject(std::string_view body) {
  // With exceptions off, a syntax error gives a discarded value instead of a throw, so bad input
  // takes the ordinary refusal path.
  Json json = Json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object())
    return Parsed<Json>::Refused("The body is not a JSON object.");
  if (JsonHoldsNul(json)) return Parsed<Json>::Refused(kNulRefusal);
  return {std::move(json), {}};
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '.') return false;
  // Read as unsigned so that bytes from 0x80 up, as in UTF-8 names, pass; as negative chars they
  // would fall below 0x20 and be refused.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
  }
  return true;
}

// A header that cannot be read gives WholeBody, and only a readable range with nothing to send
// gives Unsatisfiable. With a size of 1000, "bytes=200-299" gives 200..299, "bytes=200-" gives
// 200..999, "bytes=-300" gives 700..999 and "bytes=1000-" is unsatisfiable.
RangeAsk ParseRange(std::string_view header, uint64_t size) {
  constexpr std::string_view kUnit = "bytes=";
  if (header.size() < kUnit.size()) return WholeBody{};
  for (size_t i = 0; i < kUnit.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(header[i])) != kUnit[i]) return WholeBody{};
  }
  std::string_view spec = header.substr(kUnit.size());
  while (!spec.empty() && (spec.front() == ' ' || spec.front() == '\t')) spec.remove_prefix(1);
  while (!spec.empty() && (spec.back() == ' ' || spec.back() == '\t')) spec.remove_suffix(1);
  const size_t dash = spec.find('-');
  // The comma test covers the whole list, so "0-1,5-6" is answered with the full body and not with
  // its first range.
  if (dash == std::string_view::npos || spec.find(',') != std::string_view::npos) return WholeBody{};
  const std::string_view from = spec.substr(0, dash);
  const std::string_view to = spec.substr(dash + 1);
  if (from.empty()) {
    // A suffix: the last n bytes.
    const std::optional<uint64_t> count = ReadNumber(to);
    if (!count) return WholeBody{};
    // The size must be known to be above 0 before size - 1 is taken, or it would wrap to the
    // largest number. A suffix longer than the body is cut to the whole of it.
    if (*count == 0 || size == 0) return Unsatisfiable{};
    return ByteSpan{*count >= size ? 0 : size - *count, size - 1};
  }
  const std::optional<uint64_t> first = ReadNumber(from);
  if (!first) return WholeBody{};
  // An open end becomes the largest number, which passes the order test and is then cut to the
  // last byte by the min below.
  std::optional<uint64_t> last = to.empty() ? std::optional<uint64_t>(UINT64_MAX) : ReadNumber(to);
  if (!last || *last < *first) return WholeBody{};
  // Also catches every range of an empty body, as any first is at least 0, so size - 1 below
  // cannot wrap.
  if (*first >= size) return Unsatisfiable{};
  return ByteSpan{*first, std::min(*last, size - 1)};
}

// The device, the address and the text are required; an absent one stays empty and fails its
// check. The package may be absent. Only an overlong text gives 413, while an overlong id gives
// 400.
Parsed<FeedbackRecord> ParseFeedback(std::string_view body) {
  using Result = Parsed<FeedbackRecord>;
  const Parsed<Json> root = ParseBodyObject(body);
  if (!root) return Result::Refused(root.error);
  auto feedback = root->find("feedback");
  if (feedback == root->end() || !feedback->is_object())
    return Result::Refused("The body has no feedback object.");
  FeedbackRecord record;
  if (!ReadText(*feedback, "userId", record.deviceId) ||
      !ReadText(*feedback, "gamePackageId", record.packageId) ||
      !ReadText(*feedback, "email", record.email) || !ReadText(*feedback, "content", record.content)) {
    return Result::Refused("A feedback field has the wrong type.");
  }
  if (auto type = feedback->find("type"); type != feedback->end()) {
    // A number too large for int64_t turns negative in the signed read, so the test below 0
    // refuses it too. An absent type leaves the record's own default.
    if (!type->is_number_integer() || type->get<int64_t>() < 0 || type->get<int64_t>() > 2)
      return Result::Refused("The feedback type must be 0, 1 or 2.");
    record.type = type->get<int>();
  }
  if (record.deviceId.empty()) return Result::Refused("The feedback names no device.");
  if (record.deviceId.size() > kMaxIdBytes || record.packageId.size() > kMaxIdBytes)
    return Result::Refused("An id is over 128 bytes.");
  if (!IsEmailAddress(record.email)) return Result::Refused("The e-mail address is not valid.");
  if (record.content.empty()) return Result::Refused("The feedback has no text.");
  if (record.content.size() > kMaxFeedbackBytes) return Result::TooLarge("The feedback is over 16 KiB.");
  return {record, {}};
}

Parsed<DeviceRequest> ParseDeviceRequest(std::string_view body, bool needsEmail) {
  using Result = Parsed<DeviceRequest>;
  const Parsed<Json> root = ParseBodyObject(body);
  if (!root) return Result::Refused(root.error);
  DeviceRequest request;
  if (!ReadText(*root, "deviceId", request.deviceId) ||
      !ReadText(*root, "gamePackageId", request.packageId) || !ReadText(*root, "os", request.os) ||
      !ReadText(*root, "email", request.email)) {
    return Result::Refused("A field has the wrong type.");
  }
  if (request.deviceId.empty()) return Result::Refused("The request names no device.");
  if (request.deviceId.size() > kMaxIdBytes || request.packageId.size() > kMaxIdBytes ||
      request.os.size() > kMaxIdBytes)
    return Result::Refused("An id is over 128 bytes.");
  // Without `needsEmail` the address is passed on unchecked, though a member that is not a text
  // has already been refused above.
  if (needsEmail && !IsEmailAddress(request.email))
    return Result::Refused("The e-mail address is not valid.");
  return {request, {}};
}

Parsed<BackupUpload> ParseBackupUpload(std::string_view body) {
  using Result = Parsed<BackupUpload>;
  const Parsed<Json> root = ParseBodyObject(body);
  if (!root) return Result::Refused(root.error);
  BackupUpload upload;
  if (!ReadText(*root, "deviceId", upload.deviceId) || !ReadText(*root, "backupDataId", upload.backupId))
    return Result::Refused("A field has the wrong type.");
  if (upload.deviceId.empty()) return Result::Refused("The request names no device.");
  if (upload.backupId.empty()) return Result::Refused("The request names no backup.");
  auto entries = root->find("backupDatas");
  if (entries == root->end() || !entries->is_array()) return Result::Refused("The body has no entry list.");
  // Checked before the loop, so an oversized list is refused before any entry is copied.
  if (entries->size() > kMaxBackupEntries) return Result::TooLarge("The backup has too many entries.");
  for (const Json& entry : *entries) {
    if (!entry.is_object()) return Result::Refused("An entry is not an object.");
    std::string data, key;
    // An entry without a typeCode keeps this value, as ReadInteger leaves it untouched. It is set
    // anew for each entry, so nothing carries over from the one before.
    int64_t typeCode = 18;
    if (!ReadText(entry, "data", data) || !ReadText(entry, "key", key) ||
        !ReadInteger(entry, "typeCode", kInt32Min, kInt32Max, typeCode)) {
      return Result::Refused("An entry field has the wrong type.");
    }
    // An empty or absent key refuses the whole upload, whereas empty data is kept. One bad entry
    // is enough: no partial list is returned.
    if (key.empty()) return Result::Refused("An entry has no key.");
    if (key.size() > kMaxBackupTextBytes || data.size() > kMaxBackupTextBytes)
      return Result::TooLarge("An entry's text is too long.");
    upload.entries.push_back({std::move(data), std::move(key), typeCode});
  }
  return {upload, {}};
}

Parsed<PlayerInfoPost> ParsePlayerInfoPost(std::string_view body) {
  using Result = Parsed<PlayerInfoPost>;
  const Parsed<Json> root = ParseBodyObject(body);
  if (!root) return Result::Refused(root.error);
  // Comes before ReadInteger, which would answer a fraction with 400 instead of 422. The test is
  // on the JSON type, so 5.0 is refused like 5.5.
  if (const auto value = root->find("value"); value != root->end() && value->is_number_float())
    return Result::Impossible("The value is not a whole number.");
  PlayerInfoPost post;
  if (!ReadText(*root, "leaderboardKey", post.leaderboardKey) ||
      !ReadText(*root, "userKey", post.row.userKey) ||
      !ReadText(*root, "gamePackageId", post.row.packageId) ||
      !ReadInteger(*root, "value", kInt32Min, kInt32Max, post.row.value)) {
    return Result::Refused("A field has the wrong type.");
  }
  if (post.leaderboardKey.empty()) return Result::Refused("The request names no leaderboard.");
  if (post.row.userKey.empty()) return Result::Refused("The request names no row.");
  return {post, {}};
}

Parsed<std::map<std::string, BannerCount>> ParseBannerCounts(std::string_view body) {
  using Result = Parsed<std::map<std::string, BannerCount>>;
  const Parsed<Json> root = ParseBodyObject(body);
  if (!root) return Result::Refused(root.error);
  std::map<std::string, BannerCount> counts;
  std::string clickedId;
  if (!ReadText(*root, "bannerId", clickedId)) return Result::Refused("A field has the wrong type.");
  // The map adds up repeats: a top-level "a" and a counter for "a" with clicked 2 and viewed 5 add
  // 3 clicks and 5 views to one entry.
  if (!clickedId.empty()) counts[clickedId].clicked += 1;
  if (auto counters = root->find("bannerCounters"); counters != root->end()) {
    if (!counters->is_array()) return Result::Refused("The counters are not a list.");
    for (const Json& counter : *counters) {
      if (!counter.is_object()) return Result::Refused("A counter is not an object.");
      std::string bannerId;
      int64_t clicked = 0, viewed = 0;
      if (!ReadText(counter, "bannerId", bannerId) ||
          !ReadInteger(counter, "clicked", 0, kInt32Max, clicked) ||
          !ReadInteger(counter, "viewed", 0, kInt32Max, viewed)) {
        return Result::Refused("A counter field has the wrong type or is negative.");
      }
      if (bannerId.empty()) return Result::Refused("A counter names no banner.");
      counts[bannerId].clicked += clicked;
      counts[bannerId].viewed += viewed;
    }
  }
  return {counts, {}};
}

Parsed<std::vector<std::string>> NamedFunctions(std::string_view body) {
  const Parsed<Json> root = ParseBodyObject(body);
  if (!root) return Parsed<std::vector<std::string>>::Refused(root.error);
  std::vector<std::string> names;
  for (const auto& [name, value] : root->items()) {
    // The type is tested first because get<bool> throws on any other type. A 1 or a text "true"
    // does not name a function.
    if (value.is_boolean() && value.get<bool>()) names.push_back(name);
  }
  return {names, {}};
}

namespace {

bool IsLocalCharacter(unsigned char c) {
  return std::isalnum(c) ||
         std::string_view("!#$%&'*+/=?^_`{|}~-").find(static_cast<char>(c)) != std::string_view::npos;
}

// True when `text` is at least `leastRuns` dot-separated runs, none empty, each passing `run`.
template <class Run>
bool DotSeparated(std::string_view text, size_t leastRuns, Run run) {
  // Counts the runs already passed, hence the + 1 at the last one: "a.b" ends with runs at 1 and
  // counts as 2. A leading, trailing or doubled dot gives an empty part and fails, as does an
  // empty text.
  size_t runs = 0;
  for (size_t start = 0;; ++runs) {
    const size_t dot = text.find('.', start);
    const std::string_view part = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (part.empty() || !run(part)) return false;
    if (dot == std::string_view::npos) return runs + 1 >= leastRuns;
    start = dot + 1;
  }
}

}  // namespace

bool IsEmailAddress(std::string_view text) {
  // Removed before the length test, so the line feed does not count towards the 254 bytes.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (text.size() > 254) return false;
  // Splits at the first "@"; a second one lands among the labels, which do not allow it.
  const size_t at = text.find('@');
  if (at == std::string_view::npos) return false;
  const auto local = [](std::string_view run) {
    return std::all_of(run.begin(), run.end(), [](unsigned char c) { return IsLocalCharacter(c); });
  };
  const auto label = [](std::string_view run) {
    // front() and back() need a non-empty run, which DotSeparated ensures before it calls this.
    return run.front() != '-' && run.back() != '-' &&
           std::all_of(run.begin(), run.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
  };
  return DotSeparated(text.substr(0, at), 1, local) && DotSeparated(text.substr(at + 1), 2, label);
}

bool IsPlayerName(std::string_view name) {
  if (name.size() < 4 || name.size() > 15) return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == ' '; });
}

namespace {

// The game's modes, by number.
constexpr std::string_view kGameModes[] = {
    "FreePlay",
    "StoryMode",
    "EventMode",
    "Challenge",
    "RiduzIvuFreePlay",
    "FreePlayShottingGame",
    "CharacterTest",
    "FreePlayNoteUp",
    "StoryModeNoteUp",
    "TwoMarlix",
    "Food",
    "CharacterTestV2",
    "FreePlayLandscape",
    "FreePlayNoteUpLandscape",
    "PracticeFreePlay",
    "FreePlayHtml5",
};

}  // namespace

bool IsGameMode(std::string_view name, int64_t number) {
  // The number is the name's position in the table, 0 to 15, so entries must keep their order. The
  // bounds are tested before the table is indexed. "StoryMode" goes with 1 and with no other
  // number.
  return number >= 0 && number < static_cast<int64_t>(std::size(kGameModes)) && kGameModes[number] == name;
}

bool IsGameModeName(std::string_view name) {
  return std::find(std::begin(kGameModes), std::end(kGameModes), name) != std::end(kGameModes);
}

std::optional<int64_t> ParseCount(std::string_view text) {
  // Six digits stop at 999999, so the sum cannot overflow; "007" reads as 7.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  int64_t count = 0;
  for (const char digit : text) count = count * 10 + (digit - '0');
  return count;
}

}  // namespace tapline::server
