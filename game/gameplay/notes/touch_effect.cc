/*
 * Turns a note index into a lane and fires that lane's trigger, tinting and playing the particle
 * burst first for a tap. Tap, long start and long end share one lane lookup, while stopping
 * indexes its list directly. Both routes end in the same firing step, which ignores entries past
 * the end of the list and empty references, so a short list stays silent.
 */
#include "game/gameplay/notes/touch_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace tapline {

namespace {

constexpr int kLanes = 4;
constexpr size_t kTwoVariantListSize = 8;

// In C++ the remainder keeps the sign of the dividend, so a negative index needs the shift: -1
// gives -1 and then lane 3, while 6 gives lane 2.
int LaneOf(int index) {
  const int lane = index % kLanes;
  return lane < 0 ? lane + kLanes : lane;
}

void Fire(const TouchEffect::TriggerList& list, size_t entry) {
  if (entry >= list.size()) return;
  if (DoTrigger* trigger = list[entry].Get()) trigger->Trigger();
}

}  // namespace

void TouchEffect::FireForLane(const TriggerList& list, int index) {
  const auto lane = static_cast<size_t>(LaneOf(index));
  // Index 6 is lane 2: an 8-entry list fires entry 2 or 6 by the draw, a list of another size
  // entry 2.
  if (list.size() == kTwoVariantListSize)
    Fire(list, lane + kLanes * static_cast<size_t>(engine::Random::Range(0, 2)));
  else
    Fire(list, lane);
}

void TouchEffect::Play(int index) {
  if (particle) {
    // Tinted before playing, so that the burst starts in its lane's colour.
    SetColorId(LaneOf(index));
    if (auto* own = GetGameObject()->GetComponent<engine::ParticleSystem>()) own->Play();
  }
  FireForLane(listTrigger, index);
}

void TouchEffect::PlayLongStart(int index) {
  FireForLane(listTriggerLongStart, index);
}

void TouchEffect::PlayLongEnd(int index) {
  FireForLane(listTriggerLongEnd, index);
}

void TouchEffect::Stop(int index) {
  // A negative index is dropped before the cast would turn it into a huge unsigned one.
  if (index >= 0) Fire(listTriggerStop, static_cast<size_t>(index));
}

// The index is not reduced to a lane here; one outside colorLane leaves the earlier tint.
void TouchEffect::SetColorId(int index) {
  engine::ParticleSystem* system = particle.Get();
  if (system && index >= 0 && static_cast<size_t>(index) < colorLane.size())
    system->SetStartColor(colorLane[static_cast<size_t>(index)]);
}

void TouchEffect::SetEffectDirection(bool up) {
  // Overwrites the whole local scale, so a size set on the particle's transform is lost.
  if (engine::ParticleSystem* system = particle.Get())
    system->GetTransform()->SetLocalScale(engine::Vector3(1, up ? -1.0f : 1.0f, 1));
}

void TouchEffect::Describe(engine::TypeBuilder<TouchEffect>& type) {
  type.Field("particle", &TouchEffect::particle)
      .Field("colorLane", &TouchEffect::colorLane)
      .Field("listTrigger", &TouchEffect::listTrigger)
      .Field("listTriggerLongStart", &TouchEffect::listTriggerLongStart)
      .Field("listTriggerLongEnd", &TouchEffect::listTriggerLongEnd)
      .Field("listTriggerStop", &TouchEffect::listTriggerStop)
      .Field("time", &TouchEffect::time)
      .Field("id", &TouchEffect::id)
      .Operation<int>("Play", &TouchEffect::Play)
      .Operation<int>("PlayLongStart", &TouchEffect::PlayLongStart)
      .Operation<int>("PlayLongEnd", &TouchEffect::PlayLongEnd)
      .Operation<int>("Stop", &TouchEffect::Stop)
      .Operation<int>("SetColorId", &TouchEffect::SetColorId)
      .Operation<bool>("SetEffectDirection", &TouchEffect::SetEffectDirection);
}

}  // namespace tapline
