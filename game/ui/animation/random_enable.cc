/*
 * Picks one object of a list at random and leaves the others inactive. The immediate form switches
 * the pick on in the same pass; the delayed form hands it to a coroutine that activates it after a
 * wait.
 */
#include "game/ui/animation/random_enable.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/wait.h"

namespace tapline {

void RandomEnable::RandomEnableObject() {
  if (objects.empty()) return;
  const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(objects.size())));
  // An empty reference still counts in the draw, so picking one leaves no listed object shown.
  for (size_t i = 0; i < objects.size(); ++i)
    if (engine::GameObject* go = objects[i].Get()) go->SetActive(i == pick);
}

void RandomEnable::RandomEnableObjectDelay() {
  if (objects.empty()) return;
  const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(objects.size())));
  for (size_t i = 0; i < objects.size(); ++i) {
    // The pick is not hidden first: if it was already active, it stays so through the delay.
    if (i != pick) {
      if (engine::GameObject* go = objects[i].Get()) go->SetActive(false);
    } else if (i < timeDelays.size()) {
      StartCoroutine(EnableAfterDelay(objects[i], timeDelays[i]));
    } else {
      // The others are still hidden in this case, but the pick is left as it was.
      engine::Log::Error("RandomEnable on " + ObjectName() + " has no delay for entry " + std::to_string(i));
    }
  }
}

engine::Routine RandomEnable::EnableAfterDelay(engine::Ref<engine::GameObject> target, float delay) {
  co_yield engine::Wait::Seconds(delay);
  // Looked up again after the wait, since the object may have been destroyed meanwhile.
  if (engine::GameObject* go = target.Get()) go->SetActive(true);
}

void RandomEnable::Describe(engine::TypeBuilder<RandomEnable>& type) {
  type.Field("objects", &RandomEnable::objects)
      .Field("timeDelays", &RandomEnable::timeDelays)
      .Operation("RandomEnableObject", &RandomEnable::RandomEnableObject)
      .Operation("RandomEnableObjectDelay", &RandomEnable::RandomEnableObjectDelay);
}

}  // namespace tapline
