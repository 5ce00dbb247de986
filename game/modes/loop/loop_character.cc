#include "game/modes/loop/loop_character.h"

#include <algorithm>

#include "engine/core/wait.h"
#include "engine/render/sprite_renderer.h"

namespace tapline {

void LoopCharacter::Describe(engine::TypeBuilder<LoopCharacter>& type) {
  type.Inherit<Character>()
      .Field("musicLoop", &LoopCharacter::musicLoop)
      .Field("animationSpeed", &LoopCharacter::animationSpeed)
      .Field("animationDatas", &LoopCharacter::animationDatas)
      .Field("animationDatas2", &LoopCharacter::animationDatas2)
      .Field("swapCharacter", &LoopCharacter::swapCharacter)
      .Field("isTurnOnHorror", &LoopCharacter::isTurnOnHorror)
      .Field("isTurnOffHorror", &LoopCharacter::isTurnOffHorror)
      .Field("isGlitch", &LoopCharacter::isGlitch)
      .Field("dontDestroy", &LoopCharacter::dontDestroy)
      .Field("musicBattleCharacter", &LoopCharacter::musicBattleCharacter)
      .Field("isRight", &LoopCharacter::isRight)
      .Field("effectAttack", &LoopCharacter::effectAttack)
      .Field("customScale", &LoopCharacter::customScale);
}

void LoopCharacter::Start() {
  Character::Start();
  AddNameTag();
  if (!musicBattleCharacter.Get()) {
    musicBattleCharacter = GetGameObject()->AddComponent<MusicBattleCharacter>();
    musicBattleCharacter->RandomParam();
  }
}

void LoopCharacter::PlayLoopMusic(engine::AudioSource* source, int loopIndex, float loopLength,
                                  double startDsp) {
  if (!source || !HasMusic()) return;
  source->SetClip(musicLoop->ClipForLoop(loopIndex));
  source->SetTime(0);
  const float factor = musicLoop->FactorForLoop(loopLength);
  source->SetPitch(factor);
  SetAnimationSpeed(factor);
  source->PlayScheduled(startDsp);
}

void LoopCharacter::AddNameTag() {
  const std::string& name = GetGameObject()->Name();
  if (std::ranges::find(tags, name) == tags.end()) tags.push_back(name);
}

void LoopCharacter::SetMute(bool muted) {
  if (engine::SpriteRenderer* main = spriteRenderer.Get())
    main->SetColor(muted ? engine::Color(1, 1, 1, 0.5f) : engine::Color::White());
}

void LoopCharacter::SetAnimationSpeed(float factor) {
  animationSpeed = factor;
  if (engine::Animator* playing = animator.Get()) playing->SetSpeed(factor);
}

void LoopCharacter::PlayAnimationLoop(int loopIndex) {
  if (animationRoutine_) StopCoroutine(animationRoutine_);
  animationRoutine_ = StartCoroutine(PlayAnimationLoopRoutine(loopIndex));
}

engine::Routine LoopCharacter::PlayAnimationLoopRoutine(int loopIndex) {
  const bool even = loopIndex % 2 == 0;
  // A copy: a slot may change the lists while the routine waits.
  const std::vector<AnimationData> timeline = even && animationDatas2 ? *animationDatas2 : animationDatas;
  for (const AnimationData& entry : timeline) {
    const float since = lastAnimationData_ ? lastAnimationData_->time / animationSpeed : 0.0f;
    const float wait = entry.time / animationSpeed - since;
    if (wait > 0) co_yield engine::Wait::Seconds(wait);
    PlayAnimationByName(entry.animationName);
    lastAnimationData_ = entry;
  }
  lastAnimationData_.reset();
}

}  // namespace tapline
