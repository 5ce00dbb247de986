/*
 * Times two costs of timed stage events: a frame's pass over a long timeline, and the conversion
 * of a Lua event script into records. Each benchmark builds its own world and input before the
 * timed loop, so only the calls inside the loop are measured. The script benchmark feeds the
 * normalised text to both converter passes and reports how many records they gave together.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/events/data_event_handler.h"
#include "game/events/event_handler.h"
#include "game/events/script/lua_event_script_converter.h"

namespace tapline {
namespace {

constexpr int kEvents = 10000;

// One frame's TriggerEvent over a 10,000-event timeline with nothing due (range 0) or half of it fired
// (range 1); every record is tested each call.
void BM_TriggerEventFrame(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  auto world = std::make_unique<engine::World>();
  engine::GameObject::Create("Handler")->AddComponent<EventHandler>();
  auto* events = engine::GameObject::Create("Stage")->AddComponent<DataEventHandler>();
  for (int i = 0; i < kEvents; ++i)
    events->listNoteEventsDataRuntime.push_back(NoteEventData::Timed(
        {-1, "event" + std::to_string(i), "Lyric", "", "", "", true}, 10.0f + i * 0.02f));
  const bool halfFired = state.range(0) == 1;
  // Fires the first half untimed, so the loop measures passes over records already fired, not the
  // firing itself. Events lie 0.02 s apart from 10 s on, which puts this call at 110 s.
  if (halfFired) events->TriggerEvent(10.0f + kEvents / 2 * 0.02f);
  // 110.01 s falls between event 5000 at 110 s and event 5001 at 110.02 s, so the repeated calls
  // reach no later event. 5 s lies before the first event at 10 s.
  const float now = halfFired ? 10.0f + kEvents / 2 * 0.02f + 0.01f : 5.0f;
  for (auto _ : state) {
    events->TriggerEvent(now);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TriggerEventFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Normalising and both passes over a 200 KB event script of step ranges, beat lists and call lines.
void BM_ConvertEventScript(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  auto world = std::make_unique<engine::World>();
  auto* timing = engine::GameObject::Create("Stage")->AddComponent<DataEventHandler>();
  BPMInfo segment(0, 0, 120, 120);
  // The segment ends at step 4000 and beat 1000, so the script's numbers, at most step 1003 and
  // beat 1000, do not run past it.
  segment.curStepAtEndTime = 4000;
  segment.curBeatAtEndTime = 1000;
  timing->listBPMChanged = {segment};
  std::string script = "function onSongStart()\n  setTextString('lyrics', 'Hello')\nend\n";
  for (int i = 0; script.size() < 200 * 1024; ++i) {
    // For i = 7 the block tests steps 7 to 10 and beats 7 and 8.
    const std::string n = std::to_string(i % 1000);
    script +=
        "if curStep >= " + n + " and curStep < " + std::to_string(i % 1000 + 4) + " then\n" +
        "  cameraShake('camGame', 0.05, 0.2)\n  triggerEvent('Play Animation', 'hey', 'opponent')\nend\n" +
        "if curBeat == " + n + " or curBeat == " + std::to_string(i % 1000 + 1) + " then\n" +
        "  doTweenZoom('z', 'camGame', 1.2, 0.5)\nend\n";
  }
  size_t records = 0;
  for (auto _ : state) {
    const engine::Result<std::string> normalized = LuaEventScriptConverter::NormalizeConditions(script);
    records = LuaEventScriptConverter::ConvertSteps(timing, *normalized).records.size() +
              LuaEventScriptConverter::ConvertBlocks(timing, *normalized, true).records.size();
    benchmark::DoNotOptimize(records);
  }
  state.counters["records"] = static_cast<double>(records);
  // Throughput counts the bytes of the raw script, not of its normalised form.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
}
BENCHMARK(BM_ConvertEventScript)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline
