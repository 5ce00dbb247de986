#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

class MapData;

// The music of a song's built-in stage: the song's tracks among the built-in assets ("MusicData/" +
// `trackId` + "_Inst" and, with `hasVocal`, "_Voices"). Each placed copy of the stage decodes them when it
// wakes (the template never does, so no song's music stays in memory between plays); the song clock reads
// them from the stage's clips and decides from them whether the vocal track plays.
class BuiltInStageMusic : public engine::Component {
 public:
  std::string trackId;
  bool hasVocal = true;

  static void Describe(engine::TypeBuilder<BuiltInStageMusic>& type);
  void Awake() override;

  // Decodes the tracks into `map`'s clips, replacing what it played. A track that cannot be had is logged
  // and left out: without an instrumental clip the song player looks for the song's files itself and
  // reports the failure.
  void Load(MapData& map) const;
};

}  // namespace tapline
