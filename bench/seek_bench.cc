/*
 * Times GameController::SeekToTime on a song that has been started with its triggers and events in
 * place. Events are written to listNoteEvents before StartSong, while the timed loop works on the
 * handler's listNoteEventsDataRuntime. Triggers hang under the scene's map, and one world step
 * runs between the start and the first seek.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/song.h"
#include "game/events/data_event_handler.h"
#include "game/events/event_handler.h"
#include "game/events/triggers/time_music_trigger.h"
#include "game/gameplay/game_controller.h"
#include "game/stage/map_data.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace tapline {
namespace {

constexpr float kSongSeconds = 180;
constexpr int kTriggers = 50;
constexpr int kEvents = 200;

// A seek to the middle of a 3-minute song: its replay steps over the whole song (about 10,800 frame
// steps) with 50 time triggers and 200 in-song events.
void BM_SeekToTime(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  auto world = std::make_unique<engine::World>();
  engine::Screen::SetResolution(8, 8);
  auto scene = std::make_unique<testing::GameplayScene>();
  for (int i = 0; i < kTriggers; ++i) {
    engine::GameObject* object = engine::GameObject::Create("Trigger");
    object->GetTransform()->SetParent(scene->map->GetTransform());
    // Spaces the triggers 180 / 50 = 3.6 s apart, from 0 to 176.4 s, so those up to index 25 lie
    // at or before the 90 s target.
    object->AddComponent<TimeMusicTrigger>()->timeTrigger = kSongSeconds * static_cast<float>(i) / kTriggers;
  }
  engine::GameObject::Create("Handler")->AddComponent<EventHandler>();
  auto* events = engine::GameObject::Create("Events")->AddComponent<DataEventHandler>();
  // One event every 0.9 s, from 0 to 179.1 s.
  for (int i = 0; i < kEvents; ++i)
    events->listNoteEvents.push_back(std::make_shared<NoteEventItem>(
        -1, "event" + std::to_string(i), "event", std::nullopt, std::nullopt, std::nullopt, true,
        NoteEventType::DATA_MUSIC_TRIGGER, kSongSeconds * static_cast<float>(i) / kEvents, -1, -1));
  Song song;
  song.id = "bench";
  scene->StartSong(song, testing::DenseChart(400, 0.4f), kSongSeconds);
  world->Step(1.0 / 60.0);
  GameController* controller = scene->controller;
  for (auto _ : state) {
    // Clears the marks left by the seek before, so each iteration starts with every event
    // untriggered. This small loop is inside the timing.
    for (NoteEventData& event : events->listNoteEventsDataRuntime) event.isTrigger = false;
    controller->SeekToTime(kSongSeconds / 2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SeekToTime)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline
