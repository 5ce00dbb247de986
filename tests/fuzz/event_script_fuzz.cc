#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/events/data_event_handler.h"
#include "game/events/script/lua_event_script_converter.h"
#include "game/gameplay/level_data.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Timing {
  Timing() {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    engine::PlayerPrefs::Use(nullptr);
    world = std::make_unique<engine::World>();
    closed = engine::GameObject::Create("stage")->AddComponent<tapline::DataEventHandler>();
    // One 120 BPM segment of 64 steps: ranges stop at step 64 (beat 16).
    tapline::BPMInfo segment(0, 8, 120, 120);
    segment.curStepAtEndTime = 64;
    segment.curBeatAtEndTime = 16;
    closed->listBPMChanged = {segment};
    // The tempo the chart reader builds, its last segment left open, and no song end to go by: only the
    // bound on a script's records holds the ranges.
    open = engine::GameObject::Create("open stage")->AddComponent<tapline::DataEventHandler>();
    auto* chart = engine::GameObject::Create("chart")->AddComponent<tapline::LevelData>();
    Check(chart
              ->LoadV2(R"({"song": {"bpm": 120, "notes": [{"sectionBeats": 4, "sectionNotes": []},
                            {"changeBPM": true, "bpm": 150, "sectionNotes": []}]}})")
              .Ok());
    open->listBPMChanged = chart->listBPMChanged;
  }
  std::unique_ptr<engine::World> world;
  tapline::DataEventHandler* closed = nullptr;
  tapline::DataEventHandler* open = nullptr;
};

}  // namespace

// Stage event scripts are outside text: any script converts or fails with its error as a value, records
// are due by time alone, no range outgrows the song, and over an open tempo no script outgrows its bound.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Timing* timing = new Timing();
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  const engine::Result<std::string> normalized =
      tapline::LuaEventScriptConverter::NormalizeConditions(script);
  if (!normalized) return 0;
  Check(normalized->size() <= script.size() + script.size() / 7 * 4 + 16);
  for (const tapline::DataEventHandler* handler : {timing->closed, timing->open})
    for (const bool byBeat : {false, true}) {
      const tapline::ScriptConversion pass =
          tapline::LuaEventScriptConverter::ConvertBlocks(handler, *normalized, byBeat);
      if (handler == timing->closed) Check(pass.records.size() <= (normalized->size() + 1) * 65);
      Check(pass.bytes <= tapline::LuaEventScriptConverter::kScriptBudgetBytes);
      for (const tapline::NoteEventData& record : pass.records) {
        Check(record.curStep == -1 && record.curBeat == -1 && record.id == -1 && record.mustHitSection);
        Check(!std::isnan(record.startTime));
      }
    }
  return 0;
}
