#include "tools/make_art/stage_script.h"

#include <string>
#include <vector>

namespace tapline {
namespace {

constexpr const char* kToolId = "StageTool";
constexpr const char* kEffectId = "StageEffect";

struct Call {
  const char* target;  // the id of a component of the script object
  const char* operation;
  nlohmann::ordered_json argument;  // {"string": …}, {"int": …}, … or null for none
};

struct TimedCalls {
  double seconds;
  std::vector<Call> calls;  // in order
};

// The neon week's stage shows what a stage can do to a song by name: it zooms the stage camera in (a little:
// the zoom is about the camera's centre, and the characters stand low in its frame) and out,
// flashes the whole frame through its full-screen pass and lets the flash fade, takes health, pulses the HUD
// and shakes the screen at set song times.
const std::vector<TimedCalls>& NeonWeekCalls() {
  static const std::vector<TimedCalls> kCalls = {
      {2.0, {{kToolId, "SetCameraZoom", {{"string", "1.12:0.5:OutQuad"}}}}},
      {2.5,
       {{kEffectId, "AddEffect", nullptr},
        {kEffectId, "SetShaderPropertyAutoResetValueToDefaultData", {{"string", "_Flash:0:2:1"}}},
        {kEffectId, "SetShaderProperty", {{"string", "_Flash:0.5:0.6"}}}}},
      {3.0, {{kToolId, "ChangeMainPlayerHealth", {{"int", -10}}}}},
      {4.0, {{kToolId, "AddCameraHudZoom54", {{"string", "0.1:0:0.3:OutBack"}}}}},
      {5.0, {{kToolId, "ScreenShakePosition", {{"string", "0.3,0.2:0.3,0.1"}}}}},
      {6.0, {{kToolId, "SetCameraZoom", {{"string", "1:0.5"}}}}},
  };
  return kCalls;
}

nlohmann::ordered_json TimedObject(const TimedCalls& timed, size_t index) {
  const std::string trigger = "StageCall" + std::to_string(index);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Call& call : timed.calls) {
    nlohmann::ordered_json entry = {{"target", {{"id", call.target}}}, {"operation", call.operation}};
    if (!call.argument.is_null()) entry["argument"] = call.argument;
    list.push_back(entry);
  }
  return {{"name", std::string(timed.calls.front().operation) + " at " +
                       std::to_string(static_cast<int>(timed.seconds * 1000)) + " ms"},
          {"components",
           {{{"type", "LogicTrigger"}, {"id", trigger}, {"fields", {{"OnTrigger", list}}}},
            {{"type", "TimeMusicTrigger"},
             {"fields", {{"timeTrigger", timed.seconds}, {"listTrigger", {{{"id", trigger}}}}}}}}}};
}

}  // namespace

nlohmann::ordered_json StageScript(std::string_view week) {
  if (week != "neon-week") return nullptr;
  nlohmann::ordered_json calls = nlohmann::ordered_json::array();
  for (size_t i = 0; i < NeonWeekCalls().size(); ++i) calls.push_back(TimedObject(NeonWeekCalls()[i], i));
  return {{"name", "Script"},
          {"components",
           {{{"type", "AnimationTool"}, {"id", kToolId}},
            {{"type", "SetFullScreenEffect"},
             {"id", kEffectId},
             {"fields", {{"cameraType", "MapCamera"}, {"material", {{"asset", "Effect/StagePulse"}}}}}}}},
          {"children", calls}};
}

}  // namespace tapline
