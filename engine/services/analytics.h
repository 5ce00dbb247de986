#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };
enum class AdAction { Request, Loaded, Show, FailedShow, Clicked, RewardReceived };
enum class AdType { Interstitial, RewardedVideo, Banner, AppOpen };

// The analytics SDK as the game uses it, and the remote values it serves.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  virtual void Initialize() = 0;
  virtual void DesignEvent(std::string_view name, std::optional<float> value = std::nullopt) = 0;
  // `progression` names the level ("week1:lanternfall"); `score` is optional.
  virtual void ProgressionEvent(ProgressionStatus status, std::string_view progression,
                                std::optional<int> score = std::nullopt) = 0;
  virtual void ResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                             std::string_view itemType, std::string_view itemId) = 0;
  virtual void AdEvent(AdAction action, AdType type, std::string_view network,
                       std::string_view placement) = 0;
  // A press of a navigation button, by the button's name.
  virtual void NavigationClick(std::string_view target) = 0;

  virtual bool RemoteValuesReady() const = 0;
  virtual std::string RemoteValue(std::string_view key, std::string_view fallback) const = 0;
};

// The desktop's analytics: every event is kept in memory in order and appended as one JSON line to a log
// file (analytics.jsonl in the data folder unless set). A log that cannot be written is reported once and
// the events are still kept. Both stay bounded: memory keeps the newest events, and a log about to pass
// kMaxLogBytes moves to "<log>.1" (replacing the one before) and starts afresh. A line holds only what the
// caller passed and the frame: no device id, name or address. Remote values are ready after Initialize
// and hold what was set.
class LocalAnalytics : public AnalyticsService {
 public:
  // Events are JSON objects: {"type": "design", "name": …, "value": …}, {"type": "progression", "status":
  // "start"|"complete"|"fail", "progression": …, "score": …}, {"type": "resource", "flow": "source"|"sink",
  // "currency", "amount", "itemType", "itemId"}, {"type": "ad", "action", "adType", "network",
  // "placement"}, {"type": "navigation", "target"}, {"type": "init"}; each also carries "frame".
  static constexpr size_t kMaxKeptEvents = 4096;
  static constexpr uintmax_t kMaxLogBytes = uintmax_t{4} << 20;

  void Initialize() override;
  void DesignEvent(std::string_view name, std::optional<float> value = std::nullopt) override;
  void ProgressionEvent(ProgressionStatus status, std::string_view progression,
                        std::optional<int> score = std::nullopt) override;
  void ResourceEvent(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                     std::string_view itemId) override;
  void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) override;
  void NavigationClick(std::string_view target) override;

  bool RemoteValuesReady() const override { return initialized_; }
  std::string RemoteValue(std::string_view key, std::string_view fallback) const override;
  void SetRemoteValue(std::string key, std::string value) {
    remoteValues_[std::move(key)] = std::move(value);
  }

  // Empty: the data folder's analytics.jsonl, found at the first write.
  void SetLogPath(std::filesystem::path path) {
    logPath_ = std::move(path);
    logBytes_.reset();
  }
  std::filesystem::path LogPath() const;
  const std::vector<nlohmann::json>& Events() const { return events_; }

 private:
  void Record(nlohmann::json event);
  void Write(const std::string& line);
  void ReportLogFailure(const std::string& message);

  bool initialized_ = false;
  std::filesystem::path logPath_;
  std::optional<uintmax_t> logBytes_;  // the log's size, read at its first write
  bool logFailureReported_ = false;
  std::vector<nlohmann::json> events_;
  std::map<std::string, std::string, std::less<>> remoteValues_;
};

}  // namespace engine
