/*
 * Plays a song over a row of stages. Start runs a first loading pass behind the loading screen;
 * Update compares the music clock with the next entry's time and starts ChangeToNextMap once that
 * time is past and the stage is loaded. The switch destroys the old stage, moves the index on,
 * hands the new stage to the running game and starts another loading pass. They share listMapId
 * and currentMapIndex, and isChangingMap keeps Update out during a switch.
 */
#include "game/catalogue/all_mod_loader.h"

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/routine/wait.h"
#include "engine/text/number_format.h"
#include "game/core/game_static.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/map_data.h"
#include "game/ui/popups/loading/alpha_loading.h"

namespace tapline {

namespace {

constexpr float kFadeTime = 0.1f;

std::string StagePath(const TimingMap& entry) {
  return "maps/" + entry.mapId;
}

GameController* RunningGame() {
  const GameStatic* holder = GameStatic::ins.Get();
  return holder ? holder->gameController.Get() : nullptr;
}

}  // namespace

void TimingMap::Describe(engine::RecordBuilder<TimingMap>& r) {
  r.Field("time", &TimingMap::time).Field("mapId", &TimingMap::mapId).Field("map", &TimingMap::map);
}

void AllModLoader::Describe(engine::TypeBuilder<AllModLoader>& type) {
  type.Field("listMapId", &AllModLoader::listMapId).Field("mapPoolSize", &AllModLoader::mapPoolSize);
}

void AllModLoader::Start() {
  if (AlphaLoading* loading = AlphaLoading::Instance()) loading->StartLoading(kFadeTime);
  StartCoroutine(LoadMaps(true));
}

// A loaded copy settles it without a lookup; an entry that is merely not loaded yet is not missing
// as long as its template exists.
bool AllModLoader::IsMissing(const TimingMap& entry) const {
  return !entry.map && !engine::Templates::Exists(StagePath(entry));
}

void AllModLoader::Update() {
  GameController* game = RunningGame();
  if (!game || isChangingMap) return;
  TimingMap* next = GetNextMap();
  MusicController* clock = game->musicController.Get();
  // The time must be passed, not just reached: for an entry at 30, a clock of exactly 30 still
  // waits. With no next entry the last stage simply runs on.
  if (!next || !clock || clock->GetCurrentTimePlay() <= next->time) return;
  if (IsMissing(*next)) {
    // Logged before the erase, because next points into listMapId. The index stays, so the
    // following entry becomes the next one and is looked at by a later Update.
    engine::Log::Warning("All mod map passed over, no stage: " + next->mapId);
    listMapId.erase(listMapId.begin() + currentMapIndex + 1);
    return;
  }
  // The running stage stays until its successor has loaded.
  if (next->map) StartCoroutine(ChangeToNextMap());
}

TimingMap* AllModLoader::GetCurrentMap() {
  return currentMapIndex >= 0 && currentMapIndex < static_cast<int>(listMapId.size())
             ? &listMapId[currentMapIndex]
             : nullptr;
}

TimingMap* AllModLoader::GetNextMap() {
  const int next = currentMapIndex + 1;
  return next >= 0 && next < static_cast<int>(listMapId.size()) ? &listMapId[next] : nullptr;
}

void AllModLoader::SetCurrentMap() {
  TimingMap* entry = GetCurrentMap();
  GameController* game = RunningGame();
  engine::GameObject* stage = entry ? entry->map.Get() : nullptr;
  MapData* target = game ? game->mapData.Get() : nullptr;
  if (!stage || !target) return;
  engine::Log::Info("All mod load map " + entry->mapId);
  stage->SetActive(true);
  if (const MapData* own = stage->GetComponent<MapData>()) {
    if (own->myPlayer) target->myPlayer = own->myPlayer;
    if (own->opPlayer) target->opPlayer = own->opPlayer;
    // Unlike the two above, this one is taken over even when null, so a stage without it clears
    // the value of the stage before.
    target->selkaPlayer = own->selkaPlayer;
  }
  // Stages go where the game's own stage is, keeping their placement relative to that parent.
  engine::Transform* parent = target->GetGameObject()->GetTransform()->Parent();
  engine::Transform* placed = stage->GetTransform();
  const engine::Vector3 scale = placed->LocalScale();
  const engine::Vector3 position = placed->LocalPosition();
  placed->SetParent(parent, false);
  placed->SetLocalScale(scale);
  placed->SetLocalPosition(position);
}

engine::Routine AllModLoader::LoadMaps(bool showLoading) {
  isLoadMapDone = false;
  // Counts from the current entry and stops at the list's end: with 7 entries, index 4 and a pool
  // of 5, min(3, 5) covers entries 4 to 6.
  const int count = std::min(static_cast<int>(listMapId.size()) - currentMapIndex, mapPoolSize);
  for (int i = 0; i < count; ++i) {
    const size_t index = static_cast<size_t>(currentMapIndex + i);
    if (index >= listMapId.size() || listMapId[index].map) continue;
    const std::string mapId = listMapId[index].mapId;
    if (showLoading)
      if (AlphaLoading* loading = AlphaLoading::Instance())
        loading->ShowCustomLoadingText("Loading map " + mapId + " - progress " +
                                       engine::NumberFormat::ToString(0.0f));
    co_yield nullptr;
    // Update may have erased an entry during the yield, so the bound is checked again before the
    // index is used.
    if (index >= listMapId.size()) break;
    if (const engine::GameObject* stage = engine::Templates::Load("maps/" + mapId)) {
      engine::GameObject* copy = engine::Instantiate(stage);
      // Stays inactive until SetCurrentMap turns it on.
      copy->SetActive(false);
      listMapId[index].map = copy;
    }
  }
  co_yield engine::Wait::For(engine::Resources::UnloadUnusedAssets());
  isLoadMapDone = true;
  if (showLoading)
    if (AlphaLoading* loading = AlphaLoading::Instance()) loading->EndLoading(kFadeTime);
}

engine::Routine AllModLoader::ChangeToNextMap() {
  isChangingMap = true;
  if (AlphaLoading* loading = AlphaLoading::Instance()) loading->StartLoading(kFadeTime);
  co_yield engine::Wait::Seconds(kFadeTime);
  // Must run before the index moves: after the increment GetCurrentMap returns the new stage, and
  // that one would be destroyed.
  if (TimingMap* current = GetCurrentMap())
    if (engine::GameObject* stage = current->map.Get()) engine::Destroy(stage);
  ++currentMapIndex;
  SetCurrentMap();
  StartCoroutine(LoadMaps(false));
  if (AlphaLoading* loading = AlphaLoading::Instance()) loading->EndLoading(kFadeTime);
  isChangingMap = false;
}

}  // namespace tapline
