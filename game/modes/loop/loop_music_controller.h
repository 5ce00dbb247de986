#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "game/stage/bpm_tick.h"

namespace tapline {

class LoopCharacterSlot;

// The clock of a loop stage. While some slot holds a character the player added, it runs one loop of
// TIME_LOOP seconds and at every boundary restarts every slot's track from its first sample, all on one
// mixer sample: that restart is the only way a track starts, so tracks never drift apart. It counts the
// loops, raises onLoop and fills the stage's time ring once per beat.
//
// Loops are counted in mixer samples: each begins exactly a loop's samples after the one before, so the
// tracks of one loop hand over to the next on the very sample and nothing of a loop is lost. The loop time
// is the heard position in the loop plus a fixed lead, so a loop begins (its tracks scheduled, onLoop
// raised) that lead before it is heard: time enough to hand its start to the mixer before it is rendered.
// The beat counters and the ring follow what is heard instead: the loop whose sound plays, and its heard
// position.
class LoopMusicController : public BPMTick {
 public:
  float DEFAULT_TIME_LOOP = 4.8f;
  float DEFAULT_TIME_LOOP_HORROR = 6.8f;
  float TIME_LOOP = 4.8f;
  // One source per slot, made at start, in slot order.
  std::vector<engine::Ref<engine::AudioSource>> audioSources;
  engine::EventList<> onLoop;
  engine::Ref<engine::UiImage> timeBar;
  float loopTime = 0;
  // The last beat acted on (the loop stage redraws its ring there).
  int lastBeatIndex = 0;

  static void Describe(engine::TypeBuilder<LoopMusicController>& type);

  // Takes the scene controller's slots and gives each a source of its own.
  void Start() override;
  void Update() override;
  void UpdateStepAndBeat() override;
  virtual void UpdateLoop();
  // Stops the tracks and arms the clock: the next frame with an added character begins loop 1.
  virtual void Restart();

  // The slots the clock plays; `owner` holds the list and the clock forgets it once the owner is gone.
  void UseSlots(engine::Component* owner, const std::vector<engine::Ref<LoopCharacterSlot>>* slots);
  const std::vector<engine::Ref<LoopCharacterSlot>>* CharacterSlots() const;
  // An eighth of the loop per beat, in whole beats per minute (single precision, truncated).
  void SetTimeLoop(float seconds);
  void SetDefaultTimeLoop(float seconds) { DEFAULT_TIME_LOOP = seconds; }
  void SetDefaultTimeLoopHorror(float seconds) { DEFAULT_TIME_LOOP_HORROR = seconds; }
  void SetDefaultMusic(bool horror) { SetTimeLoop(horror ? DEFAULT_TIME_LOOP_HORROR : DEFAULT_TIME_LOOP); }
  // A new track waits for the next boundary.
  void AddMusic(LoopCharacterSlot* /*slot*/) {}
  void RemoveMusic(LoopCharacterSlot* slot);
  void StopAllMusic();
  int loopIndex() const { return loopIndex_; }
  float GetLoopTimeRemaining() const { return TIME_LOOP - loopTime; }

  // The mixer sample the current loop's tracks start on, and its DspTime (for PlayScheduled).
  double LoopStartSample() const { return loopStartSample_; }
  double LoopStartDsp() const;
  // When that sample is heard, real seconds on the frame clock.
  double LoopHeardStart() const;
  // Seconds of the current loop heard so far: (heard sample − LoopStartSample) ÷ rate.
  double HeardLoopPosition() const;

  // The longest frame after which a loop's tracks still start on their sample; after a longer one the
  // next loop starts afresh as early as it can.
  static constexpr double kFrameAllowanceSeconds = 0.06;

 protected:
  int loopIndex_ = 0;
  // The mixer time heard since the last call, read once per frame; it moves the loop time on until a
  // first loop has begun.
  double TakeHeardDelta();
  // Moves the loop time on and, once it reaches the loop's end, begins the next loop: the loop index and
  // the beat clock move on and LoopStartSample becomes its start. True when a loop began.
  bool AdvanceLoop(double heardDelta);
  // A new track under the clock, silent until a loop starts it, appended to audioSources.
  engine::AudioSource* AddTrack();

 private:
  struct HeardPlace {
    int loop;
    float time;  // seconds into that loop
  };
  // The loop being heard and the heard time into it; before any loop, the loop time.
  HeardPlace HeardLoop() const;
  // The first mixer sample a track scheduled in this frame can still start on.
  double EarliestStartSample() const;
  void RefreshTimeBar();

  engine::Ref<engine::Component> slotsOwner_;
  const std::vector<engine::Ref<LoopCharacterSlot>>* slots_ = nullptr;
  double lastHeard_ = -1;
  double loopStartSample_ = 0;
};

}  // namespace tapline
