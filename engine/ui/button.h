#pragma once

#include "engine/core/event_list.h"
#include "engine/ui/selectable.h"

namespace engine {

// Runs onClick when clicked (pressed and released over it without a drag) while it is interactable.
// Invoking onClick from code runs the listeners whatever the interactable state.
class Button : public Selectable, public IPointerClickHandler {
 public:
  EventList<> onClick;

  void OnPointerClick(PointerEventData& data) override;

  static void Describe(TypeBuilder<Button>& type);
};

}  // namespace engine
