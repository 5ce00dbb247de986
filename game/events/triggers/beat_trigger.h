#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "game/ui/detection/trigger_list.h"

namespace tapline {

// Fires action lists on the music clock's beat, step and section numbers (and a loop index). A rule fires
// when its counter differs from the value seen at the last check and the counter's remainder by the
// period equals the offset. While enabled it is registered with the scene's BeatTriggerManager, as it
// stands when the trigger is enabled.
class BeatTrigger : public engine::Component {
 public:
  int numLoop = 1;
  int numLoopOffset = 0;
  TriggerList OnLoopTrigger;
  int numSection = 1;
  int numSectionOffset = 0;
  TriggerList OnSectionTrigger;
  int numBeat = 1;
  int numBeatOffset = 0;
  TriggerList OnBeatTrigger;
  int numStep = 1;
  int numStepOffset = 0;
  TriggerList OnStepTrigger;
  int currentSectionIndex = 0;
  int currentBeatIndex = 0;
  int currentStepIndex = 0;
  int currentLoopIndex = 0;

  static void Describe(engine::TypeBuilder<BeatTrigger>& type);

  // The remainder of truncated division, so it keeps the counter's sign; a period of 0 leaves the counter
  // and -1 gives 0 (without the trap of INT_MIN % -1).
  static int Remainder(int counter, int period);

  // The beat, step, section and loop rules in that order, then the four values become the last seen.
  void CheckAndTrigger(int beat, int step, int section, int loopIndex);
  // The four values become the last seen; nothing fires.
  void UpdateCurrent(int beat, int step, int section, int loopIndex);

  void OnEnable() override;
  void OnDisable() override;

 private:
  static bool Matches(int counter, int lastSeen, int period, int offset);
  // Fires the list, logging `label` and the counter after each entry.
  void FireLogged(const TriggerList& list, const char* label, int counter);
};

}  // namespace tapline
