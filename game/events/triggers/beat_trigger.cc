/*
 * Turns four counters into fired action lists by comparing each with its last seen value, its
 * period and its offset. CheckAndTrigger tests the four rules against the old values and then
 * stores the new ones through UpdateCurrent. Enabling and disabling add and remove the component
 * at the current manager, whose updates drive the checks.
 */
#include "game/events/triggers/beat_trigger.h"

#include "engine/core/game_object.h"
#include "game/core/debug_logger.h"
#include "game/events/triggers/beat_trigger_manager.h"

namespace tapline {

void BeatTrigger::Describe(engine::TypeBuilder<BeatTrigger>& type) {
  type.Field("numLoop", &BeatTrigger::numLoop)
      .Field("numLoopOffset", &BeatTrigger::numLoopOffset)
      .Field("OnLoopTrigger", &BeatTrigger::OnLoopTrigger)
      .Field("numSection", &BeatTrigger::numSection)
      .Field("numSectionOffset", &BeatTrigger::numSectionOffset)
      .Field("OnSectionTrigger", &BeatTrigger::OnSectionTrigger)
      .Field("numBeat", &BeatTrigger::numBeat)
      .Field("numBeatOffset", &BeatTrigger::numBeatOffset)
      .Field("OnBeatTrigger", &BeatTrigger::OnBeatTrigger)
      .Field("numStep", &BeatTrigger::numStep)
      .Field("numStepOffset", &BeatTrigger::numStepOffset)
      .Field("OnStepTrigger", &BeatTrigger::OnStepTrigger);
}

int BeatTrigger::Remainder(int counter, int period) {
  // Period 0 stands for no repetition: the rule then matches just the one counter value equal to
  // the offset.
  if (period == 0) return counter;
  if (period == -1) return 0;
  // 7 % 4 is 3 but -3 % 4 is -3, so a negative counter does not match a positive offset.
  return counter % period;
}

bool BeatTrigger::Matches(int counter, int lastSeen, int period, int offset) {
  // With period 4 and offset 1, beats 1, 5 and 9 match, and a second frame on beat 5 is stopped by
  // lastSeen. A jump from 4 to 6 passes 5 without firing it.
  return counter != lastSeen && Remainder(counter, period) == offset;
}

void BeatTrigger::CheckAndTrigger(int beat, int step, int section, int loopIndex) {
  if (Matches(beat, currentBeatIndex, numBeat, numBeatOffset)) FireLogged(OnBeatTrigger, "beat", beat);
  if (Matches(step, currentStepIndex, numStep, numStepOffset)) FireLogged(OnStepTrigger, "step", step);
  if (Matches(section, currentSectionIndex, numSection, numSectionOffset))
    FireLogged(OnSectionTrigger, "section", section);
  if (Matches(loopIndex, currentLoopIndex, numLoop, numLoopOffset)) {
    FireTriggers(OnLoopTrigger);
    DebugLogger::Log("Trigger loop " + std::to_string(loopIndex) + " gameobject: " + GetGameObject()->Name() +
                     " numLoop: " + std::to_string(numLoop) + " numLoopOffset: " +
                     std::to_string(numLoopOffset) + " loopIndex: " + std::to_string(loopIndex) +
                     " currentLoopIndex: " + std::to_string(currentLoopIndex));
  }
  // Has to come last, since the rules and the loop log above read the previous values.
  UpdateCurrent(beat, step, section, loopIndex);
}

void BeatTrigger::UpdateCurrent(int beat, int step, int section, int loopIndex) {
  currentBeatIndex = beat;
  currentStepIndex = step;
  currentSectionIndex = section;
  currentLoopIndex = loopIndex;
}

void BeatTrigger::FireLogged(const TriggerList& list, const char* label, int counter) {
  for (const engine::Ref<DoTrigger>& entry : list) {
    DoTrigger* trigger = entry.Get();
    if (!trigger) continue;
    trigger->Trigger();
    DebugLogger::Log(std::string("Trigger ") + label + " " + std::to_string(counter) +
                     " gameobject: " + GetGameObject()->Name());
  }
}

void BeatTrigger::OnEnable() {
  if (BeatTriggerManager* manager = BeatTriggerManager::instance.Get()) manager->AddObject(this);
}

void BeatTrigger::OnDisable() {
  if (BeatTriggerManager* manager = BeatTriggerManager::instance.Get()) manager->RemoveObject(this);
}

}  // namespace tapline
