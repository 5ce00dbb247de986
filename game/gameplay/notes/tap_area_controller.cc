#include "game/gameplay/notes/tap_area_controller.h"

namespace tapline {

void TapAreaController::UpdateTransparent(float alpha) {
  for (const auto* group : {&sNotesLayer1, &sNotesLayer2}) {
    for (const engine::Ref<engine::SpriteRenderer>& renderer : *group) {
      engine::SpriteRenderer* live = renderer.Get();
      if (!live) continue;
      engine::Color color = live->GetColor();
      color.a = alpha;
      live->SetColor(color);
    }
  }
}

void TapAreaController::Describe(engine::TypeBuilder<TapAreaController>& type) {
  type.Field("animator", &TapAreaController::animator)
      .Field("sNotesLayer1", &TapAreaController::sNotesLayer1)
      .Field("sNotesLayer2", &TapAreaController::sNotesLayer2)
      .Operation<float>("UpdateTransparent", &TapAreaController::UpdateTransparent);
}

}  // namespace tapline
