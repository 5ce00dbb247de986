#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "game/modes/loop/music_battle_character.h"
#include "game/modes/loop/music_loop_data.h"
#include "game/stage/animation_data.h"
#include "game/stage/character.h"

namespace tapline {

// A stage character of the loop modes: the clips it adds to the mix, a timeline of animations for odd and
// for even loops, its place in the normal or horror state of the stage with its partner of the other one,
// and its fighter values. The slot that holds it plays its clips; the scene runs its timeline each loop.
class LoopCharacter : public Character {
 public:
  std::optional<MusicLoopData> musicLoop;
  // The clips' own loop length over the stage's; waits of the timeline are divided by it.
  float animationSpeed = 1;
  // Odd loops, and every loop without a second list.
  std::vector<AnimationData> animationDatas;
  // Even loops; an empty list plays nothing in them.
  std::optional<std::vector<AnimationData>> animationDatas2;
  engine::Ref<LoopCharacter> swapCharacter;
  bool isTurnOnHorror = false;
  bool isTurnOffHorror = false;
  // Belongs to the horror state.
  bool isGlitch = false;
  // Set by a slot: a scene object reused in place (hidden when it leaves) rather than a template copied.
  bool dontDestroy = false;
  engine::Ref<MusicBattleCharacter> musicBattleCharacter;
  bool isRight = true;
  engine::Ref<engine::GameObject> effectAttack;
  engine::Vector3 customScale{1, 1, 1};

  static void Describe(engine::TypeBuilder<LoopCharacter>& type);

  void Start() override;
  // Drawn at half alpha while muted; the sound belongs to the slot.
  virtual void SetMute(bool muted);
  virtual engine::Routine PlayAnimationLoopRoutine(int loopIndex);

  // Slots call it right after taking the character.
  void Init() { AddNameTag(); }
  // Triggers find characters by tag, so the object's own name is one.
  void AddNameTag();
  void SetAnimationSpeed(float factor);
  // Replaces the running timeline with the one of `loopIndex`, its entries timed from `heardStart` (real
  // seconds on the frame clock: when the loop's first sample is heard; now when not given).
  void PlayAnimationLoop(int loopIndex, std::optional<double> heardStart = std::nullopt);
  // Plays animation `name` as if it had begun `alreadyRun` seconds ago.
  virtual void PlayAnimationFrom(const std::string& name, float alreadyRun);
  const std::optional<AnimationData>& LastAnimationData() const { return lastAnimationData_; }
  bool HasMusic() const { return musicLoop && musicLoop->HasClips(); }
  // Puts the clip of `loopIndex` on the slot's track and plays it from 0 on the mixer sample at
  // `startDsp`, track and animation at the speed that fits the clips to `loopLength`; silent without clips.
  void PlayLoopMusic(engine::AudioSource* source, int loopIndex, float loopLength, double startDsp);

 private:
  // Kept when a routine is stopped early: the next one measures its first wait from it.
  std::optional<AnimationData> lastAnimationData_;
  double loopHeardStart_ = 0;
  engine::RoutineHandle animationRoutine_;
};

}  // namespace tapline
