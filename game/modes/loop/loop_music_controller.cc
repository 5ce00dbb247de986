#include "game/modes/loop/loop_music_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/music_loop_game_controller.h"

namespace tapline {

namespace {

// Truncates toward zero as a float-to-int cast does, with the infinite quotient of a zero beat giving the
// lowest integer instead of undefined behaviour.
int TruncatedBpm(float quotient) {
  if (!std::isfinite(quotient) || quotient >= 2147483648.0f || quotient < -2147483648.0f)
    return std::numeric_limits<int>::min();
  return static_cast<int>(quotient);
}

}  // namespace

void LoopMusicController::Describe(engine::TypeBuilder<LoopMusicController>& type) {
  type.Inherit<BPMTick>()
      .Field("DEFAULT_TIME_LOOP", &LoopMusicController::DEFAULT_TIME_LOOP)
      .Field("DEFAULT_TIME_LOOP_HORROR", &LoopMusicController::DEFAULT_TIME_LOOP_HORROR)
      .Field("timeBar", &LoopMusicController::timeBar)
      .Field("onLoop", &LoopMusicController::onLoop);
}

void LoopMusicController::UseSlots(engine::Component* owner,
                                   const std::vector<engine::Ref<LoopCharacterSlot>>* slots) {
  slotsOwner_ = owner;
  slots_ = slots;
}

const std::vector<engine::Ref<LoopCharacterSlot>>* LoopMusicController::CharacterSlots() const {
  return slotsOwner_.Get() ? slots_ : nullptr;
}

void LoopMusicController::Start() {
  if (!CharacterSlots())
    if (MusicLoopGameController* scene = MusicLoopGameController::instance.Get())
      UseSlots(scene, &scene->loopCharacterSlots);
  audioSources.clear();
  if (const auto* slots = CharacterSlots()) {
    for (const engine::Ref<LoopCharacterSlot>& slot : *slots) {
      engine::AudioSource* source = AddTrack();
      if (LoopCharacterSlot* held = slot.Get()) held->audioSource = source;
    }
  }
  SetTimeLoop(DEFAULT_TIME_LOOP);
}

engine::AudioSource* LoopMusicController::AddTrack() {
  engine::GameObject* track = engine::GameObject::Create("Track" + std::to_string(audioSources.size()));
  track->GetTransform()->SetParent(GetTransform(), false);
  auto* source = track->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  audioSources.emplace_back(source);
  return source;
}

void LoopMusicController::SetTimeLoop(float seconds) {
  TIME_LOOP = seconds;
  timePerBeat = seconds * 0.125f;
  bpm = TruncatedBpm(60.0f / timePerBeat);
}

void LoopMusicController::Update() {
  BPMTick::Update();
  UpdateLoop();
}

LoopMusicController::HeardPlace LoopMusicController::HeardLoop() const {
  if (loopIndex_ == 0) return {0, loopTime};
  const double position = HeardLoopPosition();
  // A loop begins ahead of its sound: until its start is heard, the one before still sounds.
  if (position < 0 && loopIndex_ > 1)
    return {loopIndex_ - 1, static_cast<float>(std::max(0.0, position + static_cast<double>(TIME_LOOP)))};
  return {loopIndex_, static_cast<float>(std::clamp(position, 0.0, static_cast<double>(TIME_LOOP)))};
}

void LoopMusicController::UpdateStepAndBeat() {
  // Odd loops count from one loop length: the counters span two loops.
  const HeardPlace heard = HeardLoop();
  const float t = heard.time + TIME_LOOP * static_cast<float>(heard.loop % 2);
  currentStep = GetStepAtTime(t);
  currentBeat = currentStep / 4;
  currentSection = currentBeat / 4;
}

double LoopMusicController::TakeHeardDelta() {
  const engine::AudioSystem& audio = engine::AudioSystem::Current();
  const double heard = audio.HeardSample();
  const double delta = lastHeard_ < 0 ? engine::Time::DeltaTime() : (heard - lastHeard_) / audio.SampleRate();
  lastHeard_ = heard;
  return delta;
}

double LoopMusicController::HeardLoopPosition() const {
  const engine::AudioSystem& audio = engine::AudioSystem::Current();
  return (audio.HeardSample() - loopStartSample_) / audio.SampleRate();
}

double LoopMusicController::LoopStartDsp() const {
  return loopStartSample_ / engine::AudioSystem::Current().SampleRate();
}

double LoopMusicController::LoopHeardStart() const {
  return engine::AudioSystem::Current().RealTimeOfHeardSample(loopStartSample_);
}

void LoopMusicController::UpdateLoop() {
  // Read every frame, so that a stretch without added characters is not counted later.
  const double heardDelta = TakeHeardDelta();
  const auto* slots = CharacterSlots();
  if (!slots || slots->empty() || audioSources.empty()) return;
  bool anyAdded = false;
  for (const engine::Ref<LoopCharacterSlot>& slot : *slots)
    if (slot.Get() && !slot->IsDefaultCharacter()) anyAdded = true;
  if (!anyAdded) return;
  if (AdvanceLoop(heardDelta)) {
    const double startDsp = LoopStartDsp();
    // By index: a slot's placement may run scene code that touches the list.
    for (size_t i = 0; i < slots->size(); ++i)
      if (LoopCharacterSlot* slot = (*slots)[i].Get()) slot->PlayMusic(loopIndex_, TIME_LOOP, startDsp);
    onLoop.Invoke();
  }
  UpdateStepAndBeat();
  if (currentBeat != lastBeatIndex) {
    lastBeatIndex = currentBeat;
    RefreshTimeBar();
  }
}

double LoopMusicController::EarliestStartSample() const {
  // Past what the mixer can have rendered when this frame's changes reach it: the output latency, a block
  // the device may pull while the frame runs and one more.
  engine::AudioSystem& audio = engine::AudioSystem::Current();
  const engine::AudioDeviceFormat& format = audio.Device().Format();
  return std::max(audio.HeardSample() + static_cast<double>(format.latencyFrames) + 2.0 * format.blockFrames,
                  static_cast<double>(audio.Mixer().RenderedSamples() + format.blockFrames));
}

bool LoopMusicController::AdvanceLoop(double heardDelta) {
  const double rate = engine::AudioSystem::Current().SampleRate();
  const double earliest = EarliestStartSample();
  // The loop time runs a frame's allowance ahead of the earliest start, so that a loop begins that long
  // before its first sample must be handed to the mixer.
  const double ahead = earliest + kFrameAllowanceSeconds * rate;
  if (loopIndex_ > 0)
    loopTime = static_cast<float>((ahead - loopStartSample_) / rate);
  else
    loopTime += static_cast<float>(heardDelta);
  if (loopTime < TIME_LOOP) return false;
  ++loopIndex_;
  currentTimePlay = timePerBeat * static_cast<float>(beatIndex);
  // A loop begins exactly a loop's samples after the one before. The first after a restart, or one whose
  // start can no longer be scheduled (after a frame longer than the allowance), starts afresh.
  const double due = loopStartSample_ + std::round(static_cast<double>(TIME_LOOP) * rate);
  loopStartSample_ = loopIndex_ > 1 && due >= std::ceil(earliest) ? due : std::ceil(ahead);
  loopTime = static_cast<float>(std::max(0.0, (ahead - loopStartSample_) / rate));
  return true;
}

void LoopMusicController::RefreshTimeBar() {
  engine::UiImage* bar = timeBar.Get();
  if (!bar) return;
  const HeardPlace heard = HeardLoop();
  const float share = heard.time / TIME_LOOP;
  const bool odd = heard.loop % 2 != 0;
  bar->SetFillClockwise(odd);
  bar->SetFillAmount(odd ? share : 1 - share);
}

void LoopMusicController::Restart() {
  StopAllCoroutines();
  StopAllMusic();
  loopIndex_ = 0;
  lastBeatIndex = 0;
  loopTime = TIME_LOOP;
  if (engine::UiImage* bar = timeBar.Get()) bar->SetFillAmount(0);
}

void LoopMusicController::RemoveMusic(LoopCharacterSlot* slot) {
  // Called once the slot shows its default again, which may carry no music record at all: the track of
  // the character that left stops at once whatever the default holds.
  if (!slot || !slot->audioSource.Get()) return;
  slot->audioSource->Stop();
}

void LoopMusicController::StopAllMusic() {
  for (const engine::Ref<engine::AudioSource>& source : audioSources)
    if (source.Get()) source->Stop();
}

}  // namespace tapline
