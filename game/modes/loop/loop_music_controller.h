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
// The loop time counts the mixer time heard (the change of AudioSystem::HeardSample), not the wall clock,
// so the loop stays locked to what the player hears; on the virtual device the two are the frame time.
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

  // The mixer sample the current loop's tracks start on.
  double LoopStartSample() const { return loopStartSample_; }
  // Seconds of the current loop heard so far: (heard sample − LoopStartSample) ÷ rate.
  double HeardLoopPosition() const;

 protected:
  int loopIndex_ = 0;
  // The mixer time the loop step counts; read once per frame.
  double TakeHeardDelta();
  // Picks the mixer sample the tracks of a loop beginning now start on; its time in seconds, for
  // PlayScheduled.
  double ScheduleLoopStart();
  // A new track under the clock, silent until a loop starts it, appended to audioSources.
  engine::AudioSource* AddTrack();

 private:
  void BeginLoop();
  void RefreshTimeBar();

  engine::Ref<engine::Component> slotsOwner_;
  const std::vector<engine::Ref<LoopCharacterSlot>>* slots_ = nullptr;
  double lastHeard_ = -1;
  double loopStartSample_ = 0;
};

}  // namespace tapline
