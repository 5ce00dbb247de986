/*
 * Stores the count, then switches the object on; nothing here switches it off.
 */
#include "game/gameplay/hud/combo_text_effect.h"

#include "engine/core/game_object.h"

namespace tapline {

void ComboTextEffect::Describe(engine::TypeBuilder<ComboTextEffect>&) {}

void ComboTextEffect::ShowComboText(int count) {
  shownCount = count;
  GetGameObject()->SetActive(true);
}

}  // namespace tapline
