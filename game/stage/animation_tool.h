#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "game/chart/note_mapping_data.h"

namespace tapline {

// The stage scripting tool: a component on a stage's objects whose operations the stage's animation
// events and event lists call to change the running game. Nothing in the game logic calls it.
class AnimationTool : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AnimationTool>& type);

  // Puts the asset's rules in force on the running stage, replacing those they match, and prepares the
  // running chart again. Nothing happens without a running game, on a stage other than the song's own,
  // or when either asset is missing.
  void MappingNote(NoteMappingData* asset);
};

}  // namespace tapline
