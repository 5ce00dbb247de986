/*
 * Looks up one remote value by key and reads it as text, a 32-bit integer, a float or a colour.
 * The typed readers all go through GetRemoteString and use the caller's default when its text is
 * empty or does not parse. GetRemoteString weighs four sources: a fixed override in the editor, a
 * member of the combined override object, the service's own value, and the copy kept in
 * PlayerPrefs from an earlier read. It calls itself once, for multiConfigKey, to get the text of
 * that combined object. GetRemoteConfigsValueAsString asks the service alone and neither reads nor
 * writes the cache.
 */
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/data/json_value.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/html_color.h"
#include "engine/services/device.h"
#include "engine/services/remote_config.h"
#include "engine/services/services.h"
#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"
#include "engine/text/strings.h"
#include "game/core/common_util.h"
#include "game/core/game_config.h"
#include "game/net/remote/remote_config.h"

namespace tapline {
namespace {

bool InEditor() {
  return engine::Services::Device().IsEditor();
}

// The two lists are matched by index, and a key beyond the end of the value list has no override:
// with three keys and two values, the third key is not found. The first of two equal keys wins.
std::optional<std::string> EditorOverride(std::string_view key) {
  const auto& keys = RemoteConfig::editorOverrideKeys;
  for (size_t i = 0; i < keys.size() && i < RemoteConfig::editorOverrideValues.size(); ++i)
    if (keys[i] == key) return RemoteConfig::editorOverrideValues[i];
  return std::nullopt;
}

std::optional<std::string> ServiceValue(std::string_view key) {
  // In the editor the combined key counts as not served, even when the service has it.
  if (InEditor() && key == RemoteConfig::multiConfigKey) return std::nullopt;
  const engine::RemoteConfigService& service = engine::Services::RemoteConfig();
  if (!service.HasKey(key)) return std::nullopt;
  return service.GetJson(key, "");
}

// The combined override as an object; null when its text is none. Every read consults it, so the last
// text is kept parsed, and a bad one is reported once rather than at every read.
const nlohmann::json* MultiObject(const std::string& text) {
  static std::optional<std::string> lastText;
  static std::optional<nlohmann::json> lastObject;
  // An unset lastText differs from every string, so the first call always parses. The text is
  // remembered before parsing, which is what keeps a bad text from being parsed and logged again.
  if (lastText != text) {
    lastText = text;
    lastObject.reset();
    engine::Result<nlohmann::json> parsed = engine::ParseJson(text);
    if (parsed && parsed->is_object())
      lastObject = std::move(parsed).Value();
    else
      engine::Log::Error(std::string(RemoteConfig::multiConfigKey) +
                         " is no JSON object, so it overrides nothing: " +
                         (parsed ? engine::Strings::QuoteForMessage(text) : parsed.ErrorMessage()));
  }
  // The pointer leads into the static above and holds only until a call with a different text.
  return lastObject ? &*lastObject : nullptr;
}

// Gives a member as text, so the typed readers can parse it like a served value: from {"A": 5,
// "B": "x"}, A gives "5" and B gives "x".
std::optional<std::string> MultiMember(const std::string& multi, std::string_view key) {
  const nlohmann::json* object = MultiObject(multi);
  if (!object) return std::nullopt;
  const auto member = object->find(key);
  if (member == object->end()) return std::nullopt;
  if (member->is_string()) return member->get<std::string>();
  if (member->is_number()) return member->dump();
  engine::Log::Warning(std::string(RemoteConfig::multiConfigKey) + " member " + std::string(key) +
                       " is neither text nor a number; the key's own value stands");
  return std::nullopt;
}

// T is deduced from the default, so a typed reader can return the result of this call directly.
template <class T>
T Unreadable(std::string_view key, std::string_view what, std::string_view text, T defaultValue) {
  engine::Log::Warning("Remote value of " + std::string(key) + " is not " + std::string(what) + ": " +
                       engine::Strings::QuoteForMessage(text) + "; the default stands");
  return defaultValue;
}

}  // namespace

std::string RemoteConfig::GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) {
  // Without this line the caller's default would come back here, as ServiceValue finds nothing for
  // this key in the editor.
  if (InEditor() && key == multiConfigKey) return {};
  return ServiceValue(key).value_or(std::string(defaultValue));
}

std::string RemoteConfig::GetRemoteString(std::string_view key, std::string_view defaultValue) {
  if (key.size() > kMaxKeyLength) engine::Log::Error("ERROR : KEY IS NOT ALLOW THAN 12");
  // Returns before PlayerPrefs is touched, so a fixed editor value is never cached.
  if (InEditor())
    if (std::optional<std::string> fixed = EditorOverride(key)) return *fixed;
  const bool isMulti = key == multiConfigKey;
  // Kept apart from the text because a missing entry reads as the default. Without it, a first
  // result equal to the default would look unchanged and not be stored.
  const bool wasCached = engine::PlayerPrefs::HasKey(key);
  const std::string cached = engine::PlayerPrefs::GetString(key, defaultValue);
  // The override is read with the empty default: a caller's default is no override, and is never cached
  // as one.
  const std::string multi = isMulti ? std::string() : GetRemoteString(multiConfigKey, "");
  std::string result = cached;
  if (IsRemoteConfigsReady()) {
    const bool keepCached = GameConfig::LOAD_LAST_REMOTE_CONFIG_FROM_MEMORY > 0;
    const std::optional<std::string> served = ServiceValue(key);
    // With "5" cached, a default of "1" and nothing served, the result is "5" when the last values
    // are to be kept and "1" otherwise.
    result = served ? *served : keepCached ? cached : std::string(defaultValue);
    // A combined override that is no longer served is removed rather than stored, so it cannot go
    // on overriding other keys from the cache.
    if (isMulti && !served && !keepCached)
      engine::PlayerPrefs::DeleteKey(key);
    else if (!wasCached || result != cached)
      engine::PlayerPrefs::SetString(key, result);
  }
  // Comes after the caching step on purpose: PlayerPrefs holds the key's own value, which returns
  // once the override drops the member. Looking for a brace first keeps an empty text from being
  // reported as bad JSON.
  if (!isMulti && multi.find('{') != std::string::npos)
    if (std::optional<std::string> member = MultiMember(multi, key)) return *member;
  return result;
}

int RemoteConfig::GetRemoteInt(std::string_view key, int defaultValue) {
  const std::string text = GetRemoteString(key);
  if (text.empty()) return defaultValue;
  if (const auto value = engine::NumberParse::TryParseInt32(text, engine::CultureInfo::Current()))
    return *value;
  return Unreadable(key, "a 32-bit integer", text, defaultValue);
}

int RemoteConfig::GetRemoteInt(RemoteFeatureKey feature, int defaultValue) {
  return GetRemoteInt(CommonUtil::GetEnumDescription(feature), defaultValue);
}

float RemoteConfig::GetRemoteFloat(std::string_view key, float defaultValue) {
  const std::string text = GetRemoteString(key);
  if (text.empty()) return defaultValue;
  // The invariant culture reads "0.5" alike on every device, also where the local decimal sign is
  // a comma.
  const auto value = engine::NumberParse::TryParseFloat(text, engine::CultureInfo::Invariant());
  if (!value) return Unreadable(key, "a number", text, defaultValue);
  engine::Log::Info(std::string(key) + " = " + engine::NumberFormat::ToString(*value));
  return *value;
}

engine::Color RemoteConfig::GetRemoteColor(std::string_view key, engine::Color defaultValue) {
  const std::string text = GetRemoteString(key);
  if (text.empty()) return defaultValue;
  if (const std::optional<engine::Color> color = engine::ParseHtmlColor(text)) return *color;
  return Unreadable(key, "an HTML colour", text, defaultValue);
}

}  // namespace tapline
