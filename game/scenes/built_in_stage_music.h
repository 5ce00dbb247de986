#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

class MapData;
struct Song;

// The music of a song's built-in stage: the song's tracks among the built-in assets ("MusicData/<file
// id>_Inst" and, for a song with vocals, "_Voices"), decoded when the stage is placed and given to the
// stage's clips, which the song clock reads and which decide whether the vocal track plays. The clips
// live as long as the stage.
class BuiltInStageMusic : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BuiltInStageMusic>&) {}

  // A track that cannot be had is logged and left out: without an instrumental clip the song player looks
  // for the song's files itself and reports the failure.
  void Load(const Song& song, MapData& map);

 private:
  // Shared by copies of the stage.
  std::shared_ptr<engine::AudioClip> instrumental_;
  std::shared_ptr<engine::AudioClip> vocal_;
};

}  // namespace tapline
