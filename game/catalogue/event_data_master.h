#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/text/date_time.h"
#include "game/core/difficult_mode.h"

namespace tapline {

// One week of a timed event. `rewards` are reward assets, handed once the week is cleared; this floor only
// carries them, the rewards floor reads them.
struct EventWeekData {
  std::string weekId;
  // Stored date-time texts.
  std::string startTime;
  std::string endTime;
  std::string weekName;
  DifficultMode gameDifficultMode = DifficultMode::easy;
  std::vector<engine::Ref<engine::DataAsset>> rewards;

  static void Describe(engine::RecordBuilder<EventWeekData>& r);
};

// The master asset of a timed event: its id, texts and weeks.
class EventDataMaster : public engine::DataAsset {
 public:
  std::string eventId;
  std::string eventName;
  std::string eventDescription;
  int eventType = 0;
  std::vector<EventWeekData> eventWeeksData;

  static void Describe(engine::RecordBuilder<EventDataMaster>& r);
};

}  // namespace tapline
