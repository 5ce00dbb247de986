#pragma once

namespace tapline {

class MapData;
struct Song;

// The music of a song of the build: its tracks among the built-in assets ("MusicData/<file id>_Inst" and,
// for a song with vocals, "_Voices"), decoded into a stage when the song's stage is placed. The song clock
// reads them from the stage's clips and decides from them whether the vocal track plays. A voiced song's
// voice chart ("Level/<file id>-voice"), which sound-font voices sing, comes with them. An imported song's
// tracks are its folder's "Inst.ogg" and "Voices.ogg" in the data folder; it has no voice chart.
class BuiltInStageMusic {
 public:
  // Replaces what `map` played and its voice chart (none for a song without one); the stage keeps the
  // clips (MapData::ownedClips). A track that cannot be had is logged and left out: without an
  // instrumental clip the song player looks for the song's files itself and reports the failure.
  static void Load(const Song& song, MapData& map);
};

}  // namespace tapline
