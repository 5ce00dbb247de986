/*
 * Each frame picks one of four pictures from two flags: the loop controller's isHorror and the
 * level controller's PC mode. The four conditions exclude one another, so at most one picture is
 * shown.
 */
#include "game/modes/loop/loop_stage_backdrop.h"

#include "game/catalogue/level_controller.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/music_loop_game_controller.h"

namespace tapline {

void LoopStageBackdrop::Describe(engine::TypeBuilder<LoopStageBackdrop>& type) {
  type.Field("normalTall", &LoopStageBackdrop::normalTall)
      .Field("horrorTall", &LoopStageBackdrop::horrorTall)
      .Field("normalWide", &LoopStageBackdrop::normalWide)
      .Field("horrorWide", &LoopStageBackdrop::horrorWide);
}

void LoopStageBackdrop::Update() {
  const MusicLoopGameController* scene = MusicLoopGameController::instance.Get();
  const LevelController* level = LevelController::ins.Get();
  // A missing controller counts as normal and a missing level as tall.
  const bool horror = scene && scene->isHorror;
  const bool wide = level && level->IsPCMode();
  const auto show = [](const engine::Ref<engine::GameObject>& picture, bool shown) {
    // Update runs every frame, so SetActive is called only on a change.
    if (engine::GameObject* object = picture.Get(); object && object->ActiveSelf() != shown)
      object->SetActive(shown);
  };
  show(normalTall, !horror && !wide);
  show(horrorTall, horror && !wide);
  show(normalWide, !horror && wide);
  show(horrorWide, horror && wide);
}

}  // namespace tapline
