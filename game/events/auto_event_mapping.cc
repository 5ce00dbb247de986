/*
 * Expands one source item into new items by filling templates with its three mapped values.
 * AutoEventMapping picks the rules whose event name equals the source's, each rule builds one item
 * per template, and MappedValue settles each value. The resulting items are new objects, and the
 * table keeps shared pointers to them and to their source after an expansion.
 */
#include "game/events/auto_event_mapping.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"

namespace tapline {
namespace {

using SourceValues = std::array<const std::string*, 3>;

// Template value `mapping` at `index` with its first reference resolved against the source's values; the
// source's own value there when the template is empty or its reference unusable.
std::string MappedValue(const SourceValues& sources, size_t index, const std::string& mapping) {
  // Only the first '$' is examined. With source values a, b and c, "x$2" gives "xb", "$12" gives
  // "a2", and "$1-$2" gives "a-$2" because the second reference is left as text.
  const std::string& source = *sources[index];
  engine::Log::Info("sourceEventDatas: " + source + " - " + mapping);
  const size_t dollar = mapping.find('$');
  if (dollar == std::string::npos) return mapping.empty() ? source : mapping;
  const size_t next = dollar + 1;
  // Takes one whole UTF-8 character. The size test below then rejects a multi-byte one, and also a
  // '$' at the very end, which leaves this empty.
  const std::string digit = next < mapping.size()
                                ? mapping.substr(next, engine::Utf8::Decode(mapping, next).length)
                                : std::string();
  if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') {
    engine::Log::Error("Invalid index: " + digit);
    return source;
  }
  const int n = digit[0] - '0';
  engine::Log::Info("index: " + digit + " - " + std::to_string(n));
  // "$0" and "$4" to "$9" are digits, so they fall back to the source's value without the error
  // log above.
  if (n < 1 || n > 3) return source;
  const std::string& value = *sources[n - 1];
  engine::Log::Info("mapingEventDatas: " + mapping + " - " + std::to_string(n) + " - " + value);
  return engine::Strings::Replace(mapping, "$" + digit, value);
}

}  // namespace

void AutoEvent::Describe(engine::RecordBuilder<AutoEvent>& record) {
  record.Field("eventName", &AutoEvent::eventName).Field("mappingEventItems", &AutoEvent::mappingEventItems);
}

std::vector<NoteEventItemPtr> AutoEvent::GetMappingNotes(const NoteEventItem& source) const {
  const SourceValues sources{&source.mappingEventData1, &source.mappingEventData2, &source.mappingEventData3};
  std::vector<NoteEventItemPtr> items;
  for (const NoteEventItem& mapping : mappingEventItems) {
    auto item = std::make_shared<NoteEventItem>();
    // These three come from the template, not from the source; no times, steps or beats are copied
    // here.
    item->eventName = mapping.eventName;
    item->noteID = mapping.noteID;
    item->name = mapping.name;
    item->mappingEventData1 = MappedValue(sources, 0, mapping.mappingEventData1);
    item->mappingEventData2 = MappedValue(sources, 1, mapping.mappingEventData2);
    item->mappingEventData3 = MappedValue(sources, 2, mapping.mappingEventData3);
    item->BuildNoteTag();
    items.push_back(std::move(item));
  }
  return items;
}

void AutoEventMapping::Describe(engine::RecordBuilder<AutoEventMapping>& record) {
  record.Field("autoEvents", &AutoEventMapping::autoEvents)
      .Field("tempNoteEventItem", &AutoEventMapping::tempNoteEventItem)
      .Field("tempNoteEventItems", &AutoEventMapping::tempNoteEventItems)
      .Field("link", &AutoEventMapping::link);
}

std::vector<NoteEventItemPtr> AutoEventMapping::GetMappingNotes(const NoteEventItemPtr& source) {
  std::vector<NoteEventItemPtr> items;
  if (!source) return items;
  const auto matches = [&](const AutoEvent& rule) { return rule.eventName == source->eventName; };
  // With no matching rule the temporary fields keep the previous expansion; a matching rule
  // without templates gets past this and stores an empty list.
  if (std::none_of(autoEvents.begin(), autoEvents.end(), matches)) return items;
  for (const AutoEvent& rule : autoEvents) {
    if (!matches(rule)) continue;
    std::vector<NoteEventItemPtr> generated = rule.GetMappingNotes(*source);
    items.insert(items.end(), generated.begin(), generated.end());
  }
  tempNoteEventItems = items;
  tempNoteEventItem = source;
  engine::Log::Info("GetMappingNotes: " + source->eventName + " - " + std::to_string(items.size()));
  return items;
}

}  // namespace tapline
