/*
 * Runs each input through one long-lived LevelController: first as raw text for the web song list,
 * then, if it parses as JSON and builds a SongData, as a catalogue. The scene is built once and
 * reused, so controller state can carry over between inputs. Input that cannot be read returns
 * early, while a broken guarantee aborts the process.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/data_assets.h"
#include "engine/data/json_value.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"

namespace {

struct Scene {
  Scene() {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    engine::PlayerPrefs::Use(nullptr);
    world = std::make_unique<engine::World>();
    engine::GameObject* object = engine::GameObject::Create("level");
    engine::DataAssets::RegisterType<tapline::SongData>();
    level = object->AddComponent<tapline::LevelController>();
  }

  std::unique_ptr<engine::World> world;
  tapline::LevelController* level = nullptr;
};

void Check(bool condition) {
  // Unlike assert, this still fires in builds that define NDEBUG.
  if (!condition) std::abort();
}

}  // namespace

// Catalogues and web mini-game lists come from the game's servers: any text reads or fails cleanly, and
// what reads never gives a song a cache path outside the bundle folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scene* scene = new Scene();
  tapline::LevelController& level = *scene->level;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  level.MakeListSongHtml5FromText(text);
  level.SetGameMode(tapline::GameMode::FreePlayHtml5);
  level.SetGameMode(tapline::GameMode::FreePlay);

  engine::Result<nlohmann::json> json = engine::ParseJson(text);
  if (!json) return 0;
  engine::Result<std::unique_ptr<engine::DataAsset>> asset = engine::DataAssets::FromJson(json.Value());
  if (!asset) return 0;
  // The input decides which asset is built, so another type gives null here; `asset` keeps
  // ownership.
  auto* catalogue = dynamic_cast<tapline::SongData*>(asset.Value().get());
  if (!catalogue) return 0;
  for (const tapline::SongPtr& song : catalogue->listSong) {
    Check(song != nullptr);  // data never leaves an empty record handle
    const std::string path = song->GetCachedAssetPath(tapline::DifficultMode::hell);
    // An empty path is accepted for any id; a non-empty one requires an id that is a safe file
    // name.
    Check(path.empty() || tapline::SongUrl::IsSafeFileName(song->id));
  }
  level.PrepareListSong(engine::Ref<tapline::SongData>(catalogue));
  // The input can influence the week count, so the cap bounds the run: a maximum of 2 visits weeks
  // 0 to 2, a maximum of 1000 stops after week 63.
  for (int week = 0; week <= level.GetMaxWeekLocal() && week < 64; ++week) {
    (void)level.GetNextWeeksIdCanUnlock(week);
    (void)level.IsWeekUnlocked(tapline::GameMode::StoryMode, week);
  }
  (void)level.NextSong();
  // The catalogue's event masters go through every lookup.
  level.songData = engine::Ref<tapline::SongData>(catalogue);
  for (const tapline::EventDataMaster* master : level.eventService.GetActiveEvents()) {
    Check(master != nullptr);
    // Only a non-null result is required, so events sharing an id still pass.
    Check(level.eventService.FindActiveEventById(master->eventId) != nullptr);
    level.eventService.SetCurrentEvent(master->eventId);
  }
  (void)level.eventService.FindActiveEventByType(tapline::TimedEventType::REGULAR);
  (void)level.eventService.GetActiveEventWeekIds();
  // `level` outlives this call but `asset` destroys the catalogue on return, so the reference is
  // dropped first.
  level.songData = nullptr;
  return 0;
}
