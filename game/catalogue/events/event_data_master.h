#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "game/core/difficult_mode.h"

namespace tapline {

enum class TimedEventType : int32_t { REGULAR = 0 };

// One week of a timed event: a catalogue week played at a fixed difficulty.
struct EventWeekData {
  std::string weekId;
  std::string weekName;
  DifficultMode gameDifficultMode = DifficultMode::easy;
  // Reward assets, handed once the week is cleared; this floor only carries them, the rewards floor reads
  // them.
  std::vector<engine::Ref<engine::DataAsset>> rewards;

  static void Describe(engine::RecordBuilder<EventWeekData>& r);
};

// The master asset of a timed event. Its weeks' positions, from 0, are the event week numbers. The times
// are local wall-clock texts in EventMasterLookup::EVENT_TIME_FORMAT; empty means no bound.
class EventDataMaster : public engine::DataAsset {
 public:
  std::string eventId;
  std::string eventName;
  std::string eventDescription;
  TimedEventType eventType = TimedEventType::REGULAR;
  std::vector<EventWeekData> eventWeeksData;
  std::string startTime;  // inclusive
  std::string endTime;    // exclusive

  static void Describe(engine::RecordBuilder<EventDataMaster>& r);
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::TimedEventType> {
  static constexpr engine::EnumName<tapline::TimedEventType> kNames[] = {
      {tapline::TimedEventType::REGULAR, "REGULAR"},
  };
};
