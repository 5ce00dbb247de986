#pragma once

#include <string>
#include <string_view>

#include "engine/text/date_time.h"
#include "game/storage/prefs_storage.h"

namespace tapline {

// When each downloaded address's local copy was last written, kept in the preferences under
// "CachedAssetDataKey/" + the address reduced to [A-Za-z0-9_.], as UTC "MM/dd/yyyy HH:mm". The one source of
// freshness for the downloaders that keep local copies. The backup gets no entry: stamps stay on the device.
class IDownloadTimeStore : public virtual IApplicationStorage {
 public:
  // True when the copy of `url` must not be used: no stamp, an unreadable one, or one strictly more than
  // `hours` old (an age of exactly `hours` is still fresh).
  virtual bool IsExpired(std::string_view url, int hours) const = 0;
  // Callers pass the current UTC time, right after the copy was written whole.
  virtual void SetDownloadTime(engine::DateTime time, std::string_view url) = 0;
};

class DownloadTimeStore final : public PrefsStorage, public IDownloadTimeStore {
 public:
  bool IsExpired(std::string_view url, int hours) const override;
  void SetDownloadTime(engine::DateTime time, std::string_view url) override;

  static std::string GetStampKey(std::string_view url);
};

}  // namespace tapline
