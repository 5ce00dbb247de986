#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/input_script.h"
#include "engine/input/input_state.h"

// Input scripts come from files beside tests and demos: any text must parse or fail cleanly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto script = engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (script) {
    engine::InputState state;
    for (int64_t frame = 0; frame < 8 && !script.Value().Finished(); ++frame) {
      script.Value().Feed(state, frame, frame / 60.0);
      state.BeginFrame(frame / 60.0);
    }
  }
  return 0;
}
