#include "game/gameplay/hud/fps_counter.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/services/services.h"

namespace tapline {

void FpsCounter::Describe(engine::TypeBuilder<FpsCounter>& type) {
  type.Field("text", &FpsCounter::text).Operation("ShowFPS", &FpsCounter::ShowFPS);
}

void FpsCounter::Awake() {
  ins = this;
}

void FpsCounter::Update() {
  // Real time: a pause (time scale 0) must not freeze the count.
  ++frames_;
  sampleTime_ += engine::Time::UnscaledDeltaTime();
  if (sampleTime_ < kSampleSeconds) return;
  if (engine::UiText* shown = text.Get())
    shown->SetText(std::to_string(static_cast<int>(std::lround(static_cast<float>(frames_) / sampleTime_))) +
                   " FPS");
  const engine::MemoryFacts memory = engine::Services::Device().Memory();
  UseMem = (memory.totalBytes - memory.availableBytes) / 1048576;
  frames_ = 0;
  sampleTime_ = 0;
}

void FpsCounter::ShowFPS(bool shown) {
  if (engine::UiText* label = text.Get()) label->GetGameObject()->SetActive(shown);
}

}  // namespace tapline
