#pragma once

#include <string>
#include <vector>

#include "engine/core/value_type.h"

namespace tapline {

// Where the music files of a song are found; carried with the catalogue data.
struct SongMusicPath {
  std::string musicPreviewPath;
  std::string musicInstPath;
  std::string musicVoicesPath;
  std::string extension;

  static void Describe(engine::RecordBuilder<SongMusicPath>& r);
};

// The music paths of one song, in list order.
class SongMusicPathCollection {
 public:
  SongMusicPathCollection() = default;
  explicit SongMusicPathCollection(std::vector<SongMusicPath> paths) : songMusicPaths_(std::move(paths)) {}

  static void Describe(engine::RecordBuilder<SongMusicPathCollection>& r);

  const std::vector<SongMusicPath>& SongMusicPaths() const { return songMusicPaths_; }
  void AddSongMusicPath(SongMusicPath path) { songMusicPaths_.push_back(std::move(path)); }

 private:
  std::vector<SongMusicPath> songMusicPaths_;
};

}  // namespace tapline
