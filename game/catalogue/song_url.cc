/*
 * Picks the address and the cache file of a song's stage bundle for a difficulty. Both take the
 * same choice: the difficulty's own entry when it holds an address, else the first normal entry,
 * so an address that falls back comes with the normal entry's file name. Cache paths are built
 * from the song id, which is tested as text and then resolved under the data folder. An empty path
 * means the id or the path was refused, and it must be tested for before a file is touched.
 */
#include "game/catalogue/song_url.h"

#include <algorithm>

#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "game/core/common_util.h"
#include "game/core/path_guard.h"
#include "game/storage/storage_registry.h"

namespace tapline {

void SongUrl::Describe(engine::RecordBuilder<SongUrl>& r) {
  r.Field("difficultMode", &SongUrl::difficultMode)
      .Field("assetUrl", &SongUrl::assetUrl)
      .Field("backupAssetUrl", &SongUrl::backupAssetUrl);
}

std::string SongUrl::GetAssetName(std::string_view songId, DifficultMode difficulty) {
  return std::string(songId) + CommonUtil::GetDifficultyLabel(difficulty);
}

// A check of the text alone, asked for every song of a catalogue: the paths made from a name are
// resolved, links and all, where they are made (GetCachedAssetPath).
bool SongUrl::IsSafeFileName(std::string_view name) {
  return name.find('/') == std::string_view::npos && static_cast<bool>(engine::Files::ResolveUnder({}, name));
}

std::string SongUrl::GetCachedAssetPath(std::string_view songId, DifficultMode difficulty) {
  // Tested before the id is joined to the folder name: a slash in it, as in "a/b", would add a
  // folder level below "bundles".
  if (!IsSafeFileName(songId)) return {};
  // Guarded from the data folder itself, so a "bundles" folder that is a link to elsewhere is refused.
  engine::Result<std::filesystem::path> path =
      PathGuard::Resolve(engine::DataFolder::Path(), "bundles/" + std::string(songId),
                         CommonUtil::GetDifficultyLabel(difficulty));
  return path ? path.Value().string() : std::string();
}

void SongUrl::DeleteCachedAsset(std::string_view songId) const {
  const std::string path = GetCachedAssetPath(songId, difficultMode);
  // The result is dropped, so the caller does not learn whether a file was removed.
  if (!path.empty()) (void)StorageRegistry::Instance().Files().DeleteFile(path);
}

// The setters change entries but never add one, so an address can be stored only for a difficulty
// that has its entry already.
SongUrlCollection::SongUrlCollection() {
  for (DifficultMode mode :
       {DifficultMode::easy, DifficultMode::normal, DifficultMode::hard, DifficultMode::hell})
    songUrls_.push_back(SongUrl{mode, {}, {}});
}

void SongUrlCollection::Describe(engine::RecordBuilder<SongUrlCollection>& r) {
  r.Field("songUrls", &SongUrlCollection::songUrls_);
}

// The pointer leads into songUrls_, so it must not be kept across a change to the list.
const SongUrl* SongUrlCollection::EntryOf(DifficultMode difficulty) const {
  auto own = std::find_if(songUrls_.begin(), songUrls_.end(),
                          [&](const SongUrl& url) { return url.difficultMode == difficulty; });
  return own != songUrls_.end() ? &*own : nullptr;
}

const SongUrl* SongUrlCollection::Choose(DifficultMode difficulty) const {
  const SongUrl* own = EntryOf(difficulty);
  // One address of either kind keeps the own entry. The normal entry is returned even when it is
  // empty, so callers test for null and may still read an empty address.
  return own && own->IsValid() ? own : EntryOf(DifficultMode::normal);
}

void SongUrlCollection::SetAssetUrl(DifficultMode difficulty, std::string_view url) {
  // The const_cast lifts only the const that EntryOf adds; this method is not const, so the entry
  // may be changed.
  if (auto* entry = const_cast<SongUrl*>(EntryOf(difficulty))) entry->assetUrl = url;
}

void SongUrlCollection::SetBackupAssetUrl(DifficultMode difficulty, std::string_view url) {
  if (auto* entry = const_cast<SongUrl*>(EntryOf(difficulty))) entry->backupAssetUrl = url;
}

std::string SongUrlCollection::GetAssetUrl(DifficultMode difficulty) const {
  const SongUrl* url = Choose(difficulty);
  return url ? url->assetUrl : std::string();
}

std::string SongUrlCollection::GetBackupAssetUrl(DifficultMode difficulty) const {
  const SongUrl* url = Choose(difficulty);
  return url ? url->backupAssetUrl : std::string();
}

// Without a normal entry the names are built as the normal entry's would be: without a suffix.
std::string SongUrlCollection::GetBundleFileName(std::string_view songId, DifficultMode difficulty) const {
  const SongUrl* url = Choose(difficulty);
  // Uses the chosen entry's difficulty, not the one asked for: with hell empty, "week1_dawn" gives
  // "week1_dawn", not "week1_dawn-hell".
  return SongUrl::GetAssetName(songId, url ? url->difficultMode : DifficultMode::normal);
}

std::string SongUrlCollection::GetCachedBundlePath(std::string_view songId, DifficultMode difficulty) const {
  const SongUrl* url = Choose(difficulty);
  return SongUrl::GetCachedAssetPath(songId, url ? url->difficultMode : DifficultMode::normal);
}

void SongUrlCollection::DeleteCachedBundles(std::string_view songId) const {
  for (const SongUrl& url : songUrls_)
    if (url.IsValid()) url.DeleteCachedAsset(songId);
}

std::vector<std::string> SongUrlCollection::AssetUrls() const {
  std::vector<std::string> urls;
  for (const SongUrl& url : songUrls_)
    if (!url.assetUrl.empty()) urls.push_back(url.assetUrl);
  return urls;
}

std::vector<std::string> SongUrlCollection::BackupAssetUrls() const {
  std::vector<std::string> urls;
  for (const SongUrl& url : songUrls_)
    if (!url.backupAssetUrl.empty()) urls.push_back(url.backupAssetUrl);
  return urls;
}

std::vector<std::string> SongUrlCollection::AllUrls() const {
  std::vector<std::string> all;
  // Each part is a copy, so its strings can be moved out. Primaries a, b and backups b, c give a,
  // b, c.
  for (std::vector<std::string> part : {AssetUrls(), BackupAssetUrls()})
    for (std::string& url : part)
      if (std::find(all.begin(), all.end(), url) == all.end()) all.push_back(std::move(url));
  return all;
}

}  // namespace tapline
