/*
 * Builds an input script of one tap and plays it into the shared input state while the world steps
 * three frames. The widget form first has TapPoint find a point a finger can reach, then hands it
 * to the other form.
 */
#include "tests/support/scripted_tap.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/result.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "tests/support/tap.h"

namespace engine::testing {

::testing::AssertionResult ScriptedTap(World& world, Vector2 at, double frameSeconds) {
  // Due in the coming frame: with FrameCount() at 41 the entry is for frame 42, the number the
  // first Feed below passes.
  const nlohmann::json step = {{"frame", Time::FrameCount() + 1},
                               {"tap", {{"finger", 0}, {"x", at.x}, {"y", at.y}}}};
  Result<InputScript> parsed = InputScript::FromJson(nlohmann::json::array({step}));
  if (!parsed) return ::testing::AssertionFailure() << parsed.ErrorMessage();
  InputScript script = std::move(parsed).Value();
  // The press on one frame, the release on the next, and a frame for what the release starts.
  for (int frame = 0; frame < 3; ++frame) {
    // Fed before the step, so that the frame about to run sees the input.
    script.Feed(Input::State(), Time::FrameCount() + 1, Time::State().unscaledTime + frameSeconds);
    world.Step(frameSeconds);
  }
  return script.Finished() ? ::testing::AssertionSuccess()
                           : ::testing::AssertionFailure() << "the script was not fed whole";
}

::testing::AssertionResult ScriptedTap(World& world, GameObject* widget, double frameSeconds) {
  Vector2 at;
  if (::testing::AssertionResult reachable = TapPoint(widget, at); !reachable) return reachable;
  return ScriptedTap(world, at, frameSeconds);
}

}  // namespace engine::testing
