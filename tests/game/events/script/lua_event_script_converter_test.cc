// Event scripts read as text: which blocks and lines become records, at which steps and beats, and how
// failures keep what was made before them.
#include "game/events/script/lua_event_script_converter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/files.h"
#include "engine/text/number_format.h"
#include "game/events/data_event_handler.h"
#include "tapline_test_paths.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Holds script conversion to exact expected records and error texts. Fixture scripts go through
// Convert, which normalises the conditions once and then runs ConvertBlocks twice over the same
// text, gathering records and errors side by side. The start times rest on the single tempo
// segment that the test fixture puts on the stage handler. The remaining tests call the
// converter's static functions directly with small inputs, so a failing fixture can be traced to
// normalising, blank squeezing or the parsing of one call line.
struct Record {
  std::string eventName, tag, eventData1, eventData2, eventData3;
  float startTime;
};

// Leaves out the event name and the data values, so the fixture table compares only the call, its
// order and its time. Whole times print without decimals, as in "mark(1) @ 1".
std::string Brief(const NoteEventData& record) {
  return record.tag + " @ " + engine::NumberFormat::ToString(record.startTime);
}

class ScriptConversionTest : public engine::testing::WorldTest {
 protected:
  ScriptConversionTest() {
    timing_ = engine::GameObject::Create("Stage")->AddComponent<DataEventHandler>();
    // With this segment a beat lasts 0.5 s and a step 0.125 s, which is how the expected times are
    // to be read: beat 2 is due at 1, and step 65 at 8.125.
    BPMInfo segment(0, 0, 120, 120);
    // Step 1000 and beat 250 are the same moment, four steps to a beat, and lie at 125 s. The last
    // record of wide_range.lua falls exactly there, so lowering these ends can change its expected
    // times.
    segment.curStepAtEndTime = 1000;
    segment.curBeatAtEndTime = 250;
    timing_->listBPMChanged = {segment};
  }

  static std::string Fixture(const std::string& name) {
    // The directory macro must expand to a string literal, because it is joined to "/events/" by
    // the compiler.
    const auto text = engine::Files::ReadAllText(TAPLINE_TEST_DATA_DIR "/events/" + name);
    // EXPECT and not ASSERT, since a gtest ASSERT returns without a value and cannot stand in a
    // function that returns a string. An unreadable fixture is reported by name, and the test goes
    // on with empty text.
    EXPECT_TRUE(text.Ok()) << name;
    return text.Ok() ? text.Value() : std::string();
  }

  // Both passes over the normalised script, as the stage reads it; the errors of each pass.
  std::vector<NoteEventData> Convert(const std::string& script, std::vector<std::string>& errors) const {
    std::vector<NoteEventData> records;
    const engine::Result<std::string> normalized = LuaEventScriptConverter::NormalizeConditions(script);
    // A script that fails to normalise reaches neither pass, so the caller gets no records and
    // exactly one error.
    if (!normalized) {
      errors.push_back(normalized.ErrorMessage());
      return records;
    }
    // The pass with byBeat false comes first and its records stay in front. The joined list is
    // therefore not sorted by time: beat_step_beat.lua gives 1, 1 and then 0.5.
    for (const bool byBeat : {false, true}) {
      ScriptConversion pass = LuaEventScriptConverter::ConvertBlocks(timing_, *normalized, byBeat);
      // Records are taken before the error is looked at, because a pass that fails part way still
      // hands over what it made. In bad_condition.lua, mark(1) at 0.5 survives the unreadable line
      // after it.
      records.insert(records.end(), pass.records.begin(), pass.records.end());
      // An error does not end the loop. The second pass runs even when the first one failed, so
      // one script can report two errors.
      if (!pass.error.empty()) errors.push_back(pass.error);
    }
    return records;
  }

  // Points to a component on the "Stage" object and does not own it. Tests may change its tempo
  // list before converting.
  DataEventHandler* timing_ = nullptr;
};

TEST_F(ScriptConversionTest, FixturesGiveTheirRecordsInBlockLineAndListOrder) {
  struct Case {
    const char* fixture;
    std::vector<std::string> records;
    std::vector<std::string> errors;
  };
  // Each row names a fixture, its records in exact order and its exact error texts. Rows with both
  // records and an error show that a failure keeps earlier work, while overflow.lua yields an
  // error alone.
  const std::vector<Case> cases = {
      {"beat_only.lua", {"mark(1) @ 1", "function onSongStart() @ 1", "mark(9) @ 1", "mark(9) @ 0"}, {}},
      {"exact_step.lua", {"mark(1) @ 2"}, {}},
      {"range.lua", {"mark(1) @ 8.125", "mark(1) @ 8.25", "mark(1) @ 8.375"}, {}},
      {"equality_list.lua", {"mark(1) @ 2", "mark(1) @ 4"}, {}},
      {"modulo.lua", {}, {}},
      {"beat_after_step.lua",
       {"mark(1) @ 1", "mark(1) @ 1.125", "mark(2) @ 1", "mark(2) @ 1.125", "mark(2) @ 2"},
       {}},
      {"beat_step_beat.lua", {"mark(2) @ 1", "mark(3) @ 1", "mark(1) @ 0.5"}, {}},
      {"song_start_twice.lua",
       {"mark(1) @ 0.5", "mark(2) @ 0.5", "mark(0) @ 0", "mark(2) @ 1", "mark(0) @ 0"},
       {}},
      {"no_headers.lua", {}, {}},
      {"same_beat_twice.lua", {"mark(1) @ 1", "mark(2) @ 1"}, {}},
      {"blanks_crlf.lua", {"mark(1) @ 0.5", "mark(1) @ 0.625"}, {}},
      {"legend.lua", {"mark(2) @ 0.5", "mark(0) @ 0"}, {}},
      {"wide_range.lua",
       {"mark(1) @ 123.75", "mark(1) @ 123.875", "mark(1) @ 124", "mark(1) @ 124.125", "mark(1) @ 124.25",
        "mark(1) @ 124.375", "mark(1) @ 124.5", "mark(1) @ 124.625", "mark(1) @ 124.75", "mark(1) @ 124.875",
        "mark(1) @ 125"},
       {}},
      {"bad_condition.lua",
       {"mark(1) @ 0.5"},
       {"the number '4andx' is unreadable in line 'if curBeat == 4 and x then'"}},
      {"overflow.lua", {}, {"the step number '99999999999' is out of range"}},
      {"no_then.lua", {"mark(1) @ 0.5"}, {"a condition without \"then\" in line 'if curBeat == 2'"}},
      {"part_without_equality.lua",
       {"mark(1) @ 0.5"},
       {"a part without \"==\" in line 'if curBeat == 4 or curBeat > 2 then'"}},
      {"song_start_without_close.lua",
       {"mark(1) @ 0.5", "function onSongStart() @ 0.5", "mark(0) @ 0.5"},
       {"\"function onSongStart()\" has no \"end\""}},
      {"call_error.lua",
       {"mark(1) @ 0.5"},
       {"the call needs 2 arguments in line ' -- setTextString names a call'"}},
  };
  for (const Case& c : cases) {
    // A fresh list for each case, since Convert appends to it and never clears it.
    std::vector<std::string> errors;
    std::vector<std::string> records;
    // Convert is called once, before the first turn of the loop, so the errors are complete by the
    // time they are compared below.
    for (const NoteEventData& record : Convert(Fixture(c.fixture), errors)) records.push_back(Brief(record));
    EXPECT_EQ(records, c.records) << c.fixture;
    EXPECT_EQ(errors, c.errors) << c.fixture;
  }
}

TEST_F(ScriptConversionTest, RecordsCarryTheirCallsValuesAndAreDueByTimeAlone) {
  std::vector<std::string> errors;
  const std::vector<NoteEventData> records = Convert(Fixture("calls.lua"), errors);
  EXPECT_TRUE(errors.empty());
  // The blank after a comma stays in the value, as in " Hello" and " 1.2", while the quotes are
  // dropped. The triggerEvent form in the first row gives its values without that blank.
  const std::vector<Record> expected = {
      {"Change Character", "Change Character- opponent- Orin", "opponent", "Orin", "", 0.5f},
      {"Lyric", "makeLuaText-lyrics- Hello", "lyrics", " Hello", "", 0},
      {"Set Cam Zoom", "doTweenZoom- camGame- 1.2", " 1.2", " 0.5", "", 0},
  };
  // Must stop the test on a mismatch, because the loop below indexes the records by the expected
  // size.
  ASSERT_EQ(records.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(records[i].eventName, expected[i].eventName) << i;
    EXPECT_EQ(records[i].tag, expected[i].tag) << i;
    EXPECT_EQ(records[i].eventData1, expected[i].eventData1) << i;
    EXPECT_EQ(records[i].eventData2, expected[i].eventData2) << i;
    EXPECT_EQ(records[i].eventData3, expected[i].eventData3) << i;
    EXPECT_FLOAT_EQ(records[i].startTime, expected[i].startTime) << i;
    // The id, step and beat stay at -1 even though the record came from a step or beat condition.
    // Only startTime says when it is due.
    EXPECT_EQ(records[i].id, -1);
    EXPECT_TRUE(records[i].mustHitSection);
    EXPECT_EQ(records[i].curStep, -1);
    EXPECT_EQ(records[i].curBeat, -1);
  }

  // Without a tempo segment a beat cannot be turned into a time, so the record is still made but
  // gets -1. The at(0) call throws if no record came back, instead of reading past the end.
  timing_->listBPMChanged.clear();
  EXPECT_EQ(Convert("if curBeat == 8 then\nmark(1)\n", errors).at(0).startTime, -1) << "no tempo: never due";
}

TEST_F(ScriptConversionTest, ConditionsAndBlanksAreRewrittenByLinearScans) {
  struct Case {
    std::string in;
    std::string out;
  };
  // Step numbers become beats by whole division by 4: 18 gives 4, 64 gives 16, and a modulus of 2
  // gives 0. Only "==" or "%" followed by a number is rewritten. Other comparisons, a name such as
  // curStepp, and "= =" with a gap stay as they were.
  const std::vector<Case> normalized = {
      {"if curStep == 18 then", "if curBeat == 4 then"},
      {"curStep==64", "curBeat == 16"},
      {"curStep\t%\u00a0 8 and curStep % 2", "curBeat % 2 and curBeat % 0"},
      {"curStep == x, curStep >= 8, curStepp == 4", "curStep == x, curStep >= 8, curStepp == 4"},
      {"curStep = = 4", "curStep = = 4"},
  };
  for (const Case& c : normalized)
    EXPECT_EQ(*LuaEventScriptConverter::NormalizeConditions(c.in), c.out) << c.in;

  // A run of blanks, tabs and wide Unicode spaces included, becomes one plain space. Line breaks
  // inside the text are kept, but breaks and blanks at either end go.
  const std::vector<Case> squeezed = {
      {"  if \t curStep\u3000== 4  ", "if curStep == 4"},
      {"a \r\n\t b", "a \r\n b"},
      {"\r\n x \r\n", "x"},
      {"", ""},
  };
  for (const Case& c : squeezed) EXPECT_EQ(LuaEventScriptConverter::SqueezeBlanks(c.in), c.out) << c.in;

  // A run of 200000 blanks makes repeated rescanning very slow and recursion per character very
  // deep. The results must still be the short ones, with step 40 becoming beat 10.
  const std::string deep(200000, ' ');
  EXPECT_EQ(LuaEventScriptConverter::SqueezeBlanks("a" + deep + "b"), "a b");
  EXPECT_EQ(*LuaEventScriptConverter::NormalizeConditions("curStep" + deep + "==" + deep + "40"),
            "curBeat == 10");
}

TEST(CallLineParser, CallLinesBecomeOneRecordPerStepThenBeatOrAClearError) {
  struct Case {
    const char* line;
    std::vector<std::string> expected;  // eventName | tag | value 1 | value 2 | value 3, one per record
    // Empty means the line must parse. It may still give no record, as "end" and the empty line
    // do.
    std::string error;
  };
  // Arguments are cut at every comma, even inside quotes or nested brackets: 'Hello, world' leaves
  // only " Hello" in the record, and doTween(1,2,3,4) inside a triggerEvent is spread over the
  // values. The blank after a comma also counts, which is why the two 'hey two' rows differ in tag
  // and first value.
  const std::vector<Case> cases = {
      {"cameraShake('camGame', 0.05, 0.2)", {"Screen Shake|Screen Shake- 0.05- 0.2| 0.05| 0.2|"}, ""},
      {"doTweenZoom('zoomA', 'camGame', 1.2, 0.5, 'sineInOut')",
       {"Set Cam Zoom|doTweenZoom- camGame- 1.2| 1.2| 0.5|"},
       ""},
      {"doTweenZoom('zoomA', 'camHUD', 1.2, 0.5)",
       {"doTweenZoom|doTweenZoom('zoomA', 'camHUD', 1.2, 0.5)| camHUD| 1.2| 0.5"},
       ""},
      {"triggerEvent('Change Character', 'opponent', 'rival2')",
       {"Change Character|Change Character- opponent- rival2|opponent|rival2|"},
       ""},
      {"setProperty('camHUD.alpha', 0)", {"setProperty|setProperty('camHUD.alpha', 0)|camHUD.alpha| 0|"}, ""},
      {"setTextString('lyrics', 'Hello, world')", {"Lyric|makeLuaText-lyrics- Hello|lyrics| Hello|"}, ""},
      {"makeLuaText('sung', 'Hi', 300)", {"Lyric|makeLuaText- Hi|sung| Hi| 300"}, ""},
      {"makeLuaText('lyric1', 'Hi')", {"Lyric|makeLuaText- Hi|| Hi|"}, ""},
      {"triggerEvent('lyric', 'main', 'Hi', 'FF0000')",
       {"Lyric|makeLuaText- main- Hi| main| Hi| FF0000"},
       ""},
      {"triggerEvent( 'Lyric', 'main', 'Hi')",
       {" Lyric|triggerEvent( 'Lyric', 'main', 'Hi')| main| Hi|"},
       ""},
      {"triggerEvent('Play Animation', 'hey two', 'dancer')",
       {"Play Animation|Play Animation- hey two- dancer|hey two|dancer|"},
       ""},
      {"triggerEvent('Play Animation','hey two','dancer')",
       {"Play Animation|Play Animation-hey two-dancer|two|dancer|"},
       ""},
      {"function onBeatHit()", {"function onBeatHit|function onBeatHit()|||"}, ""},
      {"setTextString('a', 'b') makeLuaText('c')", {"Lyric|makeLuaText-a- b|a| b|"}, ""},
      {"triggerEvent('x', doTween(1,2,3,4))",
       {"triggerEvent|triggerEvent('x', doTween(1,2,3,4))| doTween(1|2|3"},
       ""},
      {"end", {}, ""},
      {"if curStep > 64 then", {}, ""},
      {"", {}, ""},
      {"-- setTextString", {}, "the call needs 2 arguments in line '-- setTextString'"},
      {"cameraShake('camGame', 1)", {}, "the call needs 3 arguments in line 'cameraShake('camGame', 1)'"},
      {"doTween('a', 1)", {}, "the call needs 4 arguments in line 'doTween('a', 1)'"},
      {"doTween", {}, "a tween without \"(\" in line 'doTween'"},
      {"triggerEvent", {}, "the call needs 1 arguments in line 'triggerEvent'"},
      {"triggerEvent('Lyric', 'x')", {}, "the call needs 3 arguments in line 'triggerEvent('Lyric', 'x')'"},
      {"a) b(", {}, "\")\" before \"(\" in line 'a) b('"},
  };
  // One step and no beat list, so a line that makes records makes exactly one.
  const std::vector<int> steps{96};
  for (const Case& c : cases) {
    // The handler is null here, and the start time is left out of the comparison below.
    const auto records = LuaEventScriptConverter::ParseCallLine(nullptr, c.line, &steps, nullptr);
    if (!c.error.empty()) {
      ASSERT_FALSE(records.Ok()) << c.line;
      EXPECT_EQ(records.ErrorMessage(), c.error) << c.line;
      // A failed result holds no records to compare, so the case ends here.
      continue;
    }
    ASSERT_TRUE(records.Ok()) << c.line << ": " << records.ErrorMessage();
    std::vector<std::string> got;
    for (const NoteEventData& r : *records)
      got.push_back(r.eventName + "|" + r.tag + "|" + r.eventData1 + "|" + r.eventData2 + "|" + r.eventData3);
    EXPECT_EQ(got, c.expected) << c.line;
  }
}

TEST(CallLineParser, StepsComeBeforeBeatsAndAFirstArityErrorHoldsWithEmptyLists) {
  const std::vector<int> steps{4, 8};
  const std::vector<int> beats{2};
  const auto records = LuaEventScriptConverter::ParseCallLine(nullptr, "mark(1)", &steps, &beats);
  ASSERT_TRUE(records.Ok());
  // Two steps and one beat give 2 + 1 = 3 records for the single call.
  EXPECT_EQ(records->size(), 3u);
  // The argument count of cameraShake is tested before any record is made, so it fails even
  // without steps or beats. A tween's count is tested for each record, and with none to make the
  // same kind of mistake passes.
  EXPECT_FALSE(LuaEventScriptConverter::ParseCallLine(nullptr, "cameraShake(1)", nullptr, nullptr).Ok());
  EXPECT_TRUE(LuaEventScriptConverter::ParseCallLine(nullptr, "doTween(1)", nullptr, nullptr).Ok())
      << "the tween's count is tested per record";
  EXPECT_TRUE(LuaEventScriptConverter::ParseCallLine(nullptr, "mark(1)", nullptr, nullptr)->empty());
  // Empty brackets hold one empty argument, while a call with no closing bracket gives an empty
  // list. Code that counts arguments must tell the two apart.
  EXPECT_EQ(*LuaEventScriptConverter::SplitCallArguments("f()"), std::vector<std::string>{""});
  EXPECT_TRUE(LuaEventScriptConverter::SplitCallArguments("f(")->empty());
}

}  // namespace
}  // namespace tapline
