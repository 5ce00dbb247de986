#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// The frame-rate overlay: frames per real second, counted over each half second, and the device memory
// in use, sampled with it.
class FpsCounter : public engine::Component {
 public:
  // The overlay of the running scene; null when it has none.
  inline static engine::Ref<FpsCounter> ins;
  static constexpr float kSampleSeconds = 0.5f;
  // The device memory in use in megabytes (total less available) at the last sample; 0 before the first.
  inline static int64_t UseMem = 0;

  engine::Ref<engine::UiText> text;

  static void Describe(engine::TypeBuilder<FpsCounter>& type);
  void Awake() override;
  void Update() override;
  void ShowFPS(bool shown);

 private:
  int frames_ = 0;
  float sampleTime_ = 0;
};

}  // namespace tapline
