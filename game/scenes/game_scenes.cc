#include "game/scenes/game_scenes.h"

#include "engine/core/component_type.h"
#include "engine/core/layers.h"
#include "game/audio/audio_manager2.h"
#include "game/audio/sound_effect_components.h"
#include "game/catalogue/level_controller.h"
#include "game/chart/level_data.h"
#include "game/chart/note_mapping_data.h"
#include "game/stage/map_data.h"

namespace tapline {

void RegisterGameContent() {
  // The game's own layers: the stage, drawn by the stage camera, and the lucky items.
  engine::Layers::Define(8, "Map");
  engine::Layers::Define(9, "DerodEded");

  // Types that templates and bundles name in their data.
  NoteMappingData::RegisterType();
  engine::ComponentType::Of<AudioManager2>();
  engine::ComponentType::Of<PlaySoundOnEnable>();
  engine::ComponentType::Of<PlaySoundOnDisable>();
  engine::ComponentType::Of<ButtonSound>();
  engine::ComponentType::Of<MapData>();
  engine::ComponentType::Of<LevelController>();
  engine::ComponentType::Of<LevelData>();
  // Each screen family adds its scene and templates here as it is built.
}

}  // namespace tapline
