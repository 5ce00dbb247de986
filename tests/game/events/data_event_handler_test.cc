// The stage's event timeline: where its events come from, when they are due, and what reaches the event
// handler.
#include "game/events/data_event_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/game_static_store.h"
#include "game/events/event_handler.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/map_data.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// The handler keeps only a raw pointer to a text asset, so whoever takes this result has to hold
// it for as long as the handler may read it.
std::unique_ptr<engine::TextAsset> Text(const std::string& text) {
  return std::make_unique<engine::TextAsset>("text", std::vector<uint8_t>(text.begin(), text.end()));
}

// Id -1 and the player's side are the same values that Add gives its timeline events below, so an
// item made here answers an event with its tag. With all three lists empty the item still answers,
// but it puts nothing on the timeline itself.
NoteEventItemPtr TimedItem(const std::string& tag, std::vector<float> times, std::vector<int> steps = {},
                           std::vector<int> beats = {}) {
  auto item = std::make_shared<NoteEventItem>();
  item->eventType = NoteEventType::DATA_MUSIC_TRIGGER;
  item->noteTag = tag;
  item->eventName = tag;
  item->noteID = -1;
  item->mustHitSection = true;
  item->startTimes = std::move(times);
  item->curSteps = std::move(steps);
  item->curBeats = std::move(beats);
  return item;
}

// Four steps make one beat, and the integer division drops any remainder. Step bounds should
// therefore be multiples of four, as 64 gives beat 16; with 66 the beat and step bounds would no
// longer name the same moment.
BPMInfo Segment(float start, int bpm, int fromStep, int toStep) {
  BPMInfo segment(start, 0, bpm, bpm);
  segment.curStepAtStartTime = fromStep;
  segment.curStepAtEndTime = toStep;
  segment.curBeatAtStartTime = fromStep / 4;
  segment.curBeatAtEndTime = toStep / 4;
  return segment;
}

// Nothing is read when the handler is created. A test first fills in the sources it wants and then
// calls Tags(), whose frame step makes the handler build its list from them.
class EventSourcesTest : public engine::testing::WorldTest {
 protected:
  EventSourcesTest() { events_ = engine::GameObject::Create("Stage")->AddComponent<DataEventHandler>(); }

  // The tags of the timeline the handler builds when it starts.
  std::vector<std::string> Tags() {
    Step();
    std::vector<std::string> tags;
    for (const NoteEventData& event : events_->listNoteEventsDataRuntime) tags.push_back(event.tag);
    return tags;
  }
  // The old text is freed by the assignment to v1_, so the handler's pointer has to be replaced
  // straight after it, before any frame or export can read through it. SetV2 and SetScript follow
  // the same order.
  void SetV1(const std::string& text) {
    v1_ = Text(text);
    events_->asset = v1_.get();
  }
  void SetV2(const std::string& text) {
    v2_ = Text(text);
    events_->eventJsonV2 = v2_.get();
  }
  void SetScript(const std::string& text) {
    lua_ = Text(text);
    events_->eventLua = lua_.get();
  }
  // Going through at() makes a timeline that came out too short throw, where plain indexing would
  // read past its end.
  const NoteEventData& Event(size_t index) const { return events_->listNoteEventsDataRuntime.at(index); }

  DataEventHandler* events_ = nullptr;
  std::unique_ptr<engine::TextAsset> v1_, v2_, lua_;
};

TEST_F(EventSourcesTest, StageItemsGiveAStableTimeOrderWithStepAndBeatEventsFirstAndHideTheCharts) {
  events_->listNoteEvents = {TimedItem("A", {5, 2}, {16}), TimedItem("empty", {}),
                             TimedItem("B", {2}, {}, {8})};
  SetV2(R"({"song": {"events": [[1000, [["Lyric", "x", "y"]]]]}})");
  // Events by step or beat carry time -1, which sorts them ahead of all timed ones. At 2 s A stays
  // before B because A was added first, and A's times 5 and 2 come out ascending. The item without
  // times adds nothing, and the V2 lyric is absent because timed stage items take the place of the
  // charts.
  EXPECT_EQ(Tags(), (std::vector<std::string>{"A", "B", "A", "B", "A"}));
  EXPECT_EQ(Event(0).curStep, 16);
  EXPECT_EQ(Event(0).startTime, -1);
  EXPECT_EQ(Event(1).curBeat, 8);
  EXPECT_EQ(Event(2).startTime, 2);
  EXPECT_EQ(Event(3).startTime, 2);
  EXPECT_EQ(Event(4).startTime, 5);
  EXPECT_EQ(Event(4).name, "5 - A");
}

TEST_F(EventSourcesTest, WithoutTimedItemsTheV1TextTheV2TextAndTheScriptAreReadInThatOrder) {
  // An item without times, steps or beats does not count as a source, so the charts and the script
  // are still read.
  events_->listNoteEvents = {TimedItem("untimed", {})};
  events_->listBPMChanged = {Segment(0, 120, 0, 1000)};
  SetV1(R"({"song": {"notes": [{"mustHitSection": true, "sectionNotes": [[2500, 1, 0]]}]}})");
  SetV2(R"({"song": {"events": [[30500, [["Lyric", "Hello", 1], ["Flash", "a", "b", "white"]]]]}})");
  SetScript("if curStep >= 32 and curStep <= 32 then\n  cameraShake('camGame', 0.05, 0.2)\nend\n");
  // The list keeps the order of the sources and is not sorted by time: the shake due at 4 s stands
  // after the events due at 30.5 s. A third value such as "white" stays out of the tag, and the
  // spaces after the script's commas stay in it.
  EXPECT_EQ(Tags(), (std::vector<std::string>{"0", "Lyric-Hello-1", "Flash-a-b", "Screen Shake- 0.05- 0.2"}));

  // A V1 entry is time in milliseconds, id, then event name. So [2500, 1, 0] gives 2.5 s, id 1 and
  // the name "0", the number turned into text.
  EXPECT_EQ(Event(0).id, 1);
  EXPECT_EQ(Event(0).eventName, "0");
  EXPECT_EQ(Event(0).eventData1, "");
  EXPECT_FLOAT_EQ(Event(0).startTime, 2.5f);
  EXPECT_TRUE(Event(0).mustHitSection);

  EXPECT_EQ(Event(1).id, -1);
  EXPECT_FLOAT_EQ(Event(1).startTime, 30.5f);
  EXPECT_TRUE(Event(1).mustHitSection);
  EXPECT_EQ(Event(1).eventData3, "");
  // The third value keeps its JSON quotes, unlike the first two, and code that uses it has to
  // strip them. An absent third value, as in the lyric, is empty.
  EXPECT_EQ(Event(2).eventData3, "\"white\"");

  EXPECT_FLOAT_EQ(Event(3).startTime, 4.0f) << "step 32 at 120 BPM";
  // The script's step has already been turned into seconds, so step and beat stay at -1 and the
  // event falls due by time alone.
  EXPECT_EQ(Event(3).curStep, -1);
  EXPECT_EQ(Event(3).curBeat, -1);
}

TEST_F(EventSourcesTest, V1TagsAreThirdElementsAsJsonWithoutQuotesOrTheJoinedValues) {
  struct Case {
    const char* entry;
    bool joined;
    const char* tag;
    const char* eventName;
    float seconds;
  };
  // The plain tag is the element's JSON text with each quote character removed but the backslashes
  // left, while the event name is the decoded string. Joining puts dashes between name and two
  // values, so an entry with none of them gives "--". A time may be a string, "750" being 0.75 s,
  // and NaN counts as 0.
  const std::vector<Case> cases = {
      {R"([12000, -1, "Change Character", "opponent", "rival"])", false, "Change Character",
       "Change Character", 12},
      {R"([12000, -1, "Change Character", "opponent", "rival"])", true, "Change Character-opponent-rival",
       "Change Character", 12},
      {R"([1000, 2])", false, "null", "", 1},
      {R"([1000, 2])", true, "--", "", 1},
      {R"([1000, 2, "say \"hi\"\n"])", false, R"(say \hi\\n)", "say \"hi\"\n", 1},
      {R"(["750", 2, 1.5])", false, "1.5", "1.5", 0.75f},
      {R"([NaN, 2, 0])", false, "0", "0", 0},
  };
  for (const Case& c : cases) {
    // One handler serves all the cases, so the previous case's event has to go before the size
    // check below can mean anything.
    events_->listNoteEventsDataRuntime.clear();
    events_->isConvertEventV1ToV2 = c.joined;
    SetV1(std::string(R"({"song": {"notes": [{"sectionNotes": [)") + c.entry + "]}]}}");
    events_->ExportNoteEventDataFromJson();
    ASSERT_EQ(events_->listNoteEventsDataRuntime.size(), 1u) << c.entry;
    EXPECT_EQ(Event(0).tag, c.tag) << c.entry;
    EXPECT_EQ(Event(0).eventName, c.eventName) << c.entry;
    EXPECT_FLOAT_EQ(Event(0).startTime, c.seconds) << c.entry;
    EXPECT_FALSE(Event(0).mustHitSection) << "a section without the flag";
  }
}

// The tempo segments the chart reader builds: 120 BPM for 16 steps (2 s), then 150 BPM, left open.
std::vector<BPMInfo> OpenChartSegments() {
  auto* chart = engine::GameObject::Create("Chart")->AddComponent<LevelData>();
  // EXPECT is used because ASSERT returns from the function without a value and so does not
  // compile in one that returns a list. A failed load is reported and the helper goes on.
  EXPECT_TRUE(chart
                  ->LoadV2(R"({"song": {"bpm": 120, "notes": [{"sectionBeats": 4, "sectionNotes": []},
                               {"changeBPM": true, "bpm": 150, "sectionNotes": []}]}})")
                  .Ok());
  return chart->listBPMChanged;
}

// Both bounds are inclusive and the upper one is the largest 32-bit int, so a loop over this range
// that is not cut short would have to count past what an int can hold.
constexpr const char* kWholeRangeScript =
    "if curStep >= 0 and curStep <= 2147483647 then\n"
    "  cameraShake('camGame', 0.05, 0.2)\n"
    "end\n";

TEST_F(EventSourcesTest, AScriptRangeOverTheOpenChartTempoStopsAtTheSongsLastStep) {
  events_->listBPMChanged = OpenChartSegments();
  // Checks the premise of the test: if the chart closed its last segment itself, the count below
  // would say nothing about the song's length.
  ASSERT_GT(events_->listBPMChanged.back().curStepAtEndTime, 100000) << "the chart leaves its end open";
  // A 10 s instrumental: 16 steps at 120 BPM, then 80 at 150.
  auto* stage = events_->GetGameObject()->AddComponent<MapData>();
  // One channel of 80000 samples at 8000 per second lasts 10 s. The first 16 steps take 2 s at
  // 0.125 s each, which leaves 8 s, or 80 steps of 0.1 s.
  const std::unique_ptr<engine::AudioClip> music =
      engine::AudioClip::Create("music", 1, 8000, std::vector<float>(80000, 0.0f));
  stage->musicInst = music.get();
  SetScript(kWholeRangeScript);
  EXPECT_EQ(Tags().size(), 97u) << "steps 0 to 96";
  // Step 96 falls exactly on the song's end, 2 + 80 * 0.1 = 10 s, and it belongs to the range,
  // hence "at most" and not "less than".
  for (const NoteEventData& event : events_->listNoteEventsDataRuntime) EXPECT_LE(event.startTime, 10.0f);
}

// A range from far below the song's start names the same beats as one from 0: the song's 24 beats, no
// error for the beats before 0 that no song has.
TEST_F(EventSourcesTest, ARangeFromBelowZeroStartsAtTheSongsFirstBeat) {
  events_->listBPMChanged = OpenChartSegments();
  auto* stage = events_->GetGameObject()->AddComponent<MapData>();
  const std::unique_ptr<engine::AudioClip> music =
      engine::AudioClip::Create("music", 1, 8000, std::vector<float>(80000, 0.0f));
  stage->musicInst = music.get();
  engine::LogCapture log;
  SetScript("if curBeat > -2147483647 and curBeat < 2147483647 then\n  mark(1)\nend\n");
  // Two seconds at 120 BPM hold 4 beats and the remaining eight at 150 BPM hold 20. Beats 0 and 24
  // both count, which makes 25 records.
  EXPECT_EQ(Tags(), std::vector<std::string>(25, "mark(1)")) << "beats 0 to 24";
  EXPECT_FALSE(log.Contains("Event script", engine::LogLevel::kError));
}

// With no song end to go by, a range runs to the open end: the call lines that would outgrow the bound
// on a script's records fail with what came before them kept.
TEST_F(EventSourcesTest, ACallLineThatWouldOutgrowTheScriptsBoundFailsAndTheEarlierRecordsStay) {
  events_->listBPMChanged = OpenChartSegments();
  // The first block is small enough to succeed. The other two ask for far more records than
  // allowed, one by step and one by beat, so that each pass meets its own failing line.
  SetScript(std::string("if curStep >= 0 and curStep <= 9 then\n  mark(0)\nend\n") + kWholeRangeScript +
            "if curBeat >= 0 and curBeat <= 2147483647 then\n  mark(1)\nend\n");
  engine::LogCapture log;
  // The ten records are steps 0 to 9. A call line that is too large adds none of its records, not
  // even those that would have fitted below the bound.
  EXPECT_EQ(Tags(), std::vector<std::string>(10, "mark(0)"));
  // Both errors are expected from one run: a failure in the step pass does not keep the beat pass
  // from running.
  EXPECT_TRUE(log.Contains("Event script, step pass: more events than a script may make in line",
                           engine::LogLevel::kError));
  EXPECT_TRUE(log.Contains("Event script, beat pass: more events than a script may make in line",
                           engine::LogLevel::kError));
}

TEST_F(EventSourcesTest, StepsAndBeatsBecomeSecondsOverTheTempoSegments) {
  struct Case {
    std::vector<BPMInfo> segments;
    float step;
    float beat;
    float stepSeconds;
    float beatSeconds;
  };
  // At 100 BPM a step lasts 0.15 s, so step 64 falls at 9.6 s; at 150 BPM it lasts 0.1 s, so step
  // 80 falls at 9.6 + 16 * 0.1 = 11.2 s. Step 2000 lies beyond both segments and is counted from 0
  // at the first tempo: 2000 * 0.15 = 300 s. Without segments the answer is -1, the value for "no
  // time".
  const std::vector<Case> cases = {
      {{Segment(0, 120, 0, 1000)}, 32, 8, 4.0f, 4.0f},
      {{Segment(0, 100, 0, 64), Segment(9.6f, 150, 64, 1000)}, 64, 16, 9.6f, 9.6f},
      {{Segment(0, 100, 0, 64), Segment(9.6f, 150, 64, 1000)}, 80, 20, 11.2f, 11.2f},
      {{Segment(0, 100, 0, 64), Segment(9.6f, 150, 64, 1000)}, 2000, 500, 300, 300},
      {{}, 32, 8, -1, -1},
  };
  for (const Case& c : cases) {
    events_->listBPMChanged = c.segments;
    EXPECT_FLOAT_EQ(events_->GetTimeByCurStep(c.step), c.stepSeconds) << c.step;
    EXPECT_FLOAT_EQ(events_->GetTimeByCurBeat(c.beat), c.beatSeconds) << c.beat;
  }
  events_->listBPMChanged = {Segment(0, 120, 0, 1000)};
  // Beat 16 at 0.5 s each is 8 s, where step 32 would have given 4 s. The next line has no handler
  // to take a tempo from, so the time stays -1.
  EXPECT_FLOAT_EQ(NoteEventData::FromStepOrBeat(events_, {}, 32, 16).startTime, 8.0f) << "the beat wins";
  EXPECT_FLOAT_EQ(NoteEventData::FromStepOrBeat(nullptr, {}, 32, -1).startTime, -1);
}

TEST_F(EventSourcesTest, BadChartElementsAreSkippedAndLoggedWhileTheRestIsStillRead) {
  struct Case {
    const char* name;
    std::string v1;
    std::string logged;
    std::vector<std::string> tags;
  };
  // Each group breaks at a different depth: the group itself, its event list, one event inside a
  // good list, and a time too large for a float. Only "Late" is usable, and it survives although
  // it shares its group with a bad event.
  const std::string v2 =
      R"({"song": {"events": [5, [1000, 7], [2000, [3, ["Late", "a", "b"]]], [1e300, [["Far", "", ""]]]]}})";
  const std::vector<Case> cases = {
      {"not JSON", "{\"song\": [", "V1 chart events: not JSON", {"Late-a-b", "Screen Shake-1-2"}},
      {"a section that is not an object",
       R"({"song": {"notes": [7, {"sectionNotes": [[1000, 0, "kept"]]}]}})",
       "V1 chart events: section 0 skipped: not an object",
       {"kept", "Late-a-b", "Screen Shake-1-2"}},
      {"an entry that is not a list",
       R"({"song": {"notes": [{"sectionNotes": [{"t": 1}, [1e300, 0, "far"], [1000, 0, "kept"]]}]}})",
       "V1 chart events: section 0 entry 0 skipped: not a list",
       {"kept", "Late-a-b", "Screen Shake-1-2"}},
      {"notes that are no list",
       R"({"song": {"notes": "x"}})",
       "V1 chart events: song.notes skipped: not a list",
       {"Late-a-b", "Screen Shake-1-2"}},
  };
  for (const Case& c : cases) {
    events_->listNoteEventsDataRuntime.clear();
    SetV1(c.v1);
    SetV2(v2);
    // The block has no closing end and still gives its one event. No tempo segments are set
    // either, which does not keep the event off the list.
    SetScript("if curBeat == 0 then\ncameraShake(x,1,2)\n");
    // A fresh capture for each case keeps a message logged by an earlier one from satisfying the
    // checks below.
    engine::LogCapture log;
    events_->ExportNoteEventDataFromJson();
    std::vector<std::string> tags;
    for (const NoteEventData& event : events_->listNoteEventsDataRuntime) tags.push_back(event.tag);
    EXPECT_EQ(tags, c.tags) << c.name;
    EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::kError)) << c.name;
    EXPECT_TRUE(log.Contains("V2 chart events: group 0 skipped: not a list", engine::LogLevel::kError));
    EXPECT_TRUE(log.Contains("V2 chart events: group 1 skipped: its events are not a list",
                             engine::LogLevel::kError));
    EXPECT_TRUE(
        log.Contains("V2 chart events: group 2 event 0 skipped: not a list", engine::LogLevel::kError));
    EXPECT_TRUE(
        log.Contains("V2 chart events: group 3 skipped: time out of range", engine::LogLevel::kError));
    EXPECT_EQ(v1_->Text(), c.v1) << "the chart text is only read";
  }
}

// The timeline against a running clock, with one stage item per tag recording what reaches the gameplay
// controller.
class EventTimelineTest : public engine::testing::WorldTest {
 protected:
  // The music controller is the clock for events by step and beat: tests set its currentStep and
  // currentBeat directly. The handler's events reach the gameplay controller through GameStatic,
  // so that link has to be in place before anything fires.
  EventTimelineTest() {
    controller_ = engine::GameObject::Create("Game")->AddComponent<GameController>();
    music_ = engine::GameObject::Create("Music")->AddComponent<MusicController>();
    controller_->musicController = music_;
    engine::GameObject::Create("GameStatic")->AddComponent<GameStatic>()->gameController = controller_;
    handler_ = engine::GameObject::Create("EventHandler")->AddComponent<EventHandler>();
    events_ = engine::GameObject::Create("Stage")->AddComponent<DataEventHandler>();
  }

  // An event due at `time` (or by step or beat), answered by an item of its tag that logs the tag.
  void Add(const std::string& tag, float time, int step = -1, int beat = -1,
           const std::string& eventName = "") {
    NoteEventData::Fields fields{-1, tag, eventName.empty() ? tag : eventName, "", "", "", true};
    events_->listNoteEventsDataRuntime.push_back(NoteEventData::Full(fields, time, step, beat));
    auto item = TimedItem(tag, {});
    // The tag is captured by value because the listener runs long after Add's reference parameter
    // may have gone.
    item->onTrigger.AddListener([this, tag] { reached_.push_back(tag); });
    handler_->noteEvents.push_back(item);
  }
  // These flags say which events are used up, which is not the same as sent: a skipped or
  // suppressed event is flagged but missing from reached_.
  std::vector<bool> Fired() const {
    std::vector<bool> fired;
    for (const NoteEventData& event : events_->listNoteEventsDataRuntime) fired.push_back(event.isTrigger);
    return fired;
  }

  GameController* controller_ = nullptr;
  MusicController* music_ = nullptr;
  EventHandler* handler_ = nullptr;
  DataEventHandler* events_ = nullptr;
  std::vector<std::string> reached_;
};

TEST_F(EventTimelineTest, DueEventsFireOnceInListOrderByTimeOrByTheClocksStepAndBeat) {
  Add("zero", 0);
  Add("ten", 10);
  Add("step16", -1, 16);
  Add("beat8", -1, -1, 8);
  Add("five", 5);
  events_->TriggerEvent(0);
  EXPECT_EQ(reached_, std::vector<std::string>{"zero"});
  // Step 16 now matches while beat 4 leaves "beat8" waiting. Their time of -1 does not make them
  // due, or both would have fired in the first call.
  music_->currentStep = 16;
  music_->currentBeat = 4;
  events_->TriggerEvent(0.01f);
  EXPECT_EQ(reached_, (std::vector<std::string>{"zero", "step16"}))
      << "the step follows the clock, not the time";
  events_->TriggerEvent(10);
  EXPECT_EQ(reached_, (std::vector<std::string>{"zero", "step16", "ten", "five"})) << "one call: list order";
  // Nothing new comes of going back to 5 s, since the flags set by the earlier calls hold.
  events_->TriggerEvent(5);
  music_->currentBeat = 8;
  events_->TriggerEvent(5);
  EXPECT_EQ(reached_, (std::vector<std::string>{"zero", "step16", "ten", "five", "beat8"}));
  EXPECT_EQ(events_->listNoteEventsDataRuntime[0].name, "0 - zero - Done");
}

TEST_F(EventTimelineTest, FlashEventsAreConsumedUnsentWhileTheFlashSettingIsOff) {
  for (const bool flashOn : {false, true}) {
    events_->listNoteEventsDataRuntime.clear();
    handler_->noteEvents.clear();
    reached_.clear();
    engine::PlayerPrefs::SetInt("IsFlashLightEnable", flashOn ? 1 : 0);
    // The tags hold no "flash", so it is the event name that decides. The match ignores case and
    // accepts the word anywhere, which is why "flashback" is held back too.
    Add("a", 1, -1, -1, "Flash");
    Add("b", 1, -1, -1, "Camera FLASH");
    Add("c", 1, -1, -1, "flashback");
    Add("d", 1, -1, -1, "Lyric");
    events_->TriggerEvent(1);
    const std::vector<std::string> expected =
        flashOn ? std::vector<std::string>{"a", "b", "c", "d"} : std::vector<std::string>{"d"};
    EXPECT_EQ(reached_, expected);
    EXPECT_EQ(Fired(), std::vector<bool>(4, true));
    EXPECT_EQ(events_->listNoteEventsDataRuntime[1].name, "1 - b - Done");
  }
}

TEST_F(EventTimelineTest, ThePayloadCarriesIdTagSideAndTimeInThatOrder) {
  const NoteEventData lyric =
      NoteEventData::Timed({-1, "Lyric-Hello-1", "Lyric", "Hello", "1", "", true}, 30.5f);
  EXPECT_EQ(DataEventHandler::EventPayload(lyric).ToJsonText(),
            R"({"note_id":-1,"note_tag":"Lyric-Hello-1","mustHitSection":true,"startTime":30.5})");
  // An empty tag is written as null and not as "". An event by step sends time -1, and its step
  // number is not part of the payload.
  EXPECT_EQ(DataEventHandler::EventPayload(NoteEventData::Full({7, "", "x", "", "", "", false}, -1, 4, -1))
                .ToJsonText(),
            R"({"note_id":7,"note_tag":null,"mustHitSection":false,"startTime":-1})");
}

TEST_F(EventTimelineTest, SkippedEventsAreMarkedUnsentAndTheNextEventPassesOverTheSkipList) {
  Add("early", 5);
  Add("Lyric", 15);
  Add("late", 30);
  music_->currentStep = 0;
  events_->SkipEventToTime(20);
  EXPECT_EQ(Fired(), (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(reached_.empty());
  events_->TriggerEvent(25);
  EXPECT_TRUE(reached_.empty());
  // Clearing the flag by hand makes the lyric the earliest open event again, so the two lookups
  // below differ only by the skip list.
  events_->listNoteEventsDataRuntime[1].isTrigger = false;

  TestGameConfig config;
  config.skipEventList = {"Lyric"};
  EXPECT_EQ(events_->GetNextEvent()->tag, "Lyric") << "no configuration: nothing is passed over";
  events_->testGameConfig = &config;
  EXPECT_EQ(events_->GetNextEvent()->tag, "late");
  events_->TriggerEvent(30);
  EXPECT_EQ(events_->GetNextEvent(), nullptr);
}

TEST_F(EventTimelineTest, WithoutAnEventHandlerSkippingStillMarksButFiringMarksNothing) {
  Add("a", 1);
  Add("b", 2);
  engine::DestroyImmediate(handler_->GetGameObject());
  events_->TriggerEvent(5);
  // The events stay unmarked, so they can still fire once a handler exists. Skipping sends nothing
  // and therefore needs none; its limit is inclusive, as the event at 1 s shows.
  EXPECT_EQ(Fired(), (std::vector<bool>{false, false}));
  events_->SkipEventToTime(1);
  EXPECT_EQ(Fired(), (std::vector<bool>{true, false}));
}

TEST_F(EventTimelineTest, InPlayOnlyAStageWithItemsFiresItsEvents) {
  // The handler builds its timeline in this frame, from no sources; the event is put in by hand
  // only afterwards.
  Step();
  Add("chart", 0);
  controller_->gameState = GameController::GameState::PLAYING;
  Step();
  EXPECT_TRUE(reached_.empty()) << "events from a chart text, and no stage item";
  // The item has no times, so it is the mere presence of a stage item that lets events fire in
  // play. Choosing the timeline's source is stricter and asks for a timed one.
  events_->listNoteEvents = {TimedItem("stage", {})};
  Step();
  EXPECT_EQ(reached_, std::vector<std::string>{"chart"});
}

// In the game scene: chart events of a stage without items stay silent in play, and the seek and the skip
// still fire them.
class ChartEventsInPlayTest : public testing::GameplayTest {};

TEST_F(ChartEventsInPlayTest, ASeekOrSkipFiresTheChartEventsThatPlayLeavesSilent) {
  DataEventHandler* events = map_->GetGameObject()->GetComponent<DataEventHandler>();
  ASSERT_NE(events, nullptr);
  const auto v2 =
      Text(R"({"song": {"events": [[1000, [["Lyric", "a", "b"]]], [20000, [["Lyric", "c", "d"]]]]}})");
  events->eventJsonV2 = v2.get();
  events->ExportNoteEventDataFromJson();
  StartSong(testing::SectionChart({{1.5f, 0}, {30, 1}}), 40);
  StepUntilMusicPlays();
  while (SongTime() < 2) Step();
  // The song is past 2 s and the lyric was due at 1 s, yet play has left it unmarked.
  EXPECT_FALSE(events->listNoteEventsDataRuntime[0].isTrigger);
  // The seek takes in what is due up to 5 s, the lyric at 1 s, and leaves the one at 20 s for the
  // skip.
  controller_->SeekToTime(5);
  EXPECT_TRUE(events->listNoteEventsDataRuntime[0].isTrigger);
  EXPECT_FALSE(events->listNoteEventsDataRuntime[1].isTrigger);
  controller_->SkipTime(20);
  EXPECT_TRUE(events->listNoteEventsDataRuntime[1].isTrigger);
}

}  // namespace
}  // namespace tapline
