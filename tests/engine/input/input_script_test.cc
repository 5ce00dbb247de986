/*
 * Checks that a JSON script of input actions is parsed, refused with a useful message, and played
 * into an InputState on the right frames. Playback tests mostly go through StartScript, which
 * parses the text, and ScriptRun, which steps a clock, feeds the script and then begins the
 * state's frame. The feed has to come before BeginFrame, since pushed events show up in the
 * state's queries from there on. The loading tests work on real files in the test temp directory
 * and look for the path and the reason in the error.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/time.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

// Runs a script against a fresh state at 60 frames a second, the way the headless loop does: the clock
// sums frame lengths, so its times carry the same rounding.
class ScriptRun {
 public:
  explicit ScriptRun(InputScript script) : script_(std::move(script)) {}
  InputState state;
  // The clock advances before the feed, so the first call plays frame 1 and an entry for frame 3
  // shows in the state right after the third call.
  void Next() {
    clock_.Advance(kFrame);
    script_.Feed(state, clock_.frameCount, clock_.unscaledTime);
    state.BeginFrame(clock_.unscaledTime);
  }
  // Returns with the given frame already begun. A frame that has been reached or passed does
  // nothing.
  void RunTo(int64_t frame) {
    while (clock_.frameCount < frame) Next();
  }
  // Coordinates are cut to whole numbers and touches are parted by spaces: finger 2 at (100, 200)
  // reads 2@100,200, and no touches give an empty string.
  std::string Touches() const {
    std::string text;
    for (const Touch& touch : state.Touches()) {
      text += (text.empty() ? "" : " ") + std::to_string(touch.fingerId) + "@" +
              std::to_string(static_cast<int>(touch.position.x)) + "," +
              std::to_string(static_cast<int>(touch.position.y));
    }
    return text;
  }
  const InputScript& Script() const { return script_; }

 private:
  InputScript script_;
  TimeState clock_;
};

// EXPECT is used because ASSERT cannot leave a function that returns a value. After a failed parse
// the run goes on with an empty script, so the missing value is not read.
ScriptRun StartScript(const std::string& json) {
  Result<InputScript> script = InputScript::Parse(json);
  EXPECT_TRUE(script.Ok()) << script.ErrorMessage();
  return ScriptRun(script.Ok() ? std::move(script).Value() : InputScript{});
}

// Messages are matched by fragments, so the wording around them may change while the entry, the
// key and the fault must stay. Entries count from 0: a bad second entry is entry [1].
TEST(InputScriptTest, BadScriptsNameTheEntryAndTheFault) {
  struct Case {
    const char* json;
    std::vector<std::string> expected;  // every one must be in the message
  };
  const Case cases[] = {
      {R"([{"frame":1,"tap":{"x":1,"y":2}},)", {"malformed JSON"}},
      {R"([{"frame":2e22222224,"tap":{"x":1,"y":2}}])", {"malformed JSON"}},  // number overflow
      {R"({"frame":1,"tap":{"x":1,"y":2}})", {"array"}},
      {R"([{"frame":1,"tap":{"x":1,"y":2}}, 7])", {"entry [1]", "object"}},
      {R"([{"tap":{"x":1,"y":2}}])", {"entry [0]", "\"frame\" or \"time\""}},
      {R"([{"frame":1,"time":0.5,"tap":{"x":1,"y":2}}])", {"entry [0]", "both"}},
      {R"([{"frame":-1,"tap":{"x":1,"y":2}}])", {"\"frame\"", ">= 0"}},
      {R"([{"frame":1.5,"tap":{"x":1,"y":2}}])", {"\"frame\"", "whole number"}},
      {R"([{"time":"soon","tap":{"x":1,"y":2}}])", {"\"time\""}},
      {R"([{"frame":1}])", {"no action"}},
      {R"([{"frame":1,"tapp":{"x":1,"y":2}}])", {"unknown key \"tapp\""}},
      {R"([{"frame":1,"down":{"x":1,"y":2},"up":{"x":1,"y":2}}])", {"more than one action"}},
      {R"([{"frame":1,"tap":{"x":1}}])", {"\"tap\"", "missing \"y\""}},
      {R"([{"frame":1,"tap":{"x":1,"y":"2"}}])", {"\"y\" must be a number"}},
      {R"([{"frame":1,"tap":{"finger":0.5,"x":1,"y":2}}])", {"\"finger\" must be a whole number"}},
      {R"([{"frame":1,"tap":{"x":1,"y":2,"z":3}}])", {"unknown field \"z\""}},
      {R"([{"frame":1,"mouse_move":{"finger":1,"x":1,"y":2}}])", {"unknown field \"finger\""}},
      {R"([{"frame":1,"mouse_down":{"button":9}}])", {"\"mouse_down\"", "\"button\" must be 0..4"}},
      {R"([{"frame":1,"tap":[1,2]}])", {"expected an object"}},
      {R"([{"frame":1,"key_down":"Shift"}])", {"\"key_down\"", "key name", "\"Shift\""}},
      {R"([{"frame":1,"key_up":5}])", {"\"key_up\"", "key name"}},
      {R"([{"frame":1,"text":5}])", {"\"text\"", "string"}},
      {R"([{"frame":1,"cancel":false}])", {"\"cancel\"", "true"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const Result<InputScript> script = InputScript::Parse(c.json);
    ASSERT_FALSE(script.Ok());
    for (const std::string& part : c.expected) {
      EXPECT_NE(script.ErrorMessage().find(part), std::string::npos) << script.ErrorMessage();
    }
  }
}

TEST(InputScriptTest, TapByFrameIsPressThenReleaseNextFrame) {
  ScriptRun run = StartScript(R"([{"frame":3,"tap":{"finger":2,"x":100,"y":200}}])");
  run.RunTo(2);
  EXPECT_EQ(run.Touches(), "");
  EXPECT_FALSE(run.Script().Finished());
  run.Next();
  ASSERT_EQ(run.state.Touches().size(), 1u);
  EXPECT_EQ(run.Touches(), "2@100,200");
  EXPECT_EQ(run.state.Touches()[0].phase, TouchPhase::Began);
  // The script counts as finished once the tap is fed on frame 3, though its release shows on
  // frame 4. A loop that stopped at Finished would not see the Ended touch.
  EXPECT_TRUE(run.Script().Finished());
  run.Next();
  ASSERT_EQ(run.state.Touches().size(), 1u);
  EXPECT_EQ(run.state.Touches()[0].phase, TouchPhase::Ended);
  run.Next();
  EXPECT_EQ(run.Touches(), "");
}

TEST(InputScriptTest, TimedActionsFireOnTheFirstFrameAtOrAfterTheirTime) {
  // 0.1 s is frame 6 at 60 frames a second, though the summed clock reads a hair less there.
  ScriptRun run = StartScript(R"([{"time":0.1,"key_down":"D"}, {"time":0.13,"key_up":"D"}])");
  run.RunTo(5);
  EXPECT_FALSE(run.state.GetKey(KeyCode::D));
  run.Next();
  EXPECT_TRUE(run.state.GetKeyDown(KeyCode::D));
  // The touch sits at 0,0 because this run sets no tap point for the lane.
  EXPECT_EQ(run.Touches(), "100@0,0");  // the lane binding turns it into a touch too
  // The release at 0.13 s falls between frame 7 (0.117 s) and frame 8 (0.133 s), so the key is
  // still held on frame 7 and goes up on frame 8.
  run.Next();
  EXPECT_TRUE(run.state.GetKey(KeyCode::D));
  run.Next();
  EXPECT_TRUE(run.state.GetKeyUp(KeyCode::D));
}

TEST(InputScriptTest, ActionsDueTogetherRunInScriptOrder) {
  // Frame 2 is at 0.033 s: the timed move and the framed move are both due; the later entry wins.
  ScriptRun run = StartScript(R"([
    {"frame":1,"down":{"x":0,"y":0}},
    {"time":0.02,"move":{"x":5,"y":0}},
    {"frame":2,"move":{"x":9,"y":0}},
    {"frame":5,"up":{"x":9,"y":0}},
    {"frame":4,"move":{"x":7,"y":0}}
  ])");
  // The move at 0.02 s is too late for frame 1 (0.017 s), which is why it meets the framed move on
  // frame 2.
  run.RunTo(2);
  EXPECT_EQ(run.Touches(), "0@9,0");
  run.RunTo(4);
  EXPECT_EQ(run.Touches(), "0@7,0");  // entries out of frame order still fire by frame
  run.Next();
  EXPECT_EQ(run.state.Touches().at(0).phase, TouchPhase::Ended);
}

// The first feed is already at frame 10, past both entries, and neither may be skipped because its
// frame has gone by. The keys differ, so both presses can show in the same frame.
TEST(InputScriptTest, LateFeedCatchesUpOnEverythingDue) {
  Result<InputScript> script =
      InputScript::Parse(R"([{"frame":2,"key_down":"A"},{"frame":4,"key_down":"B"}])");
  ASSERT_TRUE(script.Ok());
  InputState state;
  script.Value().Feed(state, 10, 1.0);
  state.BeginFrame(1.0);
  EXPECT_TRUE(state.GetKeyDown(KeyCode::A));
  EXPECT_TRUE(state.GetKeyDown(KeyCode::B));
  EXPECT_TRUE(script->Finished());
}

// A click and a key_press each stand for two edges, down on frame 1 and up on frame 2, so the
// script needs no entry for frame 2.
TEST(InputScriptTest, MouseKeyTextAndCancelActions) {
  ScriptRun run = StartScript(R"([
    {"frame":1,"click":{"x":30,"y":40}},
    {"frame":1,"key_press":"Escape"},
    {"frame":1,"text":"ok"},
    {"frame":3,"mouse_move":{"x":1,"y":2}},
    {"frame":3,"mouse_down":{"button":1}},
    {"frame":3,"key_down":"LeftShift"},
    {"frame":4,"cancel":true}
  ])");
  run.Next();
  EXPECT_TRUE(run.state.GetMouseButtonDown(0));
  EXPECT_EQ(run.Touches(), "0@30,40");
  EXPECT_TRUE(run.state.GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(run.state.InputString(), "ok");
  run.Next();
  EXPECT_TRUE(run.state.GetMouseButtonUp(0));
  EXPECT_TRUE(run.state.GetKeyUp(KeyCode::Escape));
  run.Next();
  EXPECT_EQ(run.state.MousePosition(), Vector2(1, 2));
  EXPECT_TRUE(run.state.GetMouseButton(1));
  EXPECT_TRUE(run.state.GetKey(KeyCode::LeftShift));
  // The cancel on frame 4 lifts the button and the key pressed on frame 3, with no mouse_up or
  // key_up in the script.
  run.Next();
  EXPECT_TRUE(run.state.GetMouseButtonUp(1));
  EXPECT_TRUE(run.state.GetKeyUp(KeyCode::LeftShift));
}

TEST(InputScriptTest, LoadsFromAFileAndReportsOneThatCannotBeRead) {
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "input_script_test.json";
  // The unnamed stream closes at the end of the statement, so the text is written out before Load
  // opens the file.
  std::ofstream(path) << R"([{"frame":1,"key_down":"Space"}])";
  Result<InputScript> script = InputScript::Load(path);
  ASSERT_TRUE(script.Ok()) << script.ErrorMessage();
  InputState state;
  script.Value().Feed(state, 1, kFrame);
  state.BeginFrame(kFrame);
  EXPECT_TRUE(state.GetKeyDown(KeyCode::Space));

  // Opening for output truncates the file, so this replaces the good script with one whose key
  // name is unknown.
  std::ofstream(path) << R"([{"frame":1,"key_down":"Spacebar"}])";
  script = InputScript::Load(path);
  ASSERT_FALSE(script.Ok());
  // A fault found while loading names the file as well as the entry, so both are looked for.
  EXPECT_NE(script.ErrorMessage().find(path.string()), std::string::npos) << script.ErrorMessage();
  EXPECT_NE(script.ErrorMessage().find("entry [0]"), std::string::npos) << script.ErrorMessage();
  std::filesystem::remove(path);

  script = InputScript::Load(path);
  ASSERT_FALSE(script.Ok());
  EXPECT_NE(script.ErrorMessage().find("cannot open"), std::string::npos) << script.ErrorMessage();
}

// A file past the cap, or one with no end (a device), is refused with the reason before it is read whole.
TEST(InputScriptTest, RefusesAFileTooBigOrNotRegular) {
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "input_script_big.json";
  std::ofstream(path) << "[]";
  // Grows the file to one byte past the cap, the smallest size that must be refused, without
  // writing that many bytes here.
  std::filesystem::resize_file(path, InputScript::kMaxFileBytes + 1);
  const struct {
    std::filesystem::path file;
    const char* reason;
  } cases[] = {{path, "more than the"}, {"/dev/zero", "not a regular file"}};
  for (const auto& c : cases) {
    Result<InputScript> script = InputScript::Load(c.file);
    ASSERT_FALSE(script.Ok()) << c.file;
    EXPECT_NE(script.ErrorMessage().find(c.reason), std::string::npos) << script.ErrorMessage();
    EXPECT_NE(script.ErrorMessage().find(c.file.string()), std::string::npos) << script.ErrorMessage();
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
