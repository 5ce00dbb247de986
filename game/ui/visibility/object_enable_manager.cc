/*
 * Evaluates a list of conditions and switches a list of objects on or off to match, at once or
 * after a delay. Enabling the component and the UpdateObjectEnable operation share this path, and
 * the delayed branch reads the conditions when its wait ends, so changes made during the wait
 * count.
 */
#include "game/ui/visibility/object_enable_manager.h"

#include "engine/core/log.h"
#include "engine/core/wait.h"

namespace tapline {

void ObjectEnableManager::OnEnable() {
  if (listObject.empty()) listObject.emplace_back(GetGameObject());
  UpdateObjectEnable();
}

void ObjectEnableManager::UpdateObjectEnable() {
  if (delay > 0) {
    StartCoroutine(DelayedApplyObjectEnable());
  } else {
    ApplyObjectEnable();
  }
}

bool ObjectEnableManager::CheckEnable() const {
  for (const auto& condition : objectEnables) {
    BaseObjectEnableCondition* c = condition.Get();
    if (!c) {
      // A lost condition cannot vouch for anything: the objects stay hidden.
      engine::Log::Warning("ObjectEnableManager '" + GetGameObject()->Name() + "': a condition is not set");
      return false;
    }
    if (!c->IsEnabled()) return false;
  }
  return true;
}

void ObjectEnableManager::ApplyObjectEnable() {
  // Loops over a copy because SetActive can lead to OnEnable code, which may append to listObject
  // and invalidate the iterators of a loop over it.
  const std::vector<engine::Ref<engine::GameObject>> objects = listObject;
  for (const auto& object : objects)
    if (engine::GameObject* go = object.Get()) go->SetActive(CheckEnable());
}

engine::Routine ObjectEnableManager::DelayedApplyObjectEnable() {
  co_yield engine::Wait::Seconds(delay);
  ApplyObjectEnable();
}

void ObjectEnableManager::Describe(engine::TypeBuilder<ObjectEnableManager>& type) {
  type.Field("objectEnables", &ObjectEnableManager::objectEnables)
      .Field("listObject", &ObjectEnableManager::listObject)
      .Field("delay", &ObjectEnableManager::delay)
      .Operation("UpdateObjectEnable", &ObjectEnableManager::UpdateObjectEnable);
}

}  // namespace tapline
