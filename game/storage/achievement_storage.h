#pragma once

#include "game/storage/prefs_storage.h"

namespace tapline {

// The preference storage of the achievements. It gives the backup no entry.
class IAchievementStorage : public virtual IApplicationStorage {};

class AchievementStorage final : public PrefsStorage, public IAchievementStorage {};

}  // namespace tapline
