#include "game/modes/loop/loop_character.h"

#include <algorithm>

#include "engine/core/time.h"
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
  const float factor = musicLoop->FactorForLoop(loopLength);
  source->SetPitch(factor);
  SetAnimationSpeed(factor);
  // The loop before plays to its last sample; this one takes over on the next.
  source->PlayScheduled(musicLoop->ClipForLoop(loopIndex), startDsp);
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

void LoopCharacter::PlayAnimationLoop(int loopIndex, std::optional<double> heardStart) {
  if (animationRoutine_) StopCoroutine(animationRoutine_);
  loopHeardStart_ = heardStart.value_or(engine::Time::State().unscaledTime);
  animationRoutine_ = StartCoroutine(PlayAnimationLoopRoutine(loopIndex));
}

void LoopCharacter::PlayAnimationFrom(const std::string& name, float alreadyRun) {
  PlayAnimationByName(name);
  if (engine::Animator* playing = animator.Get(); playing && alreadyRun > 0 && HasAnimation(name))
    playing->Update(alreadyRun);
}

engine::Routine LoopCharacter::PlayAnimationLoopRoutine(int loopIndex) {
  const bool even = loopIndex % 2 == 0;
  // A copy: a slot may change the lists while the routine waits.
  const std::vector<AnimationData> timeline = even && animationDatas2 ? *animationDatas2 : animationDatas;
  // Each entry is due at a set time after the loop is heard to begin, so neither frames nor the loop's
  // lead move it: it plays in the first frame from that instant on, already run for the time since.
  double due = loopHeardStart_;
  const auto now = [] { return engine::Time::State().unscaledTime; };
  for (const AnimationData& entry : timeline) {
    const float since = lastAnimationData_ ? lastAnimationData_->time / animationSpeed : 0.0f;
    const float wait = entry.time / animationSpeed - since;
    if (wait > 0) due += wait;
    if (now() < due) co_yield engine::Wait::Until([&] { return now() >= due; });
    PlayAnimationFrom(entry.animationName, static_cast<float>(now() - due));
    lastAnimationData_ = entry;
  }
  lastAnimationData_.reset();
}

}  // namespace tapline
