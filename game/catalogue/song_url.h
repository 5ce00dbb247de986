#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value_type.h"
#include "game/core/difficult_mode.h"

namespace tapline {

// The primary and backup address of one difficulty's stage bundle.
struct SongUrl {
  DifficultMode difficultMode = DifficultMode::easy;
  std::string assetUrl;
  std::string backupAssetUrl;

  static void Describe(engine::RecordBuilder<SongUrl>& r);

  bool IsValid() const { return !assetUrl.empty() || !backupAssetUrl.empty(); }
  bool HasBackupUrl() const { return !backupAssetUrl.empty(); }
  // Whether outside text (a song id from a download) may name one file: not empty, no separator, and no
  // "." or ".." name, NUL or backslash (the text alone; paths made from it are resolved where they are made).
  static bool IsSafeFileName(std::string_view name);
  // The song id followed by the difficulty's bundle suffix ("-easy", "", "-hard", "-hell").
  static std::string GetAssetName(std::string_view songId, DifficultMode difficulty);
  // The data folder, "/bundles/", then GetAssetName. Empty when the song id is not a safe file name, so
  // an id from a download never reaches outside the bundle folder.
  static std::string GetCachedAssetPath(std::string_view songId, DifficultMode difficulty);
  // Deletes the cached bundle of this entry's own difficulty when it exists.
  void DeleteCachedAsset(std::string_view songId) const;
};

// The bundle addresses of one song, one entry per difficulty. A difficulty without a valid entry of its
// own is answered by the first `normal` entry.
class SongUrlCollection {
 public:
  // Four empty entries: easy, normal, hard, hell.
  SongUrlCollection();

  static void Describe(engine::RecordBuilder<SongUrlCollection>& r);

  std::vector<SongUrl>& SongUrls() { return songUrls_; }
  const std::vector<SongUrl>& SongUrls() const { return songUrls_; }
  // The address of the difficulty's first entry; nothing when there is none.
  void SetAssetUrl(DifficultMode difficulty, std::string_view url);
  void SetBackupAssetUrl(DifficultMode difficulty, std::string_view url);

  // Empty when neither the difficulty's entry nor a `normal` entry holds one.
  std::string GetAssetUrl(DifficultMode difficulty) const;
  std::string GetBackupAssetUrl(DifficultMode difficulty) const;
  std::string GetBundleFileName(std::string_view songId, DifficultMode difficulty) const;
  std::string GetCachedBundlePath(std::string_view songId, DifficultMode difficulty) const;
  void DeleteCachedBundles(std::string_view songId) const;
  std::vector<std::string> AssetUrls() const;
  std::vector<std::string> BackupAssetUrls() const;
  // AssetUrls then BackupAssetUrls, each address once at its first place.
  std::vector<std::string> AllUrls() const;

 private:
  // The entry that answers for a difficulty; null when it would be the `normal` entry and there is none.
  const SongUrl* Choose(DifficultMode difficulty) const;
  // The first entry of the difficulty; null when there is none.
  const SongUrl* EntryOf(DifficultMode difficulty) const;

  std::vector<SongUrl> songUrls_;
};

}  // namespace tapline
