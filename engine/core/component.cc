/*
 * Links a component to its object and to the current World. Activity and naming are read from the
 * object, enable switches are passed to the World, and routines go to the World's scheduler.
 * Routines are filed under the pair of object key and component key, so starting and stopping them
 * must build the same pair.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/world.h"

namespace engine {

Transform* Component::GetTransform() const {
  return gameObject_ ? gameObject_->GetTransform() : nullptr;
}

// The component must be attached, since a reference has no null form; CompareTag answers false for
// a detached one.
const std::string& Component::Tag() const {
  return gameObject_->Tag();
}
bool Component::CompareTag(std::string_view tag) const {
  return gameObject_ && gameObject_->CompareTag(tag);
}
const std::string& Component::ObjectName() const {
  return gameObject_->Name();
}

std::string Component::ToString() const {
  return (gameObject_ ? gameObject_->Name() : Name()) + " (" + ShortTypeName(typeid(*this)) + ")";
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy() && !gameObject_->IsTemplate();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the World is told, so code reached from that call already reads the new value. A
  // detached component just keeps the flag.
  enabled_ = enabled;
  if (!gameObject_ || !World::HasCurrent()) return;
  World& world = World::Current();
  if (enabled)
    world.CallEnable(*this);
  else
    world.CallDisable(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!gameObject_ || !gameObject_->ActiveInHierarchy() || gameObject_->IsTemplate() || destroying_) {
    Log::Warning("Routine not started: object '" + (gameObject_ ? gameObject_->Name() : std::string()) +
                 "' is inactive");
    return {};
  }
  return World::Current().Routines().Start({gameObject_->Key().Packed(), Key().Packed()}, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
  World::Current().Routines().Stop(handle);
}

void Component::StopAllCoroutines() {
  if (gameObject_) World::Current().Routines().StopAll({gameObject_->Key().Packed(), Key().Packed()});
}

}  // namespace engine
