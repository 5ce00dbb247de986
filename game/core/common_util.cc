/*
 * Stateless helpers for text, comparisons, scene objects, buttons, cache paths and JSON output.
 * Two of them take several steps. A cache path is cleaned, checked by PathGuard and given its
 * folder on disk before it is returned. The JSON writer copies a key-sorted value recursively into
 * an ordered one, guided by the engine's record types. The helpers that change scene objects or
 * buttons return at once when the target is null.
 */
#include "game/core/common_util.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/url.h"
#include "engine/text/ascii.h"
#include "engine/text/culture.h"
#include "engine/text/strings.h"
#include "game/core/debug_logger.h"
#include "game/core/local_file_urls.h"
#include "game/core/path_guard.h"

namespace tapline {
namespace {

// Host and path are ASCII once parsed (the path keeps its percent escapes), so a byte test suffices.
std::string WithoutChars(std::string_view text, std::string_view removed) {
  std::string out;
  // Blanks are dropped although neither caller lists them.
  for (char c : text)
    if (!engine::IsAsciiBlank(c) && removed.find(c) == std::string_view::npos) out += c;
  return out;
}

}  // namespace

std::string CommonUtil::GetComparisonSymbol(ComparisonKind kind, std::string_view color) {
  const char* symbol = kind == ComparisonKind::LESS_THAN   ? "<"
                       : kind == ComparisonKind::MORE_THAN ? ">"
                                                           : "=";
  if (color.empty()) return symbol;
  return "<color=" + std::string(color) + ">" + symbol + "</color>";
}

namespace {
// The default branch makes a stored number outside the enum act as EQUALS: for 5 and 3, MORE_THAN
// gives true, while a kind of 7 tests 5 == 3 and gives false. GetComparisonSymbol falls back to
// "=" in the same way, so the symbol shown matches the test made.
template <class T>
bool Compare(ComparisonKind kind, T a, T b) {
  switch (kind) {
    case ComparisonKind::MORE_THAN:
      return a > b;
    case ComparisonKind::LESS_THAN:
      return a < b;
    default:
      return a == b;
  }
}
}  // namespace

bool CommonUtil::CompareInts(ComparisonKind kind, int a, int b) {
  return Compare(kind, a, b);
}
bool CommonUtil::CompareFloats(ComparisonKind kind, float a, float b) {
  return Compare(kind, a, b);
}

std::string CommonUtil::GetDifficultyLabel(DifficultMode difficulty) {
  switch (difficulty) {
    case DifficultMode::easy:
      return "-easy";
    case DifficultMode::hard:
      return "-hard";
    case DifficultMode::hell:
      return "-hell";
    // Reached by normal and by values outside the enum.
    default:
      return "";
  }
}

engine::Result<std::string> CommonUtil::ToOrdinal(int number) {
  if (number <= 0) return engine::Error{"number " + std::to_string(number) + " is invalid order"};
  const char* suffix = number == 1 ? "st" : number == 2 ? "sd" : number == 3 ? "rd" : "th";
  return std::to_string(number) + suffix;
}

std::string CommonUtil::GetCachePathForUrl(std::string_view url, std::string_view folder) {
  // A picture shipped in the package is read where it is: it has no address and no cached copy.
  if (url.empty() || LocalFileUrls::ShippedFile(url)) return {};
  auto uri = engine::Url::Parse(url);
  // The URL may carry tokens in its query, so the log line shows it without.
  if (!uri) {
    engine::Log::Error(uri.ErrorMessage() + " - " + engine::Url::ForLog(url));
    return {};
  }
  const std::string host = WithoutChars(uri->host, "@$%^*&'()<>#");
  // Percent signs go but the digits after them stay: "/img/a%20b.png" becomes "/img/a20bpng", and
  // the loop below then takes off the leading slash. A ".." segment loses both dots and turns into
  // an empty part, which the guard refuses.
  std::string path = WithoutChars(uri->path, "@$%^*&'()<.>#");
  while (!path.empty() && path.front() == '/') path.erase(0, 1);
  // Host and path come from outside: a host ".." or an empty part must not lead out of the folder.
  engine::Result<std::filesystem::path> guarded =
      PathGuard::Resolve(engine::DataFolder::Path(), std::string(folder) + "/" + host + "/" + path);
  if (!guarded) {
    engine::Log::Error(guarded.ErrorMessage() + " - " + engine::Url::ForLog(url));
    return {};
  }
  const std::string full = guarded.Value().string();

  const std::filesystem::path directory = std::filesystem::path(full).parent_path();
  // Only the folder is made here; the file itself may not exist yet when the path is returned.
  if (!engine::Files::DirectoryExists(directory)) {
    DebugLogger::Log("Creat folder for file " + full);
    if (auto made = engine::Files::CreateDirectories(directory, engine::DataFolder::Path()); !made) {
      engine::Log::Error(made.ErrorMessage() + " - " + engine::Url::ForLog(url));
      return {};
    }
  }
  return full;
}

std::string CommonUtil::StripInvalidChars(std::string_view text) {
  std::string out;
  // "Song #1.mp3" becomes "Song1.mp3". A non-ASCII letter in UTF-8 vanishes whole, since none of
  // its bytes falls in these ranges; the result can be empty.
  for (char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.')
      out += c;
  return out;
}

std::string CommonUtil::DateToText(engine::DateTime date) {
  const engine::DateTimeFormatInfo& form = engine::CultureInfo::Current().DateTimeFormat();
  return date.ToString(form.shortDatePattern + " " + form.longTimePattern);
}

void CommonUtil::DestroyAllChildren(engine::GameObject* parent) {
  if (!parent) return;
  engine::Transform* transform = parent->GetTransform();
  // Counting upwards works because Destroy takes effect at the end of the frame: indices and
  // ChildCount() stay put during the loop. With immediate destruction the children would move up
  // and every second one would be skipped.
  for (int i = 0; i < transform->ChildCount(); ++i) engine::Destroy(transform->GetChild(i)->GetGameObject());
}

void CommonUtil::SetParentResetScale(engine::Transform* child, engine::Transform* parent) {
  if (!child) return;
  child->SetParent(parent, /*worldPositionStays=*/true);
  // Must follow SetParent, which rewrites the local scale to keep the world size. A child of world
  // scale 1 under a parent of scale 2 first gets 0.5, then 1 here, and so ends up twice as large.
  child->SetLocalScale(engine::Vector3::One());
}

void CommonUtil::ClearButtonListeners(engine::Button* button) {
  if (!button) return;
  // RemoveAllListeners does not reach the listeners set in data, so each is switched off by index
  // first.
  for (int i = 0; i < button->onClick.PersistentListenerCount(); ++i)
    button->onClick.SetPersistentListenerState(i, engine::ListenerState::Off);
  button->onClick.RemoveAllListeners();
}

namespace {

nlohmann::ordered_json Ordered(const nlohmann::json& value, const engine::ValueType* type);

// Two passes: members the type names, in its order, then the remaining ones in the sorted order of
// the source. With fields b, a and the members a, b, z the result is b, a, z. A field without a
// member is left out rather than written as null.
nlohmann::ordered_json OrderedRecord(const nlohmann::json& object, const engine::RecordType& type) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const engine::RecordField& field : type.fields)
    if (auto it = object.find(field.name); it != object.end()) out[field.name] = Ordered(*it, field.type);
  for (const auto& [key, member] : object.items())
    if (!out.contains(key)) out[key] = Ordered(member, nullptr);
  return out;
}

nlohmann::ordered_json Ordered(const nlohmann::json& value, const engine::ValueType* type) {
  using Kind = engine::ValueKind;
  // Optional and Shared add no JSON level of their own, so the same value is read again as the
  // wrapped type.
  if (type && (type->kind == Kind::Optional || type->kind == Kind::Shared))
    return Ordered(value, type->element);
  if (type && type->kind == Kind::Record && type->record && value.is_object())
    return OrderedRecord(value, type->record());
  // An empty record type names no fields, so the members all go through the second pass and keep
  // their sorted order.
  if (value.is_object()) return OrderedRecord(value, engine::RecordType{});
  if (value.is_array()) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    const engine::ValueType* element = type && type->kind == Kind::List ? type->element : nullptr;
    for (const nlohmann::json& item : value) out.push_back(Ordered(item, element));
    return out;
  }
  return nlohmann::ordered_json::parse(value.dump());
}

}  // namespace

std::string CommonUtil::InDeclarationOrder(const nlohmann::json& json, const engine::RecordType& type) {
  const nlohmann::ordered_json ordered =
      json.is_object() ? OrderedRecord(json, type) : Ordered(json, nullptr);
  return ordered.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace tapline
