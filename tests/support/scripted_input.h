#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/key_code.h"
#include "tests/support/tap.h"

namespace engine::testing {

// Roads played as a recorded run gives them: every press an entry of an engine::InputScript, fed into the
// input state just before the frame it is due in.
class ScriptedInput {
 public:
  // `step` runs one frame of `frameSeconds`.
  ScriptedInput(std::function<void()> step, double frameSeconds)
      : step_(std::move(step)), frameSeconds_(frameSeconds) {}

  // Plays the entries, their frames counted from the next one, a frame at a time until every action is
  // in, then a frame more for the last release.
  ::testing::AssertionResult Replay(nlohmann::json entries) {
    const int64_t next = Time::FrameCount() + 1;
    for (nlohmann::json& entry : entries) entry["frame"] = next + entry["frame"].get<int64_t>();
    auto script = InputScript::FromJson(entries);
    if (!script.Ok()) return ::testing::AssertionFailure() << script.ErrorMessage();
    while (!script.Value().Finished()) {
      script.Value().Feed(Input::State(), Time::FrameCount() + 1, Time::State().unscaledTime + frameSeconds_);
      step_();
    }
    step_();
    return ::testing::AssertionSuccess();
  }
  // A mouse click at the widget's visible place.
  ::testing::AssertionResult Click(GameObject* widget) {
    if (!widget) return ::testing::AssertionFailure() << "no widget to click";
    Vector2 at;
    if (::testing::AssertionResult aimed = TapPoint(widget, at); !aimed) return aimed;
    return Replay({{{"frame", 0}, {"click", {{"button", 0}, {"x", at.x}, {"y", at.y}}}}});
  }
  ::testing::AssertionResult Click(const std::string& name) { return Click(GameObject::Find(name)); }
  // A finger pressed at `from`, held `holdFrames`, moved to `to` in eight frames, held still and lifted
  // there (a scroll that stops where it was dragged to).
  ::testing::AssertionResult Drag(Vector2 from, Vector2 to, int holdFrames = 0) {
    nlohmann::json entries =
        nlohmann::json::array({{{"frame", 0}, {"down", {{"x", from.x}, {"y", from.y}}}}});
    for (int i = 1; i <= holdFrames; ++i)
      entries.push_back({{"frame", i}, {"move", {{"x", from.x}, {"y", from.y}}}});
    for (int i = 1; i <= 8; ++i) {
      const Vector2 at = from + (to - from) * (static_cast<float>(i) / 8);
      entries.push_back({{"frame", holdFrames + i}, {"move", {{"x", at.x}, {"y", at.y}}}});
    }
    entries.push_back({{"frame", holdFrames + 12}, {"up", {{"x", to.x}, {"y", to.y}}}});
    return Replay(std::move(entries));
  }
  // A finger's tap at `at` (screen pixels): pressed in the next frame, lifted a frame later.
  ::testing::AssertionResult Tap(Vector2 at) {
    return Replay({{{"frame", 0}, {"tap", {{"finger", 0}, {"x", at.x}, {"y", at.y}}}}});
  }
  // The same at the widget's visible place; fails as the Tap helper does when a finger would not reach it.
  ::testing::AssertionResult Tap(GameObject* widget) {
    Vector2 at;
    if (::testing::AssertionResult aimed = TapPoint(widget, at); !aimed) return aimed;
    return Tap(at);
  }

  // A key going down or up in the coming frame; `Feed` hands the frame's keys to the input state.
  void Key(KeyCode key, bool down) {
    queued_.push_back({{"frame", 0}, {down ? "key_down" : "key_up", std::string(KeyCodeName(key))}});
  }
  // The mouse moved to `at` (screen pixels) in the coming frame, fed as keys are: a drag in steps, one a
  // frame, while a button is held.
  void MouseMove(Vector2 at) {
    queued_.push_back({{"frame", 0}, {"mouse_move", {{"x", at.x}, {"y", at.y}}}});
  }
  // A mouse button going down or up in the coming frame, fed as keys are; it stays down in between.
  void MouseButton(int button, bool down) {
    queued_.push_back({{"frame", 0}, {down ? "mouse_down" : "mouse_up", {{"button", button}}}});
  }
  // A finger going down or up at `at` (screen pixels) in the coming frame, fed with the keys.
  void Touch(int finger, Vector2 at, bool down) {
    queued_.push_back({{"frame", 0}, {down ? "down" : "up", {{"finger", finger}, {"x", at.x}, {"y", at.y}}}});
  }
  // Feeds the keys, fingers and mouse steps gathered since the last call, in the order they were gathered, as
  // script entries due in the next frame; call it just before that frame's step.
  ::testing::AssertionResult Feed() {
    if (queued_.empty()) return ::testing::AssertionSuccess();
    const int64_t next = Time::FrameCount() + 1;
    for (nlohmann::json& entry : queued_) entry["frame"] = next;
    auto script = InputScript::FromJson(std::exchange(queued_, nlohmann::json::array()));
    if (!script.Ok()) return ::testing::AssertionFailure() << script.ErrorMessage();
    script.Value().Feed(Input::State(), next, Time::State().unscaledTime + frameSeconds_);
    if (!script.Value().Finished()) return ::testing::AssertionFailure() << "an entry was left unfed";
    return ::testing::AssertionSuccess();
  }

 private:
  std::function<void()> step_;
  double frameSeconds_;
  nlohmann::json queued_ = nlohmann::json::array();
};

// One scripted tap on a world stepped by `frameSeconds`.
inline ::testing::AssertionResult ScriptedTap(World& world, Vector2 at, double frameSeconds = 1.0 / 60.0) {
  return ScriptedInput([&] { world.Step(frameSeconds); }, frameSeconds).Tap(at);
}
inline ::testing::AssertionResult ScriptedTap(World& world, GameObject* widget,
                                              double frameSeconds = 1.0 / 60.0) {
  return ScriptedInput([&] { world.Step(frameSeconds); }, frameSeconds).Tap(widget);
}

}  // namespace engine::testing
