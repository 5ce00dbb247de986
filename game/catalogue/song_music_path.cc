/*
 * Names the fields of a song's music paths for the engine's record builder; the collection
 * describes its whole list as one field, in the order it is held.
 */
#include "game/catalogue/song_music_path.h"

namespace tapline {

void SongMusicPath::Describe(engine::RecordBuilder<SongMusicPath>& r) {
  r.Field("musicPreviewPath", &SongMusicPath::musicPreviewPath)
      .Field("musicInstPath", &SongMusicPath::musicInstPath)
      .Field("musicVoicesPath", &SongMusicPath::musicVoicesPath)
      .Field("extension", &SongMusicPath::extension);
}

void SongMusicPathCollection::Describe(engine::RecordBuilder<SongMusicPathCollection>& r) {
  r.Field("songMusicPaths", &SongMusicPathCollection::songMusicPaths_);
}

}  // namespace tapline
