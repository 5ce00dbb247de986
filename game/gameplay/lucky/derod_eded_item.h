#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "game/core/game_mode.h"
#include "game/gameplay/lucky/lucky_item.h"
#include "game/ui/animation/i_beat_tick_listener.h"

namespace tapline {

// The falling lucky star: placed high in a random lane, it falls faster than the notes and hops to a
// neighbouring lane every few beats; caught on the line, it flies to the health bar's end, shrinking, and
// pulses there while it is active. Its beat registration and fall speed are taken once, on its first frame.
class DerodEdedItem : public LuckyItem, public IBeatTickListener {
 public:
  engine::Ref<engine::AudioClip> activateSoundEff;
  // The fall as a multiple of the note speed.
  float speedRate = 2;
  // Beats between two hops; 0 and 1 both hop on every beat.
  int numBpmChangeLane = 0;
  // Sideways speed of a hop, world units per second.
  float speedChangeLane = 3;
  float defaultPosY = 10;
  GameMode gameMode = GameMode::FreePlay;
  int currentLane = 0;
  int beatCount = 0;
  float targetPosX = 0;
  engine::Vector3 moveVelocity;

  // Where a star leaves play untouched.
  static constexpr float kLeaveBelowY = -10;

  static void Describe(engine::TypeBuilder<DerodEdedItem>& type);

  void Start() override;
  void Update() override;
  void Init(const LuckyItemInfo& info) override;
  void OnActivate() override;
  void OnFinishActivating() override;
  void Tick(int bpm, float sinceBeat) override;
  void ChangeLane();
  void StartPulse();

 private:
  bool InLandscapeMode() const;
};

}  // namespace tapline
