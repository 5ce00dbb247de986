#pragma once

#include <memory>

#include "game/storage/achievement_storage.h"
#include "game/storage/ads_banner_storage.h"
#include "game/storage/challenge_storage.h"
#include "game/storage/download_time_store.h"
#include "game/storage/file_storage.h"
#include "game/storage/game_intro_storage.h"
#include "game/storage/hard_mode_unlock_storage.h"
#include "game/storage/lazy_sequence.h"
#include "game/storage/player_selection_storage.h"

namespace tapline {

// The one way to the game's storages: each is created on first use and kept for the rest of the run.
// Main thread only.
class StorageRegistry {
 public:
  static StorageRegistry& Instance();

  // Every preference storage, in this order: challenges, achievements, house banners, player selections,
  // download times, game intros, hard-mode unlocks. Walking it creates those not made yet; the file
  // storage takes no part.
  LazySequence<IApplicationStorage*> GetAllStorages();

  IChallengeStorage& Challenges();
  IAchievementStorage& Achievements();
  IAdsBannerStorage& AdsBanners();
  IPlayerSelectionStorage& PlayerSelections();
  IDownloadTimeStore& DownloadTimes();
  IFileStorage& Files();
  GameIntroStorage& GameIntros();
  HardModeUnlockStorage& HardModeUnlocks();

 private:
  std::unique_ptr<ChallengeStorage> challenges_;
  std::unique_ptr<AchievementStorage> achievements_;
  std::unique_ptr<AdsBannerStorage> adsBanners_;
  std::unique_ptr<PlayerSelectionStorage> playerSelections_;
  std::unique_ptr<DownloadTimeStore> downloadTimes_;
  std::unique_ptr<FileStorage> files_;
  std::unique_ptr<GameIntroStorage> gameIntros_;
  std::unique_ptr<HardModeUnlockStorage> hardModeUnlocks_;
};

}  // namespace tapline
