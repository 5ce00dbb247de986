#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/input/input_state.h"

namespace engine {

// Timed input for headless runs: a JSON array of entries, each with a "frame" (Time::FrameCount()) or a
// "time" (real seconds, the frame clock's unscaled time) and exactly one action:
//   "down" / "move" / "up" / "tap": {"finger": 0, "x": 100, "y": 200}   (finger defaults to 0)
//   "key_down" / "key_up" / "key_press": "D"                            (a KeyCode name)
//   "text": "abc"
//   "mouse_move": {"x": 1, "y": 2}    "mouse_down" / "mouse_up": {"button": 0}
//   "click": {"button": 0, "x": 1, "y": 2}
//   "cancel": true                                                       (focus lost)
// A tap, key press or click is a press now and a release one frame later. Presses and releases of a timed
// step carry its time as their event time, so a step between two frames is judged when it happened.
class InputScript {
 public:
  static Result<InputScript> Parse(std::string_view json);
  static Result<InputScript> FromJson(const nlohmann::json& entries);
  // Far above any hand-written or recorded script; a bigger file, or one that is no regular file, is
  // refused before it is read.
  static constexpr uintmax_t kMaxFileBytes = uintmax_t{16} << 20;
  static Result<InputScript> Load(const std::filesystem::path& path);

  // Pushes every action due by this frame, in script order; call it just before the frame's BeginFrame.
  void Feed(InputState& state, int64_t frame, double time);
  // Every action has been fed.
  bool Finished() const { return nextByFrame_ == byFrame_.size() && nextByTime_ == byTime_.size(); }

 private:
  enum class Op {
    Down,
    Move,
    Up,
    Tap,
    KeyDown,
    KeyUp,
    KeyPress,
    Text,
    MouseMove,
    MouseDown,
    MouseUp,
    Click,
    Cancel
  };
  struct Action {
    Op op = Op::Cancel;
    int id = 0;  // finger or mouse button
    Vector2 position;
    KeyCode key = KeyCode::None;
    std::string text;
  };
  struct Step {
    size_t order = 0;  // place in the script, which breaks ties between steps due together
    bool byTime = false;
    double when = 0;  // frame number or seconds
    Action action;
  };

  static Result<Step> ParseStep(const nlohmann::json& entry);
  static Result<Action> ParseAction(std::string_view name, const nlohmann::json& value);
  // `time`: the step's own time for a timed step, else InputState::kAtFrameStart.
  static void Push(InputState& state, const Action& action, double time);

  std::vector<Step> byFrame_, byTime_;  // each sorted by `when`, stable in script order
  size_t nextByFrame_ = 0, nextByTime_ = 0;
};

}  // namespace engine
