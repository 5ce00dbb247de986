#include "engine/input/input.h"

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Every frame of every world starts by turning the pushed events into the frame's touches.
[[maybe_unused]] const bool kSampledEachFrame =
    (World::AddFrameEdgeStep(World::FrameEdge::Start, &Input::BeginFrame), true);
}  // namespace

InputState& Input::State() {
  static InputState state;
  return state;
}

void Input::BeginFrame() {
  State().BeginFrame(Time::State().unscaledTime);
}

Touch Input::GetTouch(int index) {
  const std::vector<Touch>& touches = State().Touches();
  return index >= 0 && index < static_cast<int>(touches.size()) ? touches[index] : Touch{};
}

}  // namespace engine
