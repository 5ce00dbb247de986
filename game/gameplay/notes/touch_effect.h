#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/particle_system.h"
#include "game/core/do_trigger.h"

namespace tapline {

// The hit effect at the perfect line and the looping effect of a held lane: a particle burst tinted by
// lane and per-lane trigger lists. Lists of exactly 8 entries hold two variants per lane (lane, lane + 4),
// one drawn at random per firing. Copies come from a pool per `id` and return after `time` seconds.
class TouchEffect : public engine::Component {
 public:
  using TriggerList = std::vector<engine::Ref<DoTrigger>>;

  engine::Ref<engine::ParticleSystem> particle;
  std::vector<engine::Color> colorLane;
  TriggerList listTrigger;
  TriggerList listTriggerLongStart;
  TriggerList listTriggerLongEnd;
  TriggerList listTriggerStop;
  float time = 1;
  std::string id = "default";

  void Play(int index);
  void PlayLongStart(int index);
  void PlayLongEnd(int index);
  // Fires entry `index` of the stop list as given (not reduced to a lane).
  void Stop(int index);
  void SetColorId(int index);
  // Particles point down for notes moving up.
  void SetEffectDirection(bool up);

  static void Describe(engine::TypeBuilder<TouchEffect>& type);

 private:
  static void FireForLane(const TriggerList& list, int index);
};

}  // namespace tapline
