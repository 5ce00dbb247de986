/*
 * Fetches the remote configuration when the component starts and copies the values of a fixed list
 * of keys onto GameConfig. Start adds a listener before it asks, and every completed fetch runs
 * OnFetched, which sets the flag, writes the fields and then calls the handlers. The static
 * getters do not depend on that path: they ask the service at the moment of the call.
 */
#include "game/net/remote_config.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/remote_config.h"
#include "engine/services/services.h"
#include "game/core/game_config_fields.h"

namespace tapline {

namespace {

constexpr size_t kMaxKeyLength = 12;

// Remote keys (at most 12 characters) and the GameConfig fields they set.
constexpr std::pair<std::string_view, std::string_view> kRemoteFields[] = {
    {"ISCLLAPI", "IS_CALL_API_REQUEST"},
    {"ETLSD", "ENABLE_TO_LOAD_SONG_DATA"},
    {"ETLSDA", "ENABLE_TO_LOAD_SONG_DATA_ADS"},
    {"SONGDTURL", "SONG_DATA_URL"},
    {"SONGDTBURL", "SONG_DATA_BACKUP_URL"},
    {"SONGDTAURL", "SONG_DATA_ADS_URL"},
    {"HTML5GU", "HTML5_GAME_URL"},
    {"NHEXSONG", "NUM_HOUR_EXPIRE_SONGDATA"},
    {"TIMEYTLOAD", "TIME_WAIT_YOUTUBE_LOAD"},
};

}  // namespace

void RemoteConfig::Describe(engine::TypeBuilder<RemoteConfig>&) {}

void RemoteConfig::Awake() {
  ins = this;
}

void RemoteConfig::Start() {
  engine::RemoteConfigService& service = engine::Services::RemoteConfig();
  // Answers arrive at a later frame, when this component may be gone.
  engine::Ref<RemoteConfig> self(this);
  // Added before the fetch begins, so its completion cannot be missed. The returned number is what
  // OnDestroy needs to remove the listener.
  fetchListener_ = service.fetchCompleted.Add([self](engine::ConfigOrigin) {
    if (RemoteConfig* remote = self.Get()) remote->OnFetched();
  });
  service.FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
}

void RemoteConfig::OnDestroy() {
  // Zero means Start never added a listener.
  if (fetchListener_) engine::Services::RemoteConfig().fetchCompleted.Remove(fetchListener_);
}

// The handlers run last, so they already find isLoad set and the new values in GameConfig.
void RemoteConfig::OnFetched() {
  isLoad = true;
  ApplyToGameConfig();
  onRemoteConfigLoad.Invoke("RemoteConfig.onRemoteConfigLoad");
}

std::string RemoteConfig::GetRemoteString(std::string_view key, std::string_view defaultValue) {
  if (key.size() > kMaxKeyLength) engine::Log::Error("ERROR : KEY IS NOT ALLOW THAN 12");
  return engine::Services::RemoteConfig().GetString(key, defaultValue);
}

int RemoteConfig::GetRemoteInt(std::string_view key, int defaultValue) {
  const engine::RemoteConfigService& service = engine::Services::RemoteConfig();
  if (!service.HasKey(key)) return defaultValue;
  // The value's text, so a number sent as text counts as well.
  const std::string text = service.GetJson(key, "");
  int value = 0;
  const char* end = text.data() + text.size();
  // The number must take up the whole text: "12" gives 12, while "12.5" stops at the point and
  // gives the default. A leading space or plus sign and a value beyond the range of int fail as
  // well.
  if (const auto [last, error] = std::from_chars(text.data(), end, value);
      error == std::errc() && last == end)
    return value;
  // An empty text gives the default without a warning.
  if (!text.empty())
    engine::Log::Warning("Remote value of " + std::string(key) + " is not an integer; using " +
                         std::to_string(defaultValue));
  return defaultValue;
}

int RemoteConfig::GetRemoteInt(RemoteFeatureKey feature, int defaultValue) {
  return GetRemoteInt(CommonUtil::GetEnumDescription(feature), defaultValue);
}

void RemoteConfig::ApplyToGameConfig() {
  const engine::RemoteConfigService& service = engine::Services::RemoteConfig();
  for (const auto& [key, field] : kRemoteFields) {
    // A key the service does not have leaves its field at the present value.
    if (!service.HasKey(key)) continue;
    const std::string value = service.GetString(key, service.GetJson(key, ""));
    // A value the field refuses is logged, and the loop goes on with the other keys.
    if (engine::Status set = GameConfigFields::SetText(field, value); !set)
      engine::Log::Warning("Remote value of " + std::string(key) + " not applied: " + set.ErrorMessage());
  }
}

}  // namespace tapline
