/*
 * Turns a JSON array of timed actions into two sorted queues and replays them into an InputState.
 * Text passes from Load or Parse to FromJson, which has ParseStep and ParseAction read one entry
 * at a time; the first error ends the parse and gains the entry's index on its way up. Feed walks
 * each queue with a cursor that only moves forward, puts what is due back into script order and
 * lets Push turn each action into calls on the state. An action is therefore fed once, and callers
 * are expected to pass frames and times that rise.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/data/json_value.h"
#include "engine/io/files.h"

namespace engine {

namespace {

using nlohmann::json;

// Frame times are sums of frame lengths; an action at 0.5 s must not slip a frame over rounding.
constexpr double kTimeTolerance = 1e-6;

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Shape of an action's value: an object with an optional id field and an optional point, or a plain value.
enum class Payload { Object, KeyName, Text, Flag };

// What a row of the action table expects of its value. `idField` and `point` count only for
// Payload::Object; the other kinds return before they are looked at.
struct PayloadSpec {
  Payload payload;
  std::string_view idField = {};  // "finger" or "button"; defaults to 0
  bool point = false;             // needs "x" and "y"
};

Result<int> ReadId(const json& object, std::string_view field) {
  const auto it = object.find(field);
  if (it == object.end()) return 0;
  if (!it->is_number_integer()) return Error{Quoted(field) + " must be a whole number"};
  // Read as 64 bits so that 3000000000 reaches the range check below instead of being cut to an
  // int first.
  const auto id = it->get<int64_t>();
  if (field == "button" && (id < 0 || id >= InputState::kMouseButtonCount)) {
    return Error{"\"button\" must be 0.." + std::to_string(InputState::kMouseButtonCount - 1)};
  }
  if (id < INT32_MIN || id > INT32_MAX) return Error{Quoted(field) + " is out of range"};
  return static_cast<int>(id);
}

// Unlike an id, a coordinate has no default: a missing one is an error. Whole numbers and
// fractions are both accepted.
Result<float> ReadCoordinate(const json& object, std::string_view field) {
  const auto it = object.find(field);
  if (it == object.end()) return Error{"missing " + Quoted(field)};
  if (!it->is_number()) return Error{Quoted(field) + " must be a number"};
  return it->get<float>();
}

}  // namespace

Result<InputScript> InputScript::Parse(std::string_view text) {
  Result<json> entries = ParseJson(text);
  if (!entries) return Error{"input script: " + entries.ErrorMessage()};
  return FromJson(entries.Value());
}

Result<InputScript> InputScript::Load(const std::filesystem::path& path) {
  const auto refused = [&](const std::string& why) {
    return Error{"input script " + path.string() + ": " + why};
  };
  // The error_code overloads report a failed lookup through `error` instead of throwing, so it can
  // be returned as a Result.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) return refused("cannot open the file: " + error.message());
  // Tested before the size, which means nothing for a directory or a pipe; reading a pipe could
  // also block.
  if (!std::filesystem::is_regular_file(status)) return refused("not a regular file");
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return refused("cannot open the file: " + error.message());
  if (size > kMaxFileBytes)
    return refused("has " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxFileBytes) +
                   " allowed");
  Result<std::string> text = Files::ReadAllText(path);
  if (!text) return refused(text.ErrorMessage());
  // The file may have grown since it was measured.
  if (text->size() > kMaxFileBytes) return refused("grew past " + std::to_string(kMaxFileBytes) + " bytes");
  Result<InputScript> script = Parse(text.Value());
  // Parse already begins its messages with "input script", so only the path is put in front here,
  // not the whole prefix of `refused`.
  if (!script) return Error{path.string() + ": " + script.ErrorMessage()};
  return script;
}

// One bad entry refuses the whole script; no partly filled one is returned.
Result<InputScript> InputScript::FromJson(const json& entries) {
  if (!entries.is_array()) return Error{"input script: expected an array of timed actions"};
  InputScript script;
  for (size_t i = 0; i < entries.size(); ++i) {
    Result<Step> step = ParseStep(entries[i]);
    if (!step) return Error{"input script entry [" + std::to_string(i) + "]: " + step.ErrorMessage()};
    // Numbered across the whole array, not per queue, because the split below loses where frame
    // steps and timed steps stood relative to each other.
    step.Value().order = i;
    (step->byTime ? script.byTime_ : script.byFrame_).push_back(std::move(step).Value());
  }
  // Entries may be written in any order, but Feed stops at the first step that is not yet due, so
  // each queue has to ascend by `when`.
  for (std::vector<Step>* steps : {&script.byFrame_, &script.byTime_}) {
    std::ranges::stable_sort(*steps, {}, &Step::when);
  }
  return script;
}

Result<InputScript::Step> InputScript::ParseStep(const json& entry) {
  if (!entry.is_object()) return Error{"expected an object"};
  Step step;
  bool hasFrame = false, hasTime = false, hasAction = false;
  for (const auto& [key, value] : entry.items()) {
    if (key == "frame") {
      if (!value.is_number_integer() || value.get<int64_t>() < 0) {
        return Error{"\"frame\" must be a whole number >= 0"};
      }
      hasFrame = true;
      // Held as a double so that frame numbers and seconds share one field and one sort; `byTime`
      // tells which of the two it is.
      step.when = static_cast<double>(value.get<int64_t>());
    } else if (key == "time") {
      if (!value.is_number() || value.get<double>() < 0) return Error{"\"time\" must be a number >= 0"};
      hasTime = true;
      step.when = value.get<double>();
    } else {
      // Any key other than "frame" and "time" is taken for an action, so a misspelt "fram" comes
      // back from here as an unknown key.
      Result<Action> action = ParseAction(key, value);
      if (!action) return Error{action.ErrorMessage()};
      // The JSON object iterates its keys sorted by name, so the "second" action is the later one
      // alphabetically, not necessarily as written.
      if (hasAction) return Error{"more than one action (" + Quoted(key) + " is the second)"};
      hasAction = true;
      step.action = std::move(action).Value();
    }
  }
  // Equal flags mean that both were given or neither. With both, `when` was written twice, but the
  // step is refused here before that value is used.
  if (hasFrame == hasTime) {
    return Error{hasFrame ? "has both \"frame\" and \"time\"" : "needs \"frame\" or \"time\""};
  }
  if (!hasAction) return Error{"has no action"};
  step.byTime = hasTime;
  return step;
}

// Looks the name up in a table whose row gives both the operation and the shape of its value. Key
// names, text and flags are finished inside the switch; only object values go on to the field
// checks after it.
Result<InputScript::Action> InputScript::ParseAction(std::string_view name, const json& value) {
  struct Spec {
    std::string_view name;
    Op op;
    PayloadSpec payload;
  };
  static constexpr PayloadSpec kFingerPoint{Payload::Object, "finger", true};
  static constexpr PayloadSpec kButton{Payload::Object, "button", false};
  static constexpr Spec kActions[] = {
      {"down", Op::Down, kFingerPoint},
      {"move", Op::Move, kFingerPoint},
      {"up", Op::Up, kFingerPoint},
      {"tap", Op::Tap, kFingerPoint},
      {"key_down", Op::KeyDown, {Payload::KeyName}},
      {"key_up", Op::KeyUp, {Payload::KeyName}},
      {"key_press", Op::KeyPress, {Payload::KeyName}},
      {"text", Op::Text, {Payload::Text}},
      {"mouse_move", Op::MouseMove, {Payload::Object, {}, true}},
      {"mouse_down", Op::MouseDown, kButton},
      {"mouse_up", Op::MouseUp, kButton},
      {"click", Op::Click, {Payload::Object, "button", true}},
      {"cancel", Op::Cancel, {Payload::Flag}},
  };
  const auto spec = std::ranges::find(kActions, name, &Spec::name);
  if (spec == std::end(kActions)) return Error{"unknown key " + Quoted(name)};
  const auto fail = [&](const std::string& why) { return Error{Quoted(name) + ": " + why}; };

  Action action;
  action.op = spec->op;
  switch (spec->payload.payload) {
    case Payload::KeyName: {
      // A value that is not a string takes the same path as an unknown key name, so both get the
      // one message below.
      const auto key = value.is_string() ? KeyCodeFromName(value.get<std::string>()) : std::nullopt;
      if (!key) return fail("expected a key name such as \"D\" or \"LeftArrow\", got " + value.dump());
      action.key = *key;
      return action;
    }
    case Payload::Text:
      if (!value.is_string()) return fail("expected a string");
      action.text = value.get<std::string>();
      return action;
    case Payload::Flag:
      // Compared as JSON, so 1 and "true" are refused just as false is.
      if (value != true) return fail("expected true");
      return action;
    case Payload::Object:
      break;
  }
  if (!value.is_object()) return fail("expected an object");
  // Checked before the fields are read, since a misspelt "fingr" in a "tap" would otherwise
  // quietly leave the finger at 0.
  for (const auto& [field, fieldValue] : value.items()) {
    const bool known =
        field == spec->payload.idField || (spec->payload.point && (field == "x" || field == "y"));
    if (!known) return fail("unknown field " + Quoted(field));
  }
  if (!spec->payload.idField.empty()) {
    const Result<int> id = ReadId(value, spec->payload.idField);
    if (!id) return fail(id.ErrorMessage());
    action.id = *id;
  }
  if (spec->payload.point) {
    const Result<float> x = ReadCoordinate(value, "x");
    if (!x) return fail(x.ErrorMessage());
    const Result<float> y = ReadCoordinate(value, "y");
    if (!y) return fail(y.ErrorMessage());
    action.position = {*x, *y};
  }
  return action;
}

void InputScript::Feed(InputState& state, int64_t frame, double time) {
  std::vector<const Step*> due;
  // `<=` rather than `==` lets steps of skipped frames catch up: after a call for frame 3, one for
  // frame 6 also feeds those of 4 and 5.
  for (; nextByFrame_ < byFrame_.size() && byFrame_[nextByFrame_].when <= static_cast<double>(frame);
       ++nextByFrame_) {
    due.push_back(&byFrame_[nextByFrame_]);
  }
  for (; nextByTime_ < byTime_.size() && byTime_[nextByTime_].when <= time + kTimeTolerance; ++nextByTime_) {
    due.push_back(&byTime_[nextByTime_]);
  }
  // The queues were drained one after the other. If entry 0 is at time 0.5 and entry 1 at frame
  // 30, and both are due now, `due` holds 1, 0 before the sort and 0, 1 after it. Timed steps due
  // in the same call also go in script order, even where a later entry has the earlier time.
  std::ranges::sort(due, {}, &Step::order);
  for (const Step* step : due)
    Push(state, step->action, step->byTime ? step->when : InputState::kAtFrameStart);
}

// Releases are pushed right after their press: the state shows them one frame apart.
void InputScript::Push(InputState& state, const Action& action, double time) {
  // `op` decides which fields of the action are read; the rest still hold their defaults. Moves,
  // text and cancel are pushed without a time.
  switch (action.op) {
    case Op::Down:
      state.PushPointerDown(action.id, action.position, time);
      break;
    case Op::Move:
      state.PushPointerMove(action.id, action.position);
      break;
    case Op::Up:
      state.PushPointerUp(action.id, action.position, time);
      break;
    case Op::Tap:
      state.PushPointerDown(action.id, action.position, time);
      state.PushPointerUp(action.id, action.position, time);
      break;
    case Op::KeyDown:
      state.PushKeyDown(action.key, time);
      break;
    case Op::KeyUp:
      state.PushKeyUp(action.key, time);
      break;
    case Op::KeyPress:
      state.PushKeyDown(action.key, time);
      state.PushKeyUp(action.key, time);
      break;
    case Op::Text:
      state.PushText(action.text);
      break;
    case Op::MouseMove:
      state.PushMouseMove(action.position);
      break;
    case Op::MouseDown:
      state.PushMouseButtonDown(action.id, time);
      break;
    case Op::MouseUp:
      state.PushMouseButtonUp(action.id, time);
      break;
    case Op::Click:
      // The button calls carry no position, so the mouse has to be moved first for the press to
      // land at the click's point.
      state.PushMouseMove(action.position);
      state.PushMouseButtonDown(action.id, time);
      state.PushMouseButtonUp(action.id, time);
      break;
    case Op::Cancel:
      state.PushCancelAll();
      break;
  }
}

}  // namespace engine
