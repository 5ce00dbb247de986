/*
 * Keeps a JSON object of settings, answers typed reads from it and replaces it as a whole when a
 * fetch succeeds. LocalRemoteConfig takes fed values or reads a file, then ends the fetch through
 * ApplyFetched or ApplyFailure. Success puts the new values in force and writes them to the cache
 * file; failure tries to load that cache instead. Both set the values, origin and ready flag
 * before raising fetchCompleted, so a handler finds the outcome already in place.
 */
#include "engine/services/remote_config.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/data/json_value.h"
#include "engine/io/atomic_write.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"

namespace engine {
namespace {

// Serves both the configuration file and the cache. A returned value is a JSON object, which lets
// the callers put it in force without another check.
Result<nlohmann::json> ReadConfigFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return Error{"cannot read " + path.string() + ": " + error.message()};
  // Checked before reading, so an oversized file is not loaded into memory. Exactly 1048576 bytes
  // still passes.
  if (size > RemoteConfigService::kMaxConfigBytes) return Error{path.string() + " is larger than 1 MiB"};
  Result<std::string> text = Files::ReadAllText(path);
  if (!text) return Error{text.ErrorMessage()};
  Result<nlohmann::json> json = ParseJson(text.Value());
  if (!json) return Error{path.string() + ": " + json.ErrorMessage()};
  if (!json->is_object()) return Error{path.string() + " does not hold a JSON object"};
  return json;
}

// The JSON library stores a number as unsigned, signed or double, and each form is range-checked
// in its own type before the cast. For T = int, 3000000000 is above 2147483647 and gives the
// fallback.
template <class T>
T IntegerOr(const nlohmann::json* value, T fallback) {
  if (!value || !value->is_number()) return fallback;
  // Must come before the is_number_integer test, which is true for unsigned values too; reading
  // those as int64_t could turn a huge value negative.
  if (value->is_number_unsigned()) {
    const uint64_t v = value->get<uint64_t>();
    return v <= static_cast<uint64_t>(std::numeric_limits<T>::max()) ? static_cast<T>(v) : fallback;
  }
  if (value->is_number_integer()) {
    const int64_t v = value->get<int64_t>();
    return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max() ? static_cast<T>(v)
                                                                                    : fallback;
  }
  // The negated minimum is a power of two and so exact as a double: for int the value must be
  // below 2147483648.0. 3.0 reads as 3, 3.5 fails the trunc test, and NaN fails every comparison.
  const double v = value->get<double>();
  // The bounds as doubles: T's max may not be exact, so the top is excluded.
  const bool fits = std::trunc(v) == v && v >= static_cast<double>(std::numeric_limits<T>::min()) &&
                    v < -static_cast<double>(std::numeric_limits<T>::min());
  return fits ? static_cast<T>(v) : fallback;
}

}  // namespace

// The pointer leads into values_, so it holds only until a fetch replaces them; the getters copy
// the value out at once. A key whose value is JSON null is still found, so HasKey is true for it.
const nlohmann::json* RemoteConfigService::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

std::string RemoteConfigService::GetJson(std::string_view key, std::string_view fallback) const {
  const nlohmann::json* value = Find(key);
  if (!value) return std::string(fallback);
  if (value->is_string()) return value->get<std::string>();
  // Compact output. The replace handler substitutes invalid UTF-8, where the default one would
  // throw.
  return value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int RemoteConfigService::GetInt(std::string_view key, int fallback) const {
  return IntegerOr<int>(Find(key), fallback);
}

int64_t RemoteConfigService::GetLong(std::string_view key, int64_t fallback) const {
  return IntegerOr<int64_t>(Find(key), fallback);
}

float RemoteConfigService::GetFloat(std::string_view key, float fallback) const {
  const nlohmann::json* value = Find(key);
  // Integers count as numbers here: a stored 10 reads as 10.0f.
  return value && value->is_number() ? value->get<float>() : fallback;
}

bool RemoteConfigService::GetBool(std::string_view key, bool fallback) const {
  const nlohmann::json* value = Find(key);
  return value && value->is_boolean() ? value->get<bool>() : fallback;
}

std::string RemoteConfigService::GetString(std::string_view key, std::string_view fallback) const {
  const nlohmann::json* value = Find(key);
  return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

bool RemoteConfigService::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

std::vector<std::string> RemoteConfigService::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : values_.items()) keys.push_back(key);
  return keys;
}

std::filesystem::path RemoteConfigService::CachePath() const {
  return cachePath_.empty() ? DataFolder::Path() / "remote_config_cache.json" : cachePath_;
}

void RemoteConfigService::ApplyFetched(nlohmann::json values) {
  // Tested before values_ is touched, so a bad answer does not wipe out the values in force.
  if (!values.is_object()) {
    ApplyFailure("the answer is not a JSON object");
    return;
  }
  values_ = std::move(values);
  origin_ = ConfigOrigin::Remote;
  ready_ = true;
  // Dumped from values_, because `values` has been moved from.
  const std::string text = values_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::filesystem::path cache = CachePath();
  const Status cached = AtomicWrite(cache, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                                    Files::FolderOf(cache));
  // A failed write costs only the later runs their cached copy; this run keeps the new values.
  if (!cached) Log::Warning("remote config: cannot cache the values: " + cached.ErrorMessage());
  fetchCompleted.Raise(origin_);
}

void RemoteConfigService::ApplyFailure(std::string_view reason) {
  Log::Warning("remote config: fetch failed: " + std::string(reason));
  const std::filesystem::path cache = CachePath();
  if (Files::Exists(cache)) {
    Result<nlohmann::json> cached = ReadConfigFile(cache);
    // A usable cache replaces even values fetched earlier in this run. Without one, values_ and
    // origin_ both stay, so the origin reported may still be Remote.
    if (cached) {
      values_ = std::move(cached).Value();
      origin_ = ConfigOrigin::Cached;
    } else {
      Log::Warning("remote config: the cache is unusable: " + cached.ErrorMessage());
    }
  }
  // Set after a failure too, so code waiting on IsReady can go on with cached values or fallbacks.
  ready_ = true;
  fetchCompleted.Raise(origin_);
}

std::filesystem::path LocalRemoteConfig::FilePath() const {
  return filePath_.empty() ? DataFolder::Path() / "remote_config.json" : filePath_;
}

void LocalRemoteConfig::FetchConfigs(const nlohmann::json& /*userAttributes*/,
                                     const nlohmann::json& /*appAttributes*/) {
  if (!fed_.is_null()) {
    // Passes a copy, so fed_ can answer the next fetch as well. Feeding something other than an
    // object, such as an array, ends in ApplyFailure; feeding null goes back to the file.
    ApplyFetched(fed_);
    return;
  }
  const std::filesystem::path path = FilePath();
  if (!Files::Exists(path)) {
    ApplyFailure("no configuration file at " + path.string());
    return;
  }
  Result<nlohmann::json> values = ReadConfigFile(path);
  if (!values) {
    ApplyFailure(values.ErrorMessage());
    return;
  }
  ApplyFetched(std::move(values).Value());
}

}  // namespace engine
