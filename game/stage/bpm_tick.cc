/*
 * Turns frame time into beats for the registered listeners. On its own clock, Update refreshes the
 * beat length, adds the frame time, ticks listTick when a boundary has passed, then derives step,
 * beat and section. beatIndex moves on before the listeners run, so one that reads it sees the
 * coming boundary.
 */
#include "game/stage/bpm_tick.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/time.h"
#include "game/ui/animation/i_beat_tick_listener.h"

namespace tapline {

namespace {

IBeatTickListener* ListenerOf(const engine::GameObject* object) {
  return object ? object->GetComponent<IBeatTickListener>() : nullptr;
}

}  // namespace

void BPMTick::Describe(engine::TypeBuilder<BPMTick>& type) {
  type.Field("bpm", &BPMTick::bpm).Field("listTick", &BPMTick::listTick);
}

// A step lasts 15 / bpm seconds: at 120 bpm and 1.3 s, 120 × 1.3 / 15 = 10.4 gives step 10.
int BPMTick::GetStepAtTime(float time) {
  return static_cast<int>(static_cast<float>(bpm) * time / 15.0f);
}

void BPMTick::Start() {
  timePerBeat = 60.0f / static_cast<float>(bpm);
}

void BPMTick::Update() {
  // Recomputed each frame, so a changed bpm counts from the next frame on.
  timePerBeat = 60.0f / static_cast<float>(bpm);
  currentTimePlay += engine::Time::DeltaTime();
  if (currentTimePlay > timePerBeat * static_cast<float>(beatIndex)) {
    // At 120 bpm with beatIndex 3 and time 2.1, int(4.2) + 1 makes it 5, and sinceBeat is 2.1 −
    // 0.5 × 4 = 0.1.
    beatIndex = static_cast<int>(currentTimePlay / timePerBeat) + 1;
    TickListeners(bpm, currentTimePlay - timePerBeat * static_cast<float>(beatIndex - 1));
  }
  UpdateStepAndBeat();
}

float BPMTick::GetCurrentTimePlay() {
  return currentTimePlay;
}

void BPMTick::UpdateStepAndBeat() {
  currentStep = GetStepAtTime(GetCurrentTimePlay());
  currentBeat = currentStep / 4;
  currentSection = currentBeat / 4;
}

void BPMTick::Add(engine::GameObject* listener) {
  if (!ListenerOf(listener)) return;
  if (std::ranges::any_of(listTick, [&](const auto& entry) { return entry.Get() == listener; })) return;
  listTick.emplace_back(listener);
}

void BPMTick::AddRange(const std::vector<engine::GameObject*>& listeners) {
  for (engine::GameObject* listener : listeners) Add(listener);
}

void BPMTick::Remove(engine::GameObject* listener) {
  // Null stops here; below it would match entries whose object is gone.
  if (!ListenerOf(listener)) return;
  std::erase_if(listTick, [&](const auto& entry) { return entry.Get() == listener; });
}

void BPMTick::TickListeners(int tickBpm, float sinceBeat) {
  // By index: a listener that breaks the rule and adds one while ticking must not invalidate the walk.
  for (size_t i = 0; i < listTick.size(); ++i) {
    engine::GameObject* object = listTick[i].Get();
    if (!object || !object->ActiveInHierarchy()) continue;
    if (IBeatTickListener* listener = ListenerOf(object))
      engine::Guarded("IBeatTickListener::Tick", [&] { listener->Tick(tickBpm, sinceBeat); });
  }
}

}  // namespace tapline
