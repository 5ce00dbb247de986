// The gameplay controller's selected play items: the countdown, touch effect, health bar, judgement text and
// per-turn combo text the player chose, and the health bar's character colours.
#include <functional>
#include <type_traits>

#include "engine/core/wait.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_config.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/downloads/load_results.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/notes/box_base.h"
#include "game/stage/character.h"
#include "game/stage/effects/combo_text_effect.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/intro_data.h"
#include "game/stage/map_data.h"
#include "game/storage/storage_registry.h"

namespace tapline {
namespace {

// What tells the items apart; taking one is the same for all.
struct Item {
  // A pointer, so IsSelected reads the switch as it stands at that moment and not as it was when
  // these constants were built.
  const int* featureSwitch;
  bool (IPlayerSelectionStorage::*hasSelection)() const;
  // Names the cache's slot without touching the manager, whose instance is fetched only when an
  // item is taken.
  engine::Ref<engine::GameObject> CustomObjectCacheManager::*cached;
  // Wrapped in a function for the same reason: neither the resource's instance nor its load is
  // asked for until TakeSelected calls it.
  engine::Routine (*load)();
};

const Item kCountDown{&GameConfig::COUNT_DOWN_START_GAME_ENABLE, &IPlayerSelectionStorage::HasCustomCountdown,
                      &CustomObjectCacheManager::countDownStartGame,
                      [] { return SelectedCountDownStartGameResource::Instance()->GetCountDownStartGame(); }};
const Item kTouchEffect{&GameConfig::CUSTOM_TOUCH_EFFECT_ENABLE,
                        &IPlayerSelectionStorage::HasCustomTouchEffect,
                        &CustomObjectCacheManager::touchEffect,
                        [] { return SelectedTouchEffectResource::Instance()->GetCustomTouchEffect(); }};
const Item kHealthBar{&GameConfig::CUSTOM_HEALTH_BAR_ENABLE, &IPlayerSelectionStorage::HasCustomHealthBar,
                      &CustomObjectCacheManager::healthBar,
                      [] { return SelectedHealthBarResource::Instance()->GetCustomHealthBar(); }};
const Item kComboText{&GameConfig::CUSTOM_COMBO_TEXT_ENABLE, &IPlayerSelectionStorage::HasCustomComboText,
                      &CustomObjectCacheManager::comboText,
                      [] { return SelectedComboTextResource::Instance()->GetCustomComboText(); }};
const Item kComboTextEachTurn{
    &GameConfig::CUSTOM_COMBO_TEXT_EACH_TURN_ENABLE, &IPlayerSelectionStorage::HasCustomComboTextEachTurn,
    &CustomObjectCacheManager::comboTextEachTurn,
    [] { return SelectedComboTextEachTurnResource::Instance()->GetCustomComboTextEachTurn(); }};

// The switch is tested first, so a feature that is off never asks the player's storage.
bool IsSelected(const Item& item) {
  return *item.featureSwitch >= 1 && (StorageRegistry::Instance().PlayerSelections().*item.hasSelection)();
}

// A load may deliver a component or a whole object; a component gives the object it sits on. Null
// or another kind of object gives null, which the caller skips.
engine::GameObject* RootOf(engine::Object* loaded) {
  if (auto* component = dynamic_cast<engine::Component*>(loaded)) return component->GetGameObject();
  return dynamic_cast<engine::GameObject*>(loaded);
}

// The selected item of the kind through `take`: the preloaded one, else each result of its load in turn (a
// later one replacing the earlier), every yielded value passed on to the caller.
engine::Routine TakeSelected(Item item, std::function<void(engine::GameObject*)> take) {
  // Without a selection the routine ends with `take` never called, so the stage keeps whatever its
  // field already held.
  if (!IsSelected(item)) co_return;
  // A preloaded item is handed over at once, with no load started and nothing yielded.
  if (engine::GameObject* cached = (CustomObjectCacheManager::Instance()->*item.cached).Get()) {
    take(cached);
    co_return;
  }
  engine::Routine load = item.load();
  // The load is stepped by hand rather than yielded whole, so that each value can be inspected
  // before it is passed on. Plain waits are not LoadedObjectResult and simply go through to the
  // caller.
  while (load.MoveNext()) {
    const engine::RoutineItem& current = load.Current();
    if (const auto* loaded = current.Value().As<LoadedObjectResult>())
      if (engine::GameObject* root = RootOf(loaded->loadedObject.Get())) take(root);
    co_yield engine::Wait::Same(current);
  }
}

// The stage's field set to the item (or its component, when it has one); nothing once the stage is gone.
template <class T>
std::function<void(engine::GameObject*)> IntoStage(engine::Ref<MapData> stage,
                                                   engine::Ref<T> MapData::*field) {
  // Holds a reference and not a raw pointer, because a load can last many frames and the stage may
  // be destroyed meanwhile; it is resolved only when an item arrives.
  return [stage, field](engine::GameObject* item) {
    MapData* live = stage.Get();
    T* taken = nullptr;
    // A GameObject field takes the item itself, since that is not a component to look up on it.
    // For other types an item lacking the component leaves the field unchanged.
    if constexpr (std::is_same_v<T, engine::GameObject>)
      taken = item;
    else
      taken = item->GetComponent<T>();
    if (!live || !taken) return;
    live->*field = taken;
  };
}

// A character without a custom colour leaves the fill's present colour as it is.
void TintFill(const Character* character, engine::UiImage* fill) {
  if (character && character->isCustomHealthBarColor && fill) fill->SetColor(character->healthBarColor);
}

}  // namespace

// While isCountDownLoaded is set, further calls end at once without waiting a frame. The flag is
// raised after the load has ended, whether or not it delivered an object.
engine::Routine GameController::LoadCountDownCor(engine::Ref<MapData> stage) {
  if (!IsSelected(kCountDown)) {
    co_yield engine::Wait::NextFrame();
    co_return;
  }
  if (isCountDownLoaded) co_return;
  co_yield TakeSelected(kCountDown, IntoStage(stage, &MapData::introAsset));
  isCountDownLoaded = true;
  co_yield engine::Wait::NextFrame();
}

engine::Routine GameController::LoadTouchEffectCor() {
  const engine::Ref<GameController> self(this);
  // The callback looks up the controller and its stage when the effect arrives, as either may have
  // gone during the load.
  co_yield TakeSelected(kTouchEffect, [self](engine::GameObject* effect) {
    GameController* live = self.Get();
    if (!live) return;
    // The effect goes to the stage and to both note prefabs, so it reaches notes made from them
    // afterwards; notes already in play are not touched here.
    if (MapData* stage = live->mapData.Get()) stage->tapEffect = effect;
    for (const engine::Ref<engine::GameObject>& note : {live->boxSquarePrefab, live->boxSquareLongPrefab})
      if (BoxBase* box = note ? note->GetComponent<BoxBase>() : nullptr) box->touchEffPrefab = effect;
  });
  co_yield engine::Wait::NextFrame();
}

// The selected bar is written to the stage's field first, and only then swapped into the HUD,
// because SwapInHealthBar reads that field.
engine::Routine GameController::LoadHealthBarCor(engine::Ref<MapData> stage) {
  co_yield TakeSelected(kHealthBar, IntoStage(stage, &MapData::healthBarCustom));
  // Runs without a player's selection too: a bar the stage brought itself is then the one swapped
  // in. The stage is looked up again, since it may have gone while the load was running.
  if (MapData* live = stage.Get(); live && live->healthBarCustom) SwapInHealthBar(*live);
  co_yield engine::Wait::NextFrame();
}

// Only the stage's field changes here; with nothing selected the routine just waits a frame.
engine::Routine GameController::LoadComboTextCor(engine::Ref<MapData> stage) {
  co_yield TakeSelected(kComboText, IntoStage(stage, &MapData::textScoreBonusEffect));
  co_yield engine::Wait::NextFrame();
}

engine::Routine GameController::LoadComboTextEachTurnCor() {
  co_yield TakeSelected(kComboTextEachTurn, IntoStage(mapData, &MapData::comboTextEachTurnEffect));
  // Must follow the load, as it copies the effect from the field filled above. It also runs with
  // nothing selected, falling back to the stage's own effect or the template, and it makes no new
  // copy when one already exists.
  LoadComboTextEachTurn();
  co_yield engine::Wait::NextFrame();
}

// Colours whichever bar healthBar refers to at the time of the call, with the player's colour on
// the my side and the opponent's on the op side.
void GameController::LoadCustomCharacterHealthBar(Character* player, Character* opponent) {
  HealthBar* bar = healthBar.Get();
  if (!bar) return;
  TintFill(player, bar->myHealthImage.Get());
  TintFill(opponent, bar->opHealthImage.Get());
}

}  // namespace tapline
