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
// and shakes the screen at set song times. The flash lifts the stage only to a twentieth of white, as the
// chorus flash does: the first notes are already falling then, and a brighter stage washes the light notes
// out.
const std::vector<TimedCalls>& NeonWeekCalls() {
  static const std::vector<TimedCalls> kCalls = {
      {2.0, {{kToolId, "SetCameraZoom", {{"string", "1.12:0.5:OutQuad"}}}}},
      {2.5,
       {{kEffectId, "AddEffect", nullptr},
        {kEffectId, "SetShaderPropertyAutoResetValueToDefaultData", {{"string", "_Flash:0:2:1"}}},
        {kEffectId, "SetShaderProperty", {{"string", "_Flash:0.5:0.05"}}}}},
      {3.0, {{kToolId, "ChangeMainPlayerHealth", {{"int", -10}}}}},
      {4.0, {{kToolId, "AddCameraHudZoom54", {{"string", "0.1:0:0.3:OutBack"}}}}},
      {5.0, {{kToolId, "ScreenShakePosition", {{"string", "0.3,0.2:0.3,0.1"}}}}},
      {6.0, {{kToolId, "SetCameraZoom", {{"string", "1:0.5"}}}}},
      {7.0, {{kToolId, "ShowTextGameController", {{"int", 10}}}}},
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

// --- The word puzzle the neon week's stage pops up over its songs ------------------------------------------

constexpr const char* kPuzzleId = "WordPuzzle";
// The puzzle is drawn by the lanes' camera over the stage and the tracks but under the notes, so none is
// hidden while it shows.
constexpr int kPuzzleOrder = 2;
constexpr const char* kOutcomeId = "WordOutcome";
constexpr int kLetterSlots = 8;

nlohmann::ordered_json Rect(double minX, double minY, double maxX, double maxY) {
  return {{"type", "RectTransform"},
          {"fields", {{"anchorMin", {minX, minY}}, {"anchorMax", {maxX, maxY}}, {"sizeDelta", {0, 0}}}}};
}

nlohmann::ordered_json Image(const std::string& sprite, nlohmann::ordered_json color = nullptr) {
  nlohmann::ordered_json fields = {{"raycastTarget", false}};
  if (!sprite.empty()) fields["sprite"] = {{"asset", "Sprites/Word/" + sprite}};
  if (!color.is_null()) fields["color"] = color;
  if (!sprite.empty()) fields["preserveAspect"] = true;
  return {{"type", "UiImage"}, {"fields", fields}};
}

nlohmann::ordered_json Label(const std::string& id, const std::string& text, int size,
                             nlohmann::ordered_json color) {
  return {{"type", "UiText"},
          {"id", id},
          {"fields",
           {{"text", text},
            {"fontSize", size},
            {"bestFit", true},
            {"minSize", 14},
            {"maxSize", size},
            {"color", color},
            {"alignment", "MiddleCenter"},
            {"bold", true},
            {"raycastTarget", false}}}};
}

nlohmann::ordered_json Outcome(const char* text) {
  return nlohmann::ordered_json::array(
      {{{"target", {{"id", kOutcomeId}}}, {"operation", "SetText"}, {"argument", {{"string", text}}}},
       {{"target", {{"id", std::string(kOutcomeId) + "Line"}}},
        {"operation", "SetActive"},
        {"argument", {{"bool", true}}}}});
}

// The letter pictures the slots draw from: both frames of A to Z and of the question mark.
nlohmann::ordered_json LetterPictures() {
  nlohmann::ordered_json pictures = nlohmann::ordered_json::array();
  std::string names;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    for (int frame = 0; frame < 2; ++frame)
      pictures.push_back({{"asset", std::string("Sprites/Word/") + letter + "000" + std::to_string(frame)}});
  for (int frame = 0; frame < 2; ++frame)
    pictures.push_back({{"asset", "Sprites/Word/1QUESTION000" + std::to_string(frame)}});
  return pictures;
}

// The puzzle: a board across the middle of the screen, under the HUD's top rows, with the countdown, the row
// of covered letters and the shuffled letter keys; under it the line that tells the outcome, which each event
// list writes, kept above the tap line's arrows on a wide screen too. A right letter also pulses the HUD, a
// wrong one costs health and the whole word gives some back.
nlohmann::ordered_json WordPuzzle() {
  nlohmann::ordered_json slots = nlohmann::ordered_json::array(), keys = nlohmann::ordered_json::array();
  nlohmann::ordered_json slotRefs = nlohmann::ordered_json::array(),
                         labelRefs = nlohmann::ordered_json::array();
  constexpr double kLeft = 0.04, kCell = 0.12;
  for (int i = 0; i < kLetterSlots; ++i) {
    const double left = kLeft + i * kCell;
    const std::string slot = "WordSlot" + std::to_string(i), label = "WordKey" + std::to_string(i);
    slots.push_back(
        {{"name", "Slot" + std::to_string(i)},
         {"components",
          {Rect(left, 0.38, left + kCell * 0.9, 0.7),
           Image(""),
           {{"type", "ImageAnimate"}, {"id", slot}, {"fields", {{"timeChange", 0.35}, {"isLoop", true}}}}}},
         {"children", {{{"name", "Cover"}, {"components", {Rect(0, 0, 1, 1), Image("cover")}}}}}});
    keys.push_back(
        {{"name", "Key" + std::to_string(i)},
         {"components",
          {Rect(left, 0.06, left + kCell * 0.9, 0.32),
           {{"type", "UiImage"},
            {"fields", {{"sprite", {{"asset", "Sprites/Word/key"}}}, {"preserveAspect", true}}}},
           {{"type", "Button"}}}},
         {"children",
          {{{"name", "Label"},
            {"components", {Rect(0, 0.1, 1, 0.9), Label(label, "", 40, {0.08, 0.06, 0.16, 1.0})}}}}}});
    slotRefs.push_back({{"id", slot}});
    labelRefs.push_back({{"id", label}});
  }
  nlohmann::ordered_json board = {
      {"name", "Board"},
      {"components", {Rect(0.03, 0.435, 0.97, 0.705), Image("", {0.1, 0.07, 0.2, 0.92})}},
      {"children",
       {{{"name", "Title"},
         {"components",
          {Rect(0.04, 0.78, 0.7, 0.96), Label("WordTitle", "Spell the word!", 34, {0.97, 0.97, 1.0, 1.0})}}},
        {{"name", "Countdown"},
         {"components",
          {Rect(0.72, 0.78, 0.96, 0.96),
           Label("WordCountdownText", "", 34, {1.0, 0.78, 0.15, 1.0}),
           {{"type", "TimeCountDown"},
            {"id", "WordCountdown"},
            {"fields", {{"text", {{"id", "WordCountdownText"}}}, {"endTxt", "s"}}}}}}},
        {{"name", "Slots"}, {"components", {Rect(0, 0, 1, 1)}}, {"children", slots}},
        {{"name", "Keys"}, {"components", {Rect(0, 0, 1, 1)}}, {"children", keys}}}}};
  nlohmann::ordered_json words = nlohmann::ordered_json::array(
      {{{"time", 6}, {"percent", 45}, {"listText", {"GLOW", "BEAT", "NEON"}}},
       {{"time", 10}, {"percent", 40}, {"listText", {"TEMPO", "DANCE", "READY?"}}},
       {{"time", 14}, {"percent", 15}, {"listText", {"ENCORE", "RHYTHM", "SPARKLE"}}}});
  nlohmann::ordered_json right = Outcome("Right letter!");
  right.push_back({{"target", {{"id", kToolId}}},
                   {"operation", "AddCameraHudZoom54"},
                   {"argument", {{"string", "0.05:0:0.2:OutBack"}}}});
  nlohmann::ordered_json wrong = Outcome("Wrong letter!");
  wrong.push_back(
      {{"target", {{"id", kToolId}}}, {"operation", "ChangeMainPlayerHealth"}, {"argument", {{"int", -10}}}});
  nlohmann::ordered_json complete = Outcome("Word complete!");
  complete.push_back(
      {{"target", {{"id", kToolId}}}, {"operation", "ChangeMainPlayerHealth"}, {"argument", {{"int", 10}}}});
  return {
      {"name", "Word puzzle"},
      {"components",
       {{{"type", "Canvas"}, {"fields", {{"renderMode", "ScreenSpaceCamera"}, {"sortingOrder", kPuzzleOrder}}}},
        {{"type", "CanvasScaler"},
         {"fields", {{"uiScaleMode", "ScaleWithScreenSize"}, {"referenceResolution", {720, 1280}}}}},
        {{"type", "GraphicRaycaster"}},
        {{"type", "TextGameController"},
         {"id", kPuzzleId},
         {"fields",
          {{"dataConfig", words},
           {"timeCountDown", {{"id", "WordCountdown"}}},
           {"missingAlphaBet", LetterPictures()},
           {"missingTextList", slotRefs},
           {"textList", labelRefs},
           {"onTrueText", right},
           {"onWrongText", wrong},
           {"onCompleteText", complete},
           {"onOutOfTime", Outcome("Time's up!")},
           {"onClose",
            nlohmann::ordered_json::array({{{"target", {{"id", kToolId}}},
                                            {"operation", "AddCameraHudZoom54"},
                                            {"argument", {{"string", "0.08:0:0.3:OutBack"}}}}})}}}}}},
      {"children",
       {{{"name", "Panel"}, {"active", false}, {"components", {Rect(0, 0, 1, 1)}}, {"children", {board}}},
        {{"name", "Outcome"},
         {"id", std::string(kOutcomeId) + "Line"},
         {"active", false},
         {"components", {Rect(0.1, 0.38, 0.9, 0.43), Label(kOutcomeId, "", 34, {1.0, 0.78, 0.15, 1.0})}}}}}};
}

}  // namespace

nlohmann::ordered_json StageScript(std::string_view week) {
  if (week != "neon-week") return nullptr;
  nlohmann::ordered_json calls = nlohmann::ordered_json::array();
  for (size_t i = 0; i < NeonWeekCalls().size(); ++i) calls.push_back(TimedObject(NeonWeekCalls()[i], i));
  calls.push_back(WordPuzzle());
  return {{"name", "Script"},
          {"components",
           {{{"type", "AnimationTool"}, {"id", kToolId}},
            {{"type", "SetFullScreenEffect"},
             {"id", kEffectId},
             {"fields", {{"cameraType", "MapCamera"}, {"material", {{"asset", "Effect/StagePulse"}}}}}}}},
          {"children", calls}};
}

}  // namespace tapline
