#pragma once

#include "game/storage/prefs_storage.h"

namespace tapline {

// The preference storage of the house banners. It gives the backup no entry.
class IAdsBannerStorage : public virtual IApplicationStorage {};

class AdsBannerStorage final : public PrefsStorage, public IAdsBannerStorage {};

}  // namespace tapline
