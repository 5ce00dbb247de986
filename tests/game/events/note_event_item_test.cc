// Stage event items: their time lists, the full constructor, the tag builder and the text form.
#include "game/events/note_event_item.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tapline {
namespace {

// The third value has spaces around it so that trimming shows in each item made here. For time,
// step and beat, -1 means none, and an empty optional stands for a value that is absent.
NoteEventItem Made(std::string_view eventName, std::optional<std::string_view> value1 = "a",
                   std::optional<std::string_view> value2 = "b", float startTime = -1, int step = -1,
                   int beat = -1) {
  return NoteEventItem(3, "tag", eventName, value1, value2, " c ", true, NoteEventType::DATA_MUSIC_TRIGGER,
                       startTime, step, beat);
}

TEST(NoteEventItem, TheAddOperationsKeepTheirListsAscendingWithoutRepeatsOrRefusedValues) {
  struct Case {
    const char* name;
    std::function<void(NoteEventItem&)> adds;
    std::vector<float> times;
    std::vector<int> steps;
    std::vector<int> beats;
  };
  // NaN compares false with everything, so a check for "less than 0" alone would let it into the
  // list and upset its order.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Zero is treated differently by kind: time 0 is the song's start and is kept, while step 0 and
  // beat 0 are refused like negative ones. A new value goes to its sorted place, 2.5 between 1 and
  // 3, and one already there is dropped.
  const std::vector<Case> cases = {
      {"time 0 is kept", [](NoteEventItem& i) { i.AddStartTime(0); }, {0}, {}, {}},
      {"step 0 and beat 0 are refused", [](NoteEventItem& i) { i.AddStep(0), i.AddBeat(0); }, {}, {}, {}},
      {"a negative step", [](NoteEventItem& i) { i.AddStep(-3); }, {}, {}, {}},
      {"negative and NaN times",
       [&](NoteEventItem& i) { i.AddStartTime(-0.5f), i.AddStartTime(nan); },
       {},
       {},
       {}},
      {"2.5 into [1, 3], then 3 again",
       [](NoteEventItem& i) {
         i.AddStartTime(1), i.AddStartTime(3), i.AddStartTime(2.5f), i.AddStartTime(3);
       },
       {1, 2.5f, 3},
       {},
       {}},
      {"beat 8 then beat 4", [](NoteEventItem& i) { i.AddBeat(8), i.AddBeat(4); }, {}, {}, {4, 8}},
      {"steps repeat once",
       [](NoteEventItem& i) { i.AddStep(16), i.AddStep(4), i.AddStep(16); },
       {},
       {4, 16},
       {}},
  };
  for (const Case& c : cases) {
    // Each case starts from a new item, so the two lists it does not touch have to stay empty as
    // well.
    NoteEventItem item;
    c.adds(item);
    EXPECT_EQ(item.startTimes, c.times) << c.name;
    EXPECT_EQ(item.curSteps, c.steps) << c.name;
    EXPECT_EQ(item.curBeats, c.beats) << c.name;
  }
}

TEST(NoteEventItem, TheFullConstructorTrimsTheValuesAndNamesTheTriggerFromTheUntrimmedName) {
  struct Case {
    const char* eventName;
    NoteTriggerType trigger;
    const char* storedName;
  };
  // The trigger is looked up by the name as given, with case, and a space counts as an underscore.
  // " Lyric" therefore finds no trigger although it is stored as "Lyric": trimming comes too late
  // for the lookup, so a stray space in a chart costs the event its effect.
  const std::vector<Case> cases = {
      {"Lyric", NoteTriggerType::Lyric, "Lyric"},
      {"lyric", NoteTriggerType::None, "lyric"},
      {"Screen Shake", NoteTriggerType::Screen_Shake, "Screen Shake"},
      {"Set_Cam_Zoom", NoteTriggerType::Set_Cam_Zoom, "Set_Cam_Zoom"},
      {" Lyric", NoteTriggerType::None, "Lyric"},
      {"Lyric ", NoteTriggerType::None, "Lyric"},
      {"Dance", NoteTriggerType::None, "Dance"},
  };
  for (const Case& c : cases) {
    const NoteEventItem item = Made(c.eventName);
    EXPECT_EQ(item.triggerType, c.trigger) << c.eventName;
    EXPECT_EQ(item.eventName, c.storedName) << c.eventName;
  }

  // An absent value becomes an empty string, and the mapped values start out as copies of the
  // trimmed ones. Time, step and beat each land in their own list.
  const NoteEventItem item = Made("Lyric", std::nullopt, "  b\t", 2, 16, 4);
  EXPECT_EQ(item.eventData1, "");
  EXPECT_EQ(item.eventData2, "b");
  EXPECT_EQ(item.eventData3, "c");
  EXPECT_EQ(item.mappingEventData1, "");
  EXPECT_EQ(item.mappingEventData2, "b");
  EXPECT_EQ(item.mappingEventData3, "c");
  EXPECT_EQ(item.name, "tag");
  EXPECT_EQ(item.noteID, 3);
  EXPECT_TRUE(item.mustHitSection);
  EXPECT_EQ(item.eventType, NoteEventType::DATA_MUSIC_TRIGGER);
  EXPECT_EQ(item.startTimes, std::vector<float>{2});
  EXPECT_EQ(item.curSteps, std::vector<int>{16});
  EXPECT_EQ(item.curBeats, std::vector<int>{4});

  // The constructor follows the same rule as the add operations: step 0 and beat 0 leave no entry,
  // so this item is not timed at all.
  const NoteEventItem untimed = Made("Lyric", "a", "b", -1, 0, 0);
  EXPECT_TRUE(untimed.startTimes.empty() && untimed.curSteps.empty() && untimed.curBeats.empty());
}

TEST(NoteEventItem, ADefaultItemAnswersNothingAndItsTextFormEndsWithTheEmptyTimes) {
  NoteEventItem item;
  EXPECT_EQ(item.eventType, NoteEventType::NONE);
  EXPECT_EQ(item.triggerType, NoteTriggerType::None);
  // The form ends in "startTimes = " with the trailing space even when there are no times. Steps
  // and beats are not printed.
  EXPECT_EQ(item.ToString(),
            "name =  - eventType = NONE - noteID = 0 - noteTag =  - eventName =  - mappingEventData1 =  - "
            "mappingEventData2 =  - mappingEventData3 =  - mustHitSection = False - triggerType = None - "
            "ignoreGenerateNote = False - startTimes = ");

  NoteEventItem timed = Made("Screen Shake", "0.2, 1", "", 1.5f);
  timed.AddStartTime(3);
  timed.ignoreGenerateNote = true;
  // A trigger value without a name is printed as its number, so 12 appears as "12". The times are
  // joined by a bare comma, while the comma and space inside the first value are left as they are.
  timed.triggerType = static_cast<NoteTriggerType>(12);
  EXPECT_EQ(
      timed.ToString(),
      "name = tag - eventType = DATA_MUSIC_TRIGGER - noteID = 3 - noteTag = tag - eventName = Screen Shake - "
      "mappingEventData1 = 0.2, 1 - mappingEventData2 =  - mappingEventData3 = c - mustHitSection = True - "
      "triggerType = 12 - ignoreGenerateNote = True - startTimes = 1.5,3");
}

TEST(NoteEventItem, TheBuiltTagJoinsNameAndMappedValuesWithUnderscores) {
  NoteEventItem item;
  item.eventName = "Lyric";
  // The second mapped value is left empty on purpose: its separator stays, which gives the double
  // underscore in "Lyric_a__c" and keeps "c" in the third place. The original values are not set,
  // so the tag can only come from the mapped ones.
  item.mappingEventData1 = "a";
  item.mappingEventData3 = "c";
  item.BuildNoteTag();
  EXPECT_EQ(item.noteTag, "Lyric_a__c");
}

}  // namespace
}  // namespace tapline
