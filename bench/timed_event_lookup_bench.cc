#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "game/catalogue/events/event_master_lookup.h"

namespace tapline {
namespace {

constexpr int kMasters = 200;
constexpr int kItems = 500;

// One pass of 500 cosmetic items, each asking FindActiveEventById for its event, over 200 masters that
// carry start and end times (range 0) or none (range 1). Item ids spread over all masters and a missing one.
void BM_EventItemsAvailability(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  const bool timed = state.range(0) == 0;
  std::vector<std::unique_ptr<EventDataMaster>> owned;
  std::vector<engine::Ref<EventDataMaster>> masters;
  for (int i = 0; i < kMasters; ++i) {
    auto& master = *owned.emplace_back(std::make_unique<EventDataMaster>());
    master.eventId = "event" + std::to_string(i);
    if (timed) {
      master.startTime = "01/01/2000 12:00:00AM";
      master.endTime = "12/31/2999 11:59:59PM";
    }
    masters.emplace_back(&master);
  }
  EventMasterLookup lookup([&] { return &masters; });
  std::vector<std::string> itemEvents;
  for (int i = 0; i < kItems; ++i) itemEvents.push_back("event" + std::to_string(i % (kMasters + 1)));
  for (auto _ : state) {
    int available = 0;
    for (const std::string& id : itemEvents) available += lookup.FindActiveEventById(id) != nullptr;
    benchmark::DoNotOptimize(available);
  }
}
BENCHMARK(BM_EventItemsAvailability)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapline
