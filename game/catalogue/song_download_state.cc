/*
 * Answers whether a song's stage is on the device, choosing the test by the kind of song. Ordinary
 * stages go through CachedBundleOpens, which checks a bundle file and remembers the ones that
 * opened, so asking about a whole list again costs little more than reading file attributes.
 */
#include "game/catalogue/song_download_state.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "engine/bundle/asset_bundle.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/song.h"
#include "game/net/file_downloader_client.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"

namespace tapline {

// Each version of a file (its size and time) is read once per run: the song lists ask for every song.
bool SongDownloadState::CachedBundleOpens(const std::string& path) {
  IFileStorage& files = StorageRegistry::Instance().Files();
  if (path.empty() || !files.Exists(path)) return false;
  using Version = std::pair<uintmax_t, std::filesystem::file_time_type>;
  static std::map<std::string, Version> opened;
  std::error_code error;
  const Version version{std::filesystem::file_size(path, error),
                        std::filesystem::last_write_time(path, error)};
  // An unchanged size and time skips the check. A bundle written again under the same path with a
  // new time misses here and is checked afresh.
  if (const auto known = opened.find(path); !error && known != opened.end() && known->second == version)
    return true;
  if (engine::Status checked = engine::AssetBundle::Check(std::filesystem::path(path)); !checked) {
    opened.erase(path);
    engine::Log::Error("Cached stage bundle " + path +
                       " does not open and is deleted: " + checked.ErrorMessage());
    (void)engine::Files::Delete(path, engine::DataFolder::Path());
    return false;
  }
  if (!error) opened[path] = version;
  return true;
}

bool SongDownloadState::IsDownloaded(const Song& song) {
  // A stage of the build is always at hand: there is nothing to download.
  if (song.isIncludeInBuild) return true;
  IFileStorage& files = StorageRegistry::Instance().Files();
  // Both addresses must be empty: a song with only a backup address goes on to the tests below.
  if (song.AssetUrl().empty() && song.BackupAssetUrl().empty())
    return PlayerDataStore::IsDebugMode && engine::PlayerPrefs::GetInt("IsDownloaded" + song.weekId, 0) >= 1;
  if (song.gameType == SongGameType::WUMBIX_HTML) {
    const std::string local = FileDownloaderClient().GetLocalPath(song.AssetUrl());
    return !local.empty() && files.Exists(local);
  }
  // The path depends on the current difficulty, so the answer can change with that setting.
  return CachedBundleOpens(song.GetCachedAssetPath(Song::gameDifficultMode()));
}

}  // namespace tapline
