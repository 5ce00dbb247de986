/*
 * Turns each analytics call into a JSON object and passes it to Record, which adds the frame
 * number, has Write append it to the log, and then keeps it in memory. Write tracks the log's size
 * itself and moves a full log aside before appending. A failure there ends only the file part, so
 * the event still reaches memory. Remote values are separate from this path and share only the
 * initialized flag with it.
 */
#include "engine/services/analytics.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"

namespace engine {
namespace {

const char* StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  return "unknown";
}

const char* ActionName(AdAction action) {
  switch (action) {
    case AdAction::Request:
      return "request";
    case AdAction::Loaded:
      return "loaded";
    case AdAction::Show:
      return "show";
    case AdAction::FailedShow:
      return "failedShow";
    case AdAction::Clicked:
      return "clicked";
    case AdAction::RewardReceived:
      return "rewardReceived";
  }
  return "unknown";
}

const char* AdTypeName(AdType type) {
  switch (type) {
    case AdType::Interstitial:
      return "interstitial";
    case AdType::RewardedVideo:
      return "rewardedVideo";
    case AdType::Banner:
      return "banner";
    case AdType::AppOpen:
      return "appOpen";
  }
  return "unknown";
}

}  // namespace

void LocalAnalytics::Initialize() {
  // From here on RemoteValue serves the stored values. A repeated call changes nothing but records
  // another init event.
  initialized_ = true;
  Record({{"type", "init"}});
}

void LocalAnalytics::DesignEvent(std::string_view name, std::optional<float> value) {
  nlohmann::json event{{"type", "design"}, {"name", std::string(name)}};
  // This tests whether a value was given, not the number: a value of 0 is recorded, and without
  // one the key is left out.
  if (value) event["value"] = *value;
  Record(std::move(event));
}

void LocalAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view progression,
                                      std::optional<int> score) {
  nlohmann::json event{
      {"type", "progression"}, {"status", StatusName(status)}, {"progression", std::string(progression)}};
  if (score) event["score"] = *score;
  Record(std::move(event));
}

void LocalAnalytics::ResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                                   std::string_view itemType, std::string_view itemId) {
  Record({{"type", "resource"},
          {"flow", flow == ResourceFlow::Source ? "source" : "sink"},
          {"currency", std::string(currency)},
          {"amount", amount},
          {"itemType", std::string(itemType)},
          {"itemId", std::string(itemId)}});
}

void LocalAnalytics::AdEvent(AdAction action, AdType type, std::string_view network,
                             std::string_view placement) {
  Record({{"type", "ad"},
          {"action", ActionName(action)},
          {"adType", AdTypeName(type)},
          {"network", std::string(network)},
          {"placement", std::string(placement)}});
}

void LocalAnalytics::NavigationClick(std::string_view target) {
  Record({{"type", "navigation"}, {"target", std::string(target)}});
}

std::string LocalAnalytics::RemoteValue(std::string_view key, std::string_view fallback) const {
  auto it = remoteValues_.find(key);
  // A value set before Initialize is kept, but callers get the fallback until the flag is set.
  return it != remoteValues_.end() && initialized_ ? it->second : std::string(fallback);
}

std::filesystem::path LocalAnalytics::LogPath() const {
  return logPath_.empty() ? DataFolder::Path() / "analytics.jsonl" : logPath_;
}

void LocalAnalytics::Record(nlohmann::json event) {
  event["frame"] = Time::FrameCount();
  // Names come from game code and may carry any bytes: invalid UTF-8 is replaced so the line stays JSON.
  Write(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  // Dropping the older half at once keeps the cost of a drop small per event.
  if (events_.size() == kMaxKeptEvents)
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(kMaxKeptEvents / 2));
  // The move must come after the dump above, which still reads the event. With 4096 events held,
  // the oldest 2048 have just been erased, so this one makes 2049; references into Events() do not
  // survive that.
  events_.push_back(std::move(event));
}

void LocalAnalytics::Write(const std::string& line) {
  const std::filesystem::path path = LogPath();
  // The size is read from disk once and then counted in memory; SetLogPath clears it so that a new
  // path is measured afresh. A size that cannot be read, as for a file that does not exist yet,
  // counts as 0.
  if (!logBytes_) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    logBytes_ = error ? 0 : size;
  }
  // The extra 1 counts the line end. With 4194200 bytes in the log, a line of 103 just reaches the
  // bound of 4194304 and is appended, while one of 104 moves the log first. An empty log is never
  // moved, so a single line longer than the bound is still written.
  if (*logBytes_ > 0 && *logBytes_ + line.size() + 1 > kMaxLogBytes) {
    std::filesystem::path older = path;
    older += ".1";
    std::error_code error;
    std::filesystem::rename(path, older, error);
    if (error) {
      // A log that cannot move aside is not written past its bound.
      ReportLogFailure("cannot move the full event log aside: " + error.message());
      // The count is left as it was, so the next event that does not fit tries the move again.
      return;
    }
    logBytes_ = 0;
  }
  if (const Status written = Files::AppendLine(path, line, Files::FolderOf(path)); !written) {
    ReportLogFailure("cannot write the event log: " + written.ErrorMessage());
    // Returning here keeps the count to lines that were really appended.
    return;
  }
  *logBytes_ += line.size() + 1;
}

// One flag covers failed moves and failed writes alike, so whichever comes first is the only one
// logged for this object, even after the path changes.
void LocalAnalytics::ReportLogFailure(const std::string& message) {
  if (logFailureReported_) return;
  logFailureReported_ = true;
  Log::Warning("analytics: " + message);
}

}  // namespace engine
