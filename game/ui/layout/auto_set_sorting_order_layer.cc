/*
 * Hands the serialized order to the drawable found on the same object when the component starts;
 * if there is none, it logs a warning with the object's name and changes nothing.
 */
#include "game/ui/layout/auto_set_sorting_order_layer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/drawable.h"

namespace tapline {

void AutoSetSortingOrderLayer::Start() {
  auto* renderer = GetGameObject()->GetComponent<engine::Drawable>();
  if (!renderer) {
    engine::Log::Warning("AutoSetSortingOrderLayer on " + ObjectName() + " has no renderer to order");
    return;
  }
  renderer->SetSortingOrder(sortingOrder);
}

void AutoSetSortingOrderLayer::Describe(engine::TypeBuilder<AutoSetSortingOrderLayer>& type) {
  type.Field("sortingOrder", &AutoSetSortingOrderLayer::sortingOrder);
}

}  // namespace tapline
