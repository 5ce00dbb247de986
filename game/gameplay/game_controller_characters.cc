// The gameplay controller's character loading: which character stands in each stage slot before a song.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/downloads/load_results.h"
#include "game/gameplay/game_controller.h"
#include "game/stage/character_gif.h"
#include "game/stage/map_data.h"
#include "game/storage/storage_registry.h"

namespace tapline {
namespace {

// What tells the three slots apart; the loading steps are the same for all.
struct Slot {
  CharacterType type;
  // Member pointers let LoadSlot and PlaceLoadedCharacter reach each slot's own storage, cache and
  // stage fields without a branch per character type.
  bool (IPlayerSelectionStorage::*hasSelection)() const;
  engine::Ref<engine::GameObject> CustomObjectCacheManager::*cached;
  std::shared_ptr<const CharacterResourceHandle> (SelectedCharacterResource::*selected)();
  // Leads back to PlaceLoadedCharacter with the same slot, through the controller's public method.
  engine::Routine (GameController::*onSuccess)(engine::Ref<engine::GameObject>);
  engine::Ref<Character> MapData::*main;
  std::vector<engine::Ref<Character>> MapData::*list;
  const char* gifMessage;
  // The companion slot may be empty: then nothing loads, and a kept stage moves its companion only onto a
  // stage that has one.
  bool mayBeEmpty;
  // The side's characters load their resources (GIFs) before the slot is shown.
  bool loadsSideResources;
};

const Slot kDorvinSlot{CharacterType::Dorvin,
                       &IPlayerSelectionStorage::HasCustomPlayerCharacter,
                       &CustomObjectCacheManager::dorvin,
                       &SelectedCharacterResource::Dorvin,
                       &GameController::OnLoadDvSuccess,
                       &MapData::myPlayer,
                       &MapData::myPlayers,
                       "Load Dorvin Gif",
                       false,
                       false};
const Slot kSelkaSlot{CharacterType::Selka,
                      &IPlayerSelectionStorage::HasCustomCompanionCharacter,
                      &CustomObjectCacheManager::selka,
                      &SelectedCharacterResource::Selka,
                      &GameController::OnLoadSkSuccess,
                      &MapData::selkaPlayer,
                      &MapData::selkaPlayers,
                      "Load Selka Gif",
                      true,
                      true};
const Slot kOpponentSlot{CharacterType::Opponent,
                         &IPlayerSelectionStorage::HasCustomOpponentCharacter,
                         &CustomObjectCacheManager::opponent,
                         &SelectedCharacterResource::Opponent,
                         &GameController::OnLoadOPSuccess,
                         &MapData::opPlayer,
                         &MapData::opPlayers,
                         "Load Opponent Gif",
                         false,
                         true};

// Looked up again after each wait, because the controller or its stage may be gone or replaced by
// then.
MapData* StageOf(const engine::Ref<GameController>& game) {
  GameController* live = game.Get();
  return live ? live->mapData.Get() : nullptr;
}

// A load can deliver either a component or a whole object. Anything else, null included, gives
// null, on which PlaceLoadedCharacter ends quietly.
engine::GameObject* RootOf(engine::Object* loaded) {
  if (auto* component = dynamic_cast<engine::Component*>(loaded)) return component->GetGameObject();
  return dynamic_cast<engine::GameObject*>(loaded);
}

// The kept stage's character of the slot replaces the stage's own: it takes the look when both are plain
// sprite characters, else the place.
void TakeKeptCharacter(MapData& stage, MapData& kept, const Slot& slot) {
  Character* own = (stage.*slot.main).Get();
  Character* taken = (kept.*slot.main).Get();
  if (!own || !taken) return;
  if (MapData::IsValidCharacterFormat(own) && MapData::IsValidCharacterFormat(taken)) {
    // Here the stage's own character stays in its slot and is handed the kept one's look; in the
    // other case below the object itself is exchanged.
    stage.ChangeCharacterInfo(own, taken, slot.type);
    return;
  }
  std::vector<engine::Ref<Character>>& side = stage.*slot.list;
  // The old character leaves the list before it is destroyed, so the list keeps no reference to a
  // dead object.
  std::erase_if(side, [own](const engine::Ref<Character>& c) { return c.Get() == own; });
  // Has to run before the destruction, since the kept character takes its place from the old one.
  MapData::SwapCharacter(*taken, *own, true);
  engine::DestroyImmediate(own->GetGameObject());
  stage.*slot.main = taken;
  // Guards against listing the character twice, which would load its resources twice in LoadSlot.
  if (std::find(side.begin(), side.end(), engine::Ref<Character>(taken)) == side.end())
    side.emplace_back(taken);
}

// Fills one slot in order of preference: the player's selection, from the cache or loaded; else
// the kept stage's character; else the stage's own. The parameters are taken by value because the
// routine runs on after the caller's arguments are gone.
engine::Routine LoadSlot(engine::Ref<GameController> game, Slot slot, engine::Ref<MapData> kept) {
  MapData* stage = StageOf(game);
  if (!stage || (slot.mayBeEmpty && !(stage->*slot.main))) co_return;
  // A selection differs from the slot's default; a stage that allows no changes ignores it.
  if ((StorageRegistry::Instance().PlayerSelections().*slot.hasSelection)() &&
      stage->isAllowChangeCharacter) {
    // Hidden so the default isn't seen while the selection loads. The last step shows the slot
    // again, even if the load brought no character.
    if (Character* own = (stage->*slot.main).Get()) own->GetGameObject()->SetActive(false);
    if (engine::GameObject* cached = (CustomObjectCacheManager::Instance()->*slot.cached).Get()) {
      co_yield (game.Get()->*slot.onSuccess)(cached);
    } else {
      engine::Routine load = (SelectedCharacterResource::Instance()->*slot.selected)()->Load();
      while (load.MoveNext()) {
        const engine::RoutineItem& item = load.Current();
        // The load yields waits as well as its result. Waits are passed on to the scheduler
        // unchanged; only a result is placed on the stage.
        if (const auto* loaded = item.Value().As<LoadedObjectResult>()) {
          GameController* live = game.Get();
          // The load may have taken many frames, so the controller is checked before its method is
          // called.
          if (!live) co_return;
          co_yield (live->*slot.onSuccess)(RootOf(loaded->loadedObject.Get()));
        } else {
          co_yield engine::Wait::Same(item);
        }
      }
    }
  } else if (MapData* other = kept.Get(); other && (!slot.mayBeEmpty || (other->*slot.main))) {
    // Reached only when no selection applies. For the companion both stages must have one: the
    // check at the top covers this stage, the condition here the kept one.
    TakeKeptCharacter(*stage, *other, slot);
  }

  if (slot.loadsSideResources) {
    stage = StageOf(game);
    // A copy: a character's routine may change the side while it runs.
    const std::vector<engine::Ref<Character>> side =
        stage ? stage->*slot.list : std::vector<engine::Ref<Character>>{};
    for (const engine::Ref<Character>& member : side)
      if (Character* character = member.Get()) co_yield character->LoadCharacterResource();
  }
  // Fetched afresh, as the loading above may have put another character in the slot.
  stage = StageOf(game);
  if (Character* main = stage ? (stage->*slot.main).Get() : nullptr) main->GetGameObject()->SetActive(true);
}

// Turns a loaded object into the slot's character. It works on a copy, so a cached object stays
// unchanged and can serve again.
engine::Routine PlaceLoadedCharacter(engine::Ref<GameController> game, Slot slot,
                                     engine::Ref<engine::GameObject> result) {
  const engine::GameObject* loaded = result.Get();
  if (!loaded) co_return;
  engine::Ref<Character> copy;
  // Tested before the plain Character: a CharacterGif is one too, and the other branch would take
  // it without loading its GIFs.
  if (loaded->GetComponent<CharacterGif>()) {
    copy = engine::Instantiate(loaded)->GetComponent<CharacterGif>();
    DebugLogger::Log(slot.gifMessage);
    // Invisible while its GIFs load; the slot replacement gives it its size.
    copy->GetTransform()->SetLocalScale({0, 0, 0});
    co_yield copy->LoadCharacterResource();
  } else if (loaded->GetComponent<Character>()) {
    copy = engine::Instantiate(loaded)->GetComponent<Character>();
  }
  // Null if the object carries no character component, or if the copy vanished during the wait.
  Character* placed = copy.Get();
  if (!placed) {
    engine::Log::Error("Loaded object " + loaded->Name() + " is no character; the stage keeps its own");
    co_return;
  }
  placed->characterResource = (SelectedCharacterResource::Instance()->*slot.selected)();
  MapData* stage = StageOf(game);
  Character* own = stage ? (stage->*slot.main).Get() : nullptr;
  // With no character to replace, the copy is removed; otherwise it would be left over in the
  // scene.
  if (!own) {
    engine::DestroyImmediate(placed->GetGameObject());
    co_return;
  }
  stage->ChangeCharacterInfo(own, placed, slot.type);
}

}  // namespace

// This and the two loaders below only create the routine; the caller has to run it. An empty
// tMapCharacter means there is no kept stage to take a character from.
engine::Routine GameController::LoadMyPlayer(engine::Ref<MapData> tMapCharacter) {
  return LoadSlot(this, kDorvinSlot, tMapCharacter);
}

engine::Routine GameController::LoadSkPlayer(engine::Ref<MapData> tMapCharacter) {
  return LoadSlot(this, kSelkaSlot, tMapCharacter);
}

engine::Routine GameController::LoadOPPlayer(engine::Ref<MapData> tMapCharacter) {
  return LoadSlot(this, kOpponentSlot, tMapCharacter);
}

engine::Routine GameController::OnLoadDvSuccess(engine::Ref<engine::GameObject> result) {
  return PlaceLoadedCharacter(this, kDorvinSlot, result);
}

engine::Routine GameController::OnLoadSkSuccess(engine::Ref<engine::GameObject> result) {
  return PlaceLoadedCharacter(this, kSelkaSlot, result);
}

engine::Routine GameController::OnLoadOPSuccess(engine::Ref<engine::GameObject> result) {
  return PlaceLoadedCharacter(this, kOpponentSlot, result);
}

void GameController::ApplyCharacterSwap(const Song& /*song*/) {
  const LevelController* level = LevelController::ins.Get();
  // The swap depends on the level's flag alone; the song plays no part.
  if (MapData* stage = mapData.Get(); stage && level && level->isSwapCharacter) stage->SwapCharacter();
}

}  // namespace tapline
