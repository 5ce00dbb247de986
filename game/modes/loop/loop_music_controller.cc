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

void LoopMusicController::UpdateStepAndBeat() {
  // Odd loops count from one loop length: the counters span two loops.
  const float t = loopTime + TIME_LOOP * static_cast<float>(loopIndex_ % 2);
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

void LoopMusicController::UpdateLoop() {
  // Read every frame, so that a stretch without added characters is not counted later.
  const double heardDelta = TakeHeardDelta();
  const auto* slots = CharacterSlots();
  if (!slots || slots->empty() || audioSources.empty()) return;
  bool anyAdded = false;
  for (const engine::Ref<LoopCharacterSlot>& slot : *slots)
    if (slot.Get() && !slot->IsDefaultCharacter()) anyAdded = true;
  if (!anyAdded) return;
  loopTime += static_cast<float>(heardDelta);
  if (loopTime >= TIME_LOOP) BeginLoop();
  if (beatIndex != lastBeatIndex) {
    lastBeatIndex = beatIndex;
    RefreshTimeBar();
  }
}

void LoopMusicController::BeginLoop() {
  loopTime = 0;
  ++loopIndex_;
  currentTimePlay = timePerBeat * static_cast<float>(beatIndex);
  const double startDsp = ScheduleLoopStart();
  // By index: a slot's placement may run scene code that touches the list.
  if (const auto* slots = CharacterSlots())
    for (size_t i = 0; i < slots->size(); ++i)
      if (LoopCharacterSlot* slot = (*slots)[i].Get()) slot->PlayMusic(loopIndex_, TIME_LOOP, startDsp);
  onLoop.Invoke();
}

double LoopMusicController::ScheduleLoopStart() {
  // One mixer sample for every track of this loop, a fixed lead past the sample heard now: beyond what
  // the mixer can have rendered (its latency plus a block it may pull meanwhile), so that no track starts
  // late, and the same lead at every boundary, so that the loop time keeps its distance to the heard one.
  engine::AudioSystem& audio = engine::AudioSystem::Current();
  const engine::AudioDeviceFormat& format = audio.Device().Format();
  const double lead = static_cast<double>(format.latencyFrames) + 2.0 * format.blockFrames;
  loopStartSample_ = std::max(std::ceil(audio.HeardSample() + lead),
                              static_cast<double>(audio.Mixer().RenderedSamples() + format.blockFrames));
  return loopStartSample_ / audio.SampleRate();
}

void LoopMusicController::RefreshTimeBar() {
  engine::UiImage* bar = timeBar.Get();
  if (!bar) return;
  const float share = loopTime / TIME_LOOP;
  const bool odd = loopIndex_ % 2 != 0;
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
