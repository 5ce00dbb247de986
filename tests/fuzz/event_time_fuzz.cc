#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/events/event_master_lookup.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

// Event times are authored text in downloaded song data: any text reads exactly or not at all, a time read
// writes back to the same instant, and a master carrying it as either bound is tested without harm.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    engine::PlayerPrefs::Use(nullptr);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);

  if (const auto time = tapline::EventMasterLookup::ParseEventTime(text)) {
    const auto written = time->Format(tapline::EventMasterLookup::EVENT_TIME_FORMAT);
    Check(written.Ok());
    const auto again = tapline::EventMasterLookup::ParseEventTime(written.Value());
    Check(again && *again == *time);
  }

  tapline::EventDataMaster starts, ends;
  starts.eventId = ends.eventId = "fuzz";
  starts.startTime = ends.endTime = text;
  const std::vector<engine::Ref<tapline::EventDataMaster>> masters = {&starts, &ends};
  tapline::EventMasterLookup lookup([&] { return &masters; });
  const std::vector<tapline::EventDataMaster*> active = lookup.GetActiveEvents();
  Check(active.size() <= 2);
  if (!tapline::EventMasterLookup::ParseEventTime(text) && !text.empty()) Check(active.empty());
  lookup.SetCurrentEvent("fuzz");
  const tapline::EventDataMaster* current = lookup.currentEvent();
  Check(current == nullptr || current == &starts || current == &ends);
  return 0;
}
