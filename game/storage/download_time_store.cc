/*
 * Judges a downloaded copy's age from a text stamp saved under a key made from its address.
 * SetDownloadTime writes the stamp and IsExpired parses it with the same pattern, so the two must
 * change together.
 */
#include "game/storage/download_time_store.h"

#include "engine/core/log.h"
#include "game/core/common_util.h"

namespace tapline {

std::string DownloadTimeStore::GetStampKey(std::string_view url) {
  return "CachedAssetDataKey/" + CommonUtil::StripInvalidChars(url);
}

bool DownloadTimeStore::IsExpired(std::string_view url, int hours) const {
  const std::string stamp = GetValue(GetStampKey(url), std::string_view());
  if (stamp.empty()) return true;
  engine::Result<engine::DateTime> written =
      engine::DateTime::ParseExact(stamp, engine::DateTime::kGameTimePattern);
  if (!written) {
    engine::Log::Warning("Download stamp of " + GetStampKey(url) + " is unreadable (" +
                         written.ErrorMessage() + "): the copy counts as expired");
    return true;
  }
  // The stamp carries no zone; both sides are read as plain UTC date-times.
  const engine::DateTime now(engine::DateTime::UtcNow().Ticks());
  // The stamp drops seconds but the current time keeps them: a copy stamped at 10:00:50 counts
  // from 10:00:00, so with `hours` 24 it expires just after 10:00:00 the next day.
  return (now - written.Value()).TotalHours() > hours;
}

void DownloadTimeStore::SetDownloadTime(engine::DateTime time, std::string_view url) {
  const std::string key = GetStampKey(url);
  // The method returns nothing, so a failed save shows only in the log.
  if (engine::Status stored = SetValue(key, time.ToString(engine::DateTime::kGameTimePattern)); !stored)
    engine::Log::Error("Cannot stamp " + key + ": " + stored.ErrorMessage());
}

}  // namespace tapline
