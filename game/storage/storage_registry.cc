/*
 * Hands out the game's storages from one shared registry, building each in its own slot when it is
 * first asked for. The full walk goes through the same accessors, so it yields the very objects
 * that direct callers get.
 */
#include "game/storage/storage_registry.h"

namespace tapline {
namespace {

template <class T>
T& Lazily(std::unique_ptr<T>& slot) {
  // A filled slot is not replaced here, so references given out earlier stay good.
  if (!slot) slot = std::make_unique<T>();
  return *slot;
}

}  // namespace

StorageRegistry& StorageRegistry::Instance() {
  static StorageRegistry registry;
  return registry;
}

// The registry keeps ownership of what the pointers lead to; callers must not delete them.
LazySequence<IApplicationStorage*> StorageRegistry::GetAllStorages() {
  co_yield &Challenges();
  co_yield &Achievements();
  co_yield &AdsBanners();
  co_yield &PlayerSelections();
  co_yield &DownloadTimes();
  co_yield &GameIntros();
  co_yield &HardModeUnlocks();
}

IChallengeStorage& StorageRegistry::Challenges() {
  return Lazily(challenges_);
}
IAchievementStorage& StorageRegistry::Achievements() {
  return Lazily(achievements_);
}
IAdsBannerStorage& StorageRegistry::AdsBanners() {
  return Lazily(adsBanners_);
}
IPlayerSelectionStorage& StorageRegistry::PlayerSelections() {
  return Lazily(playerSelections_);
}
IDownloadTimeStore& StorageRegistry::DownloadTimes() {
  return Lazily(downloadTimes_);
}
IFileStorage& StorageRegistry::Files() {
  return Lazily(files_);
}
GameIntroStorage& StorageRegistry::GameIntros() {
  return Lazily(gameIntros_);
}
HardModeUnlockStorage& StorageRegistry::HardModeUnlocks() {
  return Lazily(hardModeUnlocks_);
}

}  // namespace tapline
