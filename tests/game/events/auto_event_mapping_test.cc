// The designers' automatic event mapping: which rules answer a source item and what the new items hold.
#include "game/events/auto_event_mapping.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace tapline {
namespace {

// Feeds source items to the event mapping rules and checks the new items, the log and the result
// that the mapping keeps. Template builds the items a rule hands out and Source the item that
// triggers it, with the values A, B and C in its three slots. The first test drives a single
// AutoEvent to pin how "$" references are replaced; the second goes through AutoEventMapping,
// which picks rules by event name and joins their items.
NoteEventItem Template(const std::string& name, const std::string& m1, const std::string& m2,
                       const std::string& m3) {
  NoteEventItem item;
  item.eventName = name;
  item.noteID = 7;
  item.name = "label";
  item.mappingEventData1 = m1;
  item.mappingEventData2 = m2;
  item.mappingEventData3 = m3;
  return item;
}

NoteEventItemPtr Source(const std::string& name = "Hey") {
  auto source = std::make_shared<NoteEventItem>();
  source->eventName = name;
  source->mappingEventData1 = "A";
  source->mappingEventData2 = "B";
  source->mappingEventData3 = "C";
  return source;
}

std::vector<std::string> Lines(const engine::LogCapture& log) {
  std::vector<std::string> lines;
  for (const auto& line : log.Lines())
    lines.push_back((line.level == engine::LogLevel::kError ? "E " : "I ") + line.message);
  return lines;
}

TEST(AutoEventMapping, TemplateValuesTakeTheSourcesValuesThroughTheirFirstReference) {
  struct Case {
    std::vector<std::string> mapping;
    std::vector<std::string> values;
    std::vector<std::string> log;
  };
  // An empty template value takes the source's value of the same slot, and one without "$" stays
  // as it is. Otherwise the first "$" and the one character after it choose the slot, and all
  // copies of that reference are replaced: "$2-$2" gives "B-B", "$1-$2" gives "A-$2", and "$10"
  // reads as "$1" and a 0, giving "A0". A number outside 1 to 3, or no number, falls back to the
  // slot's own source value; only the latter logs an error.
  const std::vector<Case> cases = {
      {{"x$1y", "", "7"},
       {"xAy", "B", "7"},
       {"I sourceEventDatas: A - x$1y", "I index: 1 - 1", "I mapingEventDatas: x$1y - 1 - A",
        "I sourceEventDatas: B - ", "I sourceEventDatas: C - 7"}},
      {{"$2-$2", "$1-$2", "$10"},
       {"B-B", "A-$2", "A0"},
       {"I sourceEventDatas: A - $2-$2", "I index: 2 - 2", "I mapingEventDatas: $2-$2 - 2 - B",
        "I sourceEventDatas: B - $1-$2", "I index: 1 - 1", "I mapingEventDatas: $1-$2 - 1 - A",
        "I sourceEventDatas: C - $10", "I index: 1 - 1", "I mapingEventDatas: $10 - 1 - A"}},
      {{"$4", "$0", "$x"},
       {"A", "B", "C"},
       {"I sourceEventDatas: A - $4", "I index: 4 - 4", "I sourceEventDatas: B - $0", "I index: 0 - 0",
        "I sourceEventDatas: C - $x", "E Invalid index: x"}},
      {{"a$", "", ""},
       {"A", "B", "C"},
       {"I sourceEventDatas: A - a$", "E Invalid index: ", "I sourceEventDatas: B - ",
        "I sourceEventDatas: C - "}},
  };
  for (const Case& c : cases) {
    AutoEvent rule;
    rule.mappingEventItems = {Template("Play Animation", c.mapping[0], c.mapping[1], c.mapping[2])};
    // Made anew in each pass, so a case is compared with its own lines only.
    engine::LogCapture log;
    const std::vector<NoteEventItemPtr> items = rule.GetMappingNotes(*Source());
    ASSERT_EQ(items.size(), 1u);
    const NoteEventItem& item = *items[0];
    EXPECT_EQ(
        (std::vector<std::string>{item.mappingEventData1, item.mappingEventData2, item.mappingEventData3}),
        c.values)
        << c.mapping[0];
    EXPECT_EQ(Lines(log), c.log) << c.mapping[0];
    // The tag is built from the finished values and not the template's: the first case gives "Play
    // Animation_xAy_B_7".
    EXPECT_EQ(item.noteTag, "Play Animation_" + c.values[0] + "_" + c.values[1] + "_" + c.values[2]);
    EXPECT_EQ(item.noteID, 7);
    EXPECT_EQ(item.name, "label");
    EXPECT_EQ(item.eventType, NoteEventType::NONE);
    EXPECT_FALSE(item.mustHitSection);
    EXPECT_TRUE(item.eventData1.empty() && item.startTimes.empty());
  }
}

TEST(AutoEventMapping, EveryRuleOfTheSourcesNameAddsItsItemsAndTheLastResultIsKept) {
  AutoEventMapping mapping;
  AutoEvent first;
  first.eventName = "Hey";
  first.mappingEventItems = {Template("a", "", "", ""), Template("b", "", "", "")};
  AutoEvent other;
  other.eventName = "Other";
  other.mappingEventItems = {Template("x", "", "", "")};
  // The copy keeps the name "Hey", so two rules match: two items from the first and three from
  // this one make the 5 in the log.
  AutoEvent second = first;
  second.mappingEventItems.push_back(Template("c", "", "", ""));
  mapping.autoEvents = {first, other, second};

  const NoteEventItemPtr source = Source();
  engine::LogCapture log;
  const std::vector<NoteEventItemPtr> items = mapping.GetMappingNotes(source);
  std::vector<std::string> names;
  for (const NoteEventItemPtr& item : items) names.push_back(item->eventName);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "a", "b", "c"}));
  EXPECT_EQ(log.Lines().back().message, "GetMappingNotes: Hey - 5");
  EXPECT_EQ(mapping.tempNoteEventItem, source);
  EXPECT_EQ(mapping.tempNoteEventItems, items);
  // Compares pointers: both items are "a" from equal templates, yet they must be separate objects.
  EXPECT_NE(items[0], items[2]) << "new items every time";

  log.Clear();
  // Names are matched by case, so "hey" finds no rule for "Hey"; a null source is accepted and
  // gives nothing either.
  EXPECT_TRUE(mapping.GetMappingNotes(Source("hey")).empty());
  EXPECT_TRUE(mapping.GetMappingNotes(nullptr).empty());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(mapping.tempNoteEventItem, source) << "unchanged without a matching rule";

  AutoEvent empty;
  empty.eventName = "Empty";
  mapping.autoEvents = {empty};
  // A matching rule without items still counts as a match: it logs and replaces the kept source
  // and result, unlike the calls above that matched nothing.
  EXPECT_TRUE(mapping.GetMappingNotes(Source("Empty")).empty());
  EXPECT_TRUE(mapping.tempNoteEventItems.empty());
  EXPECT_EQ(mapping.tempNoteEventItem->eventName, "Empty");
  EXPECT_EQ(log.Lines().back().message, "GetMappingNotes: Empty - 0");
}

}  // namespace
}  // namespace tapline
