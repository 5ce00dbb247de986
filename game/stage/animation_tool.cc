/*
 * Lets a stage's events change the note mapping during a song, through an operation registered
 * under the name "MappingNote".
 */
#include "game/stage/animation_tool.h"

#include "game/chart/level_data.h"
#include "game/core/game_static.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/map_data.h"

namespace tapline {

void AnimationTool::Describe(engine::TypeBuilder<AnimationTool>& type) {
  type.Operation<NoteMappingData*>("MappingNote", &AnimationTool::MappingNote);
}

void AnimationTool::MappingNote(NoteMappingData* asset) {
  GameController* game = GameStatic::RunningController();
  if (!game || game->isUseCustomMap) return;
  MapData* stage = game->mapData.Get();
  NoteMappingData* target = stage ? stage->noteMappingData.Get() : nullptr;
  if (!asset || !target) return;
  target->AddRuntimeRules(*asset);
  MusicController* music = game->musicController.Get();
  // The chart is processed after the rules are added, so that it is prepared with them; without a
  // music controller or chart the rules still stay in the stage's asset.
  if (LevelData* chart = music ? music->levelData.Get() : nullptr) chart->ProcessData();
}

}  // namespace tapline
