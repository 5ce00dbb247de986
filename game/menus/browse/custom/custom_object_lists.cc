/*
 * Hands the health bar list the collection its service holds and accepts only health bar cells as
 * its template, while the plain base list logs an error and returns null.
 */
#include "game/menus/browse/custom/custom_object_lists.h"

#include "engine/core/log.h"

namespace tapline {

CustomObjectCollection* CustomObjectListController::GetItemCollection() {
  engine::Log::Error("Skin list " + selectId + ": a plain custom object list has no collection");
  return nullptr;
}

CustomObjectCollection* HealthBarListController::GetItemCollection() {
  return SelectedHealthBarResource::Instance()->Collection();
}

bool HealthBarListController::AcceptsCell(const CharacterSelectCell& cell) const {
  return dynamic_cast<const HealthBarSelectCell*>(&cell) != nullptr;
}

}  // namespace tapline
