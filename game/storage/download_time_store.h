#pragma once

#include "game/storage/prefs_storage.h"

namespace tapline {

// The preference storage of download times. It gives the backup no entry.
class IDownloadTimeStore : public virtual IApplicationStorage {};

class DownloadTimeStore final : public PrefsStorage, public IDownloadTimeStore {};

}  // namespace tapline
