#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace tapline {

// A tempo with beat, step (a quarter beat) and section (four beats) counters, and the objects told when a
// beat passes. On its own it times itself from the frame time at `bpm`; the song clock derives from it
// and counts from the song time instead.
//
// `beatIndex` is the number of the next beat boundary: once the time passes timePerBeat × beatIndex
// (strictly), the listeners tick once and beatIndex jumps to the boundary after the time, so a frame
// that spans several boundaries ticks once. A bpm of 0 gives an infinite beat: nothing ticks.
class BPMTick : public engine::Component {
 public:
  int bpm = 0;
  float timePerBeat = 0;
  // Objects that carry an IBeatTickListener, in the order added, without duplicates.
  std::vector<engine::Ref<engine::GameObject>> listTick;
  int beatIndex = 0;
  // The self-timed clock: the sum of frame times.
  float currentTimePlay = 0;
  int currentBeat = 0;
  int currentStep = 0;
  int currentSection = 0;

  static void Describe(engine::TypeBuilder<BPMTick>& type);

  float stepCrochet() const { return timePerBeat * 0.25f; }

  // Whole steps at `time` at the current tempo, truncated toward zero.
  virtual int GetStepAtTime(float time);
  // The self-timed tick.
  void Update() override;
  virtual float GetCurrentTimePlay();
  // Steps from the current time, then beats and sections from the steps.
  virtual void UpdateStepAndBeat();

  void Start() override;

  // Refuses null or destroyed objects, objects without a listener, and objects already listed.
  void Add(engine::GameObject* listener);
  void AddRange(const std::vector<engine::GameObject*>& listeners);
  void Remove(engine::GameObject* listener);
  // Ticks every listed listener that is alive and active in the hierarchy, for a beat `sinceBeat` seconds
  // before the frame's time; the others stay listed.
  void TickListeners(int tickBpm, float sinceBeat);
};

}  // namespace tapline
