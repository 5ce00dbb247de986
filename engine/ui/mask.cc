/*
 * Works out afresh on each call whether the mask applies, so switching a neighbouring graphic on
 * or off counts at once.
 */
#include "engine/ui/mask.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

void Mask::Describe(TypeBuilder<Mask>& type) {
  type.Field("showMaskGraphic", &Mask::showMaskGraphic_);
}

bool Mask::MaskEnabled() const {
  if (!Enabled()) return false;
  for (const Graphic* g : GetGameObject()->GetComponents<Graphic>())
    if (g->Enabled()) return true;
  return false;
}

}  // namespace engine
