/*
 * Fills the cache's slots by running the load of each selected item and storing what it yields.
 * PreloadAll chooses the items, Fill steps one load and writes its results through a member
 * pointer, and RootOf turns a loaded object into the game object to keep. Loads run one after
 * another, so a slow one delays those behind it.
 */
#include "game/cosmetics/custom_object_cache_manager.h"

#include <memory>

#include "engine/core/component.h"
#include "engine/core/wait.h"
#include "game/core/game_config.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/cosmetics/selected_note_resource.h"
#include "game/downloads/load_results.h"
#include "game/storage/storage_registry.h"

namespace tapline {
namespace {

using Slot = engine::Ref<engine::GameObject> CustomObjectCacheManager::*;

// A load may deliver a component or a game object, and a component is replaced by the object it
// sits on. Null or an object of another type gives null, which empties the slot.
engine::GameObject* RootOf(engine::Object* loaded) {
  if (auto* component = dynamic_cast<engine::Component*>(loaded)) return component->GetGameObject();
  return dynamic_cast<engine::GameObject*>(loaded);
}

// Steps the load, every value passed on, each result going into the slot.
engine::Routine Fill(engine::Ref<CustomObjectCacheManager> cache, Slot slot, engine::Routine load) {
  // The manager is looked up again at each result, since it may be destroyed between two steps.
  // The load still runs on then, but its results are not stored.
  while (load.MoveNext()) {
    const engine::RoutineItem& item = load.Current();
    if (const auto* loaded = item.Value().As<LoadedObjectResult>())
      if (CustomObjectCacheManager* live = cache.Get()) live->*slot = RootOf(loaded->loadedObject.Get());
    co_yield engine::Wait::Same(item);
  }
}

// The handle is a by-value parameter, so this frame shares ownership of it until the load has
// ended.
engine::Routine FillCharacter(engine::Ref<CustomObjectCacheManager> cache, Slot slot,
                              std::shared_ptr<const CharacterResourceHandle> handle) {
  co_yield Fill(cache, slot, handle->Load());
}

}  // namespace

engine::Routine CustomObjectCacheManager::PreloadAll() {
  const engine::Ref<CustomObjectCacheManager> self(this);
  const IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  SelectedCharacterResource* characters = SelectedCharacterResource::Instance();
  if (selections.HasCustomPlayerCharacter())
    co_yield FillCharacter(self, &CustomObjectCacheManager::dorvin, characters->Dorvin());
  if (selections.HasCustomOpponentCharacter())
    co_yield FillCharacter(self, &CustomObjectCacheManager::opponent, characters->Opponent());
  if (selections.HasCustomCompanionCharacter())
    co_yield FillCharacter(self, &CustomObjectCacheManager::selka, characters->Selka());
  co_yield engine::Wait::NextFrame();

  if (selections.HasCustomNoteSkin())
    co_yield Fill(self, &CustomObjectCacheManager::noteTheme,
                  SelectedNoteResource::Instance()->GetInUseNote());

  // The switch is held as a pointer, so its value is read when the loop reaches the row, after
  // earlier loads may have taken many frames.
  struct Kind {
    const int* featureSwitch;
    bool (IPlayerSelectionStorage::*hasCustom)() const;
    Slot slot;
    CustomObjectService* service;
  };
  // Row order is load order. Building the table calls Instance() on all five services, even for
  // kinds that are switched off.
  const Kind kinds[] = {
      {&GameConfig::COUNT_DOWN_START_GAME_ENABLE, &IPlayerSelectionStorage::HasCustomCountdown,
       &CustomObjectCacheManager::countDownStartGame, SelectedCountDownStartGameResource::Instance()},
      {&GameConfig::CUSTOM_COMBO_TEXT_ENABLE, &IPlayerSelectionStorage::HasCustomComboText,
       &CustomObjectCacheManager::comboText, SelectedComboTextResource::Instance()},
      {&GameConfig::CUSTOM_HEALTH_BAR_ENABLE, &IPlayerSelectionStorage::HasCustomHealthBar,
       &CustomObjectCacheManager::healthBar, SelectedHealthBarResource::Instance()},
      {&GameConfig::CUSTOM_TOUCH_EFFECT_ENABLE, &IPlayerSelectionStorage::HasCustomTouchEffect,
       &CustomObjectCacheManager::touchEffect, SelectedTouchEffectResource::Instance()},
      {&GameConfig::CUSTOM_COMBO_TEXT_EACH_TURN_ENABLE, &IPlayerSelectionStorage::HasCustomComboTextEachTurn,
       &CustomObjectCacheManager::comboTextEachTurn, SelectedComboTextEachTurnResource::Instance()},
  };
  // A skipped kind costs no frame; a loaded one is followed by a wait for the next frame.
  for (const Kind& kind : kinds) {
    if (*kind.featureSwitch <= 0 || !(StorageRegistry::Instance().PlayerSelections().*kind.hasCustom)())
      continue;
    // A cloud item downloads here, so the load is stepped across frames rather than held in one.
    co_yield Fill(self, kind.slot, kind.service->GetInUse());
    co_yield engine::Wait::NextFrame();
  }
}

}  // namespace tapline
