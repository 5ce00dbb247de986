#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"

namespace tapline {

// A countdown set: its images (the first may be absent) and the clips of its beats. `originScale` is the
// object's local scale when the component is made, so a stage set can be fitted to its map's scale.
class IntroData : public engine::Component {
 public:
  static constexpr float kPreviewStepSeconds = 0.5f;

  engine::Ref<engine::GameObject> firstSprite;
  engine::Ref<engine::GameObject> readySprite;
  engine::Ref<engine::GameObject> setSprite;
  engine::Ref<engine::GameObject> goSprite;
  engine::Ref<engine::AudioClip> intro3Clip;
  engine::Ref<engine::AudioClip> intro2Clip;
  engine::Ref<engine::AudioClip> intro1Clip;
  engine::Ref<engine::AudioClip> introGoClip;
  engine::Vector3 originScale{1, 1, 1};

  void Awake() override { originScale = GetTransform()->LocalScale(); }

  // The select screens' look at the set: its counts at a fixed half-second pace, ending on "go" shown.
  void Preview();
  engine::Routine PlayCountdown();

  static void Describe(engine::TypeBuilder<IntroData>& type);
};

}  // namespace tapline
