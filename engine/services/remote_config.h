#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/service_event.h"

namespace engine {

// Where the values in force came from.
enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

// Remote configuration: values by key that a fetch replaces. The values and the typed reads are here; a
// source (the local file here, the game server in engine/net/server_remote_config.h) says how a fetch is
// answered. A fetch that fails keeps the game going on the values an earlier run cached, else on the
// callers' defaults.
class RemoteConfigService {
 public:
  static constexpr size_t kMaxConfigBytes = 1 << 20;

  virtual ~RemoteConfigService() = default;

  // Asks for the values for this user and app; fetchCompleted follows at a later frame.
  virtual void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) = 0;

  void SetEnvironmentId(std::string id) { environmentId_ = std::move(id); }
  const std::string& EnvironmentId() const { return environmentId_; }
  ConfigOrigin Origin() const { return origin_; }
  // A fetch has finished and its values are in force: the answer, or after a failure the cached copy of
  // the last answer (no values at all when there never was one). Stays true once set.
  bool IsReady() const { return ready_; }

  // The value as JSON text (a string value as its content, so JSON kept in a string reads as JSON).
  std::string GetJson(std::string_view key, std::string_view fallback = "{}") const;
  // A value of another kind, or out of the type's range, reads as the fallback. An integer read takes an
  // integral float (3.0).
  int GetInt(std::string_view key, int fallback = 0) const;
  int64_t GetLong(std::string_view key, int64_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  bool GetBool(std::string_view key, bool fallback = false) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  bool HasKey(std::string_view key) const;
  std::vector<std::string> Keys() const;

  // Where fetched values are kept for later runs; empty: remote_config_cache.json in the data folder.
  void SetCachePath(std::filesystem::path path) { cachePath_ = std::move(path); }

  ServiceEvent<ConfigOrigin> fetchCompleted{"remote config fetch completed"};

 protected:
  // A fetch that answered: the values go in force, are cached, and fetchCompleted(Remote) is raised.
  // Values that are not a JSON object count as a failure.
  void ApplyFetched(nlohmann::json values);
  // A fetch that failed (logged with `reason`): the cached values, if any, go in force (Cached), else the
  // values stay as they are (Default when nothing was ever fetched).
  void ApplyFailure(std::string_view reason);

 private:
  const nlohmann::json* Find(std::string_view key) const;
  std::filesystem::path CachePath() const;

  nlohmann::json values_ = nlohmann::json::object();
  ConfigOrigin origin_ = ConfigOrigin::Default;
  bool ready_ = false;
  std::string environmentId_;
  std::filesystem::path cachePath_;
};

// The desktop's remote configuration: a fetch reads a JSON object from a local file (remote_config.json in
// the data folder unless set), or serves the values a test fed.
class LocalRemoteConfig : public RemoteConfigService {
 public:
  void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) override;

  void SetFilePath(std::filesystem::path path) { filePath_ = std::move(path); }
  std::filesystem::path FilePath() const;
  // Later fetches serve these values instead of the file's.
  void Feed(nlohmann::json values) { fed_ = std::move(values); }

 private:
  std::filesystem::path filePath_;
  nlohmann::json fed_;  // null: read the file
};

}  // namespace engine
