#include "engine/input/input.h"

#include "engine/core/time.h"

namespace engine {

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
