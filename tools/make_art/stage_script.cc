#include "tools/make_art/stage_script.h"

#include <string>
#include <vector>

namespace tapline {
namespace {

constexpr const char* kToolId = "StageTool";

struct TimedCall {
  double seconds;
  const char* operation;
  nlohmann::ordered_json argument;  // {"string": …}, {"int": …}, …
};

// The neon week's stage shows what a stage can do to a song by name: it zooms the stage camera in and out,
// takes health, pulses the HUD and shakes the screen at set song times.
const std::vector<TimedCall>& NeonWeekCalls() {
  static const std::vector<TimedCall> kCalls = {
      {2.0, "SetCameraZoom", {{"string", "1.5:0.5:OutQuad"}}},
      {3.0, "ChangeMainPlayerHealth", {{"int", -10}}},
      {4.0, "AddCameraHudZoom54", {{"string", "0.1:0:0.3:OutBack"}}},
      {5.0, "ScreenShakePosition", {{"string", "0.3,0.2:0.3,0.1"}}},
      {6.0, "SetCameraZoom", {{"string", "1:0.5"}}},
  };
  return kCalls;
}

nlohmann::ordered_json CallObject(const TimedCall& call, size_t index) {
  const std::string trigger = "StageCall" + std::to_string(index);
  return {
      {"name",
       std::string(call.operation) + " at " + std::to_string(static_cast<int>(call.seconds * 1000)) + " ms"},
      {"components",
       {{{"type", "LogicTrigger"},
         {"id", trigger},
         {"fields",
          {{"OnTrigger",
            {{{"target", {{"id", kToolId}}}, {"operation", call.operation}, {"argument", call.argument}}}}}}},
        {{"type", "TimeMusicTrigger"},
         {"fields", {{"timeTrigger", call.seconds}, {"listTrigger", {{{"id", trigger}}}}}}}}}};
}

}  // namespace

nlohmann::ordered_json StageScript(std::string_view week) {
  if (week != "neon-week") return nullptr;
  nlohmann::ordered_json calls = nlohmann::ordered_json::array();
  for (size_t i = 0; i < NeonWeekCalls().size(); ++i) calls.push_back(CallObject(NeonWeekCalls()[i], i));
  return {{"name", "Script"},
          {"components", {{{"type", "AnimationTool"}, {"id", kToolId}}}},
          {"children", calls}};
}

}  // namespace tapline
