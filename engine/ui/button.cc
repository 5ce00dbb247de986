/*
 * Passes pointer clicks to the onClick listeners, dropping those that arrive while it is inactive,
 * disabled or not interactable.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& type) {
  type.Inherit<Selectable>().Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(PointerEventData& /*data*/) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
