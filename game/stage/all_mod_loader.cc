/*
 * Swaps stages under a running song. Start preloads inactive copies from the current entry on, and
 * Update watches the song clock and starts a switch when the next entry's time has passed. The
 * switch loads that stage if needed, covers the screen, removes the old stage, puts the new one
 * into the game's MapData and then starts another preload pass. The routines share listMapId and
 * currentMapIndex across their suspensions, so both are read again after a wait.
 */
#include "game/stage/all_mod_loader.h"

#include <algorithm>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/text/number_format.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/map_data.h"
#include "game/stage/playing_game.h"
#include "game/ui/popups/loading/alpha_loading.h"

namespace tapline {

namespace {

constexpr float kFadeTime = 0.1f;

PlayingGame* RunningGame() {
  return PlayingGame::OfScene();
}

void StartOverlay() {
  if (AlphaLoading* loading = AlphaLoading::Instance()) loading->StartLoading(kFadeTime);
}

void EndOverlay() {
  if (AlphaLoading* loading = AlphaLoading::Instance()) loading->EndLoading(kFadeTime);
}

}  // namespace

void TimingMap::Describe(engine::RecordBuilder<TimingMap>& r) {
  r.Field("time", &TimingMap::time).Field("mapId", &TimingMap::mapId).Field("map", &TimingMap::map);
}

void AllModLoader::Describe(engine::TypeBuilder<AllModLoader>& type) {
  type.Field("listMapId", &AllModLoader::listMapId).Field("mapPoolSize", &AllModLoader::mapPoolSize);
}

void AllModLoader::Start() {
  StartOverlay();
  StartCoroutine(LoadMaps(true));
}

void AllModLoader::Update() {
  PlayingGame* game = RunningGame();
  // A switch spans several updates, and isChangingMap keeps this from starting a second one
  // meanwhile. If several entries are overdue, they are taken one after another.
  if (!game || isChangingMap) return;
  const TimingMap* next = GetNextMap();
  BPMTick* clock = game->SongClock();
  if (next && clock && clock->GetCurrentTimePlay() > next->time) StartCoroutine(ChangeToNextMap());
}

TimingMap* AllModLoader::GetCurrentMap() {
  return currentMapIndex >= 0 && currentMapIndex < static_cast<int>(listMapId.size())
             ? &listMapId[static_cast<size_t>(currentMapIndex)]
             : nullptr;
}

TimingMap* AllModLoader::GetNextMap() {
  const int next = currentMapIndex + 1;
  return next >= 0 && next < static_cast<int>(listMapId.size()) ? &listMapId[static_cast<size_t>(next)]
                                                                : nullptr;
}

void AllModLoader::SetCurrentMap() {
  TimingMap* entry = GetCurrentMap();
  PlayingGame* game = RunningGame();
  engine::GameObject* stage = entry ? entry->map.Get() : nullptr;
  MapData* target = game ? game->StageMap() : nullptr;
  // Without a loaded stage or a game stage map nothing changes, so the entry's copy must be loaded
  // before this call.
  if (!stage || !target) return;
  engine::Log::Info("All mod load map " + entry->mapId);
  stage->SetActive(true);
  if (const MapData* own = stage->GetComponent<MapData>()) {
    // The two players and the score bonus effect are replaced only when the new stage has its own;
    // the other three fields are copied even when null, so a stage without them clears them.
    if (own->myPlayer) target->myPlayer = own->myPlayer;
    if (own->opPlayer) target->opPlayer = own->opPlayer;
    target->selkaPlayer = own->selkaPlayer;
    if (own->textScoreBonusEffect) target->textScoreBonusEffect = own->textScoreBonusEffect;
    target->tapEffect = own->tapEffect;
    target->animCustomGameOver = own->animCustomGameOver;
  }
  // Keeps its placement relative to the new parent.
  engine::Transform* placed = stage->GetTransform();
  const engine::Vector3 scale = placed->LocalScale();
  const engine::Vector3 position = placed->LocalPosition();
  engine::GameObject* background = game->Background();
  placed->SetParent(background ? background->GetTransform() : nullptr, false);
  placed->SetLocalScale(scale);
  placed->SetLocalPosition(position);
}

engine::Routine AllModLoader::LoadMaps(bool showLoading) {
  isLoadMapDone = false;
  // Covers the current entry and those after it, cut off at the list's end: with 8 entries, index
  // 6 and a pool of 5, it loads entries 6 and 7. Entries that already have a stage return at once
  // from LoadMap.
  const int count = std::min(static_cast<int>(listMapId.size()) - currentMapIndex, mapPoolSize);
  for (int i = 0; i < count; ++i) co_yield LoadMap(static_cast<size_t>(currentMapIndex + i), showLoading);
  co_yield engine::Wait::For(engine::Resources::UnloadUnusedAssets());
  isLoadMapDone = true;
  if (showLoading) EndOverlay();
}

engine::Routine AllModLoader::LoadMap(size_t index, bool showLoading) {
  if (index >= listMapId.size() || listMapId[index].map) co_return;
  // A copy of the id, since the routine suspends below and a reference into the vector might not
  // outlive a change to the list.
  const std::string mapId = listMapId[index].mapId;
  const auto request = engine::Templates::LoadAsync("maps/" + mapId);
  while (!request->IsDone()) {
    if (showLoading)
      if (AlphaLoading* loading = AlphaLoading::Instance())
        loading->ShowCustomLoadingText("Loading map " + mapId + " - progress " +
                                       engine::NumberFormat::ToString(request->Progress() * 100.0f));
    co_yield nullptr;
  }
  // Another pass or a switch may have placed this entry's stage meanwhile.
  if (index >= listMapId.size() || listMapId[index].map) co_return;
  // A missing asset leaves the entry's map empty, which ChangeToNextMap takes as the sign to pass
  // the entry over.
  if (const engine::GameObject* stage = request->Asset()) {
    engine::GameObject* copy = engine::Instantiate(stage);
    copy->SetActive(false);
    listMapId[index].map = copy;
  }
}

engine::Routine AllModLoader::ChangeToNextMap() {
  isChangingMap = true;
  const size_t nextIndex = static_cast<size_t>(currentMapIndex + 1);
  // Does nothing when the preload pass has already placed the stage; otherwise the current stage
  // plays on, uncovered, while this loads.
  co_yield LoadMap(nextIndex, false);
  TimingMap* current = GetCurrentMap();
  if (!listMapId[nextIndex].map) {
    // No stage to switch to: the current one plays on through the passed-over entry.
    engine::Log::Warning("All mod map passed over, no stage: " + listMapId[nextIndex].mapId);
    // The entry that becomes current must own the stage on screen, because the next switch
    // destroys the current entry's stage. If entry 2 has none, entry 1's stage moves to entry 2,
    // and the switch to entry 3 destroys it there.
    listMapId[nextIndex].map = current->map;
    current->map.Reset();
    ++currentMapIndex;
    isChangingMap = false;
    co_return;
  }
  StartOverlay();
  // Waits as long as the overlay's fade takes, so that the swap happens behind it. The game is
  // looked up after the wait because it may have gone by then.
  co_yield engine::Wait::Seconds(kFadeTime);
  PlayingGame* game = RunningGame();
  // The old stage leaves the beat list before SetCurrentMap overwrites the same MapData;
  // afterwards its characters could no longer be found through it. AddTick follows once the new
  // ones are in.
  if (game) game->RemoveTick(game->StageMap());
  if (engine::GameObject* stage = GetCurrentMap()->map.Get()) engine::Destroy(stage);
  // Advances after the old stage is destroyed, as GetCurrentMap goes by this index.
  ++currentMapIndex;
  SetCurrentMap();
  if (game) game->AddTick(game->StageMap());
  StartCoroutine(LoadMaps(false));
  EndOverlay();
  isChangingMap = false;
}

}  // namespace tapline
