// The gameplay controller's note theme: which tap areas and note templates a song uses, and their colours.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/cosmetics/note_theme_data.h"
#include "game/cosmetics/selected_note_resource.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/ui/animation/image_animate.h"

namespace tapline {
namespace {

// Chooses and places the tap areas of a song and the templates its notes are copied from.
// LoadNoteThemeCor takes them from the stage, or from the player's note skin when one is set, and
// falls back to the game's own tap area. An object that has a parent counts as placed in the stage
// and can be moved into use, while one without a parent is a template to copy. Songs whose notes
// move up get a second tap area. ChangeTapArea later swaps the placed areas, so it needs
// LoadNoteThemeCor to have run; both refresh the effect lists and controllers that point into the
// areas.
bool IsPlacedInStage(const engine::GameObject* object) {
  return object && object->GetTransform()->Parent() != nullptr;
}

// Moves an object under `parent`, keeping its world position, at local scale 1.
void AdoptUnder(engine::Transform* object, engine::Transform* parent) {
  object->SetParent(parent, true);
  object->SetLocalScale({1, 1, 1});
}

// A copy at world (0, y, 0), without rotation, under `parent`; null without a template.
engine::Transform* PlaceCopy(const engine::GameObject* prefab, float y, engine::Transform* parent) {
  if (!prefab) return nullptr;
  return engine::Instantiate(prefab, engine::Vector3{0, y, 0}, engine::Quaternion::Identity(), parent)
      ->GetTransform();
}

// The stage's tap area itself when it is placed in the stage, else a copy at `y`.
engine::Transform* TakeTapArea(engine::GameObject* stageTapArea, float y, engine::Transform* parent) {
  // Null also takes this way out, and PlaceCopy then gives null back.
  if (!IsPlacedInStage(stageTapArea)) return PlaceCopy(stageTapArea, y, parent);
  engine::Transform* own = stageTapArea->GetTransform();
  AdoptUnder(own, parent);
  return own;
}

// Compares the objects themselves, so a child that merely holds a layer sprite deeper down does
// not count. MoveAttachedChildren leaves the matches behind, to go with the old tap area.
bool IsNoteLayerObject(const TapAreaController& controller, const engine::GameObject* object) {
  for (const auto* group : {&controller.sNotesLayer1, &controller.sNotesLayer2})
    for (const engine::Ref<engine::SpriteRenderer>& renderer : *group)
      if (renderer.Get() && renderer->GetGameObject() == object) return true;
  return false;
}

// What other parts attached to a tap area with a controller (its children other than the note-layer
// sprites) moves, in child order, onto its replacement.
void MoveAttachedChildren(engine::Transform* from, engine::Transform* to) {
  const TapAreaController* controller = from->GetGameObject()->GetComponent<TapAreaController>();
  if (!controller) return;
  // A separate list is needed because SetParent changes the children of the old tap area during
  // the loop.
  const std::vector<engine::Transform*> children = from->Children();
  for (engine::Transform* child : children)
    if (!IsNoteLayerObject(*controller, child->GetGameObject())) child->SetParent(to, true);
}

// A stage tap area with its own controller hands its extra children to the theme's tap area and goes.
engine::Transform* ReplaceWithTheme(engine::Transform* stageTapArea, const engine::GameObject* themeTapArea,
                                    float y, engine::Transform* parent) {
  // A stage tap area without a controller is kept as it is, and so is one for which there is no
  // theme template.
  const bool hasController = stageTapArea->GetGameObject()->GetComponent<TapAreaController>() != nullptr;
  engine::Transform* theme = hasController ? PlaceCopy(themeTapArea, y, parent) : nullptr;
  if (!theme) return stageTapArea;
  MoveAttachedChildren(stageTapArea, theme);
  // Comes after the move, since destroying the old tap area takes the children still under it
  // along.
  engine::DestroyImmediate(stageTapArea->GetGameObject());
  return theme;
}

// A copy of `prefab` in `old`'s place (its parent and world position, the template's own scale).
engine::Transform* CopyInPlaceOf(const engine::GameObject* prefab, const engine::Transform* old) {
  // The old object must still exist here, because its parent and position are read from it.
  engine::Transform* copy = engine::Instantiate(prefab, old->Parent(), false)->GetTransform();
  copy->SetPosition(old->Position());
  copy->SetLocalScale(prefab->GetTransform()->LocalScale());
  return copy;
}

// The colours go onto the template itself, not onto notes already copied from it. A missing
// template or one without BoxBase is skipped.
void TintNoteTemplate(engine::GameObject* prefab, const std::vector<engine::Color>& colors) {
  if (BoxBase* note = prefab ? prefab->GetComponent<BoxBase>() : nullptr) note->customColors = colors;
}

void TintTapArea(engine::Transform* tapArea, const std::vector<engine::Color>& colors) {
  TapAreaController* controller =
      tapArea ? tapArea->GetGameObject()->GetComponent<TapAreaController>() : nullptr;
  if (!controller) return;
  // Stops at the shorter list: four colours on a tap area with six receptors tint lanes 0 to 3 and
  // leave 4 and 5 alone.
  for (size_t lane = 0; lane < colors.size() && lane < controller->sNotesLayer1.size(); ++lane) {
    engine::SpriteRenderer* receptor = controller->sNotesLayer1[lane].Get();
    if (!receptor) continue;
    engine::Color color = colors[lane];
    // The receptor keeps its own opacity; the stored colour changes just its red, green and blue.
    color.a = receptor->GetColor().a;
    receptor->SetColor(color);
  }
}

// The theme's stored colours of lanes 0 to 3, in its stored colour slot.
std::vector<engine::Color> ThemeColors(const std::string& themeId) {
  // One slot serves the whole theme, while the colours have a key for each lane: a theme id of abc
  // reads abc_0 to abc_3.
  const int slot = PlayerDataStore::GetNoteColorSlot(themeId);
  std::vector<engine::Color> colors;
  for (int lane = 0; lane < 4; ++lane)
    colors.push_back(PlayerDataStore::GetNoteColor(themeId + "_" + std::to_string(lane), slot));
  return colors;
}

// The frame animations under a tap area, and its controller when the tap area is animated.
void TakeTapAreaParts(engine::Transform* tapArea, std::vector<engine::Ref<ImageAnimate>>& effects,
                      engine::Ref<TapAreaController>& controller) {
  // Both results are emptied first, so a null tap area leaves nothing behind from the one before
  // it.
  effects.clear();
  controller.Reset();
  if (!tapArea) return;
  engine::GameObject* object = tapArea->GetGameObject();
  // Inactive children are searched too, since a tap area may be hidden until the game starts.
  for (ImageAnimate* effect : object->GetComponentsInChildren<ImageAnimate>(true))
    effects.emplace_back(effect);
  // Without an Animator the controller stays unset, even when the object has a TapAreaController.
  if (object->GetComponent<engine::Animator>()) controller = object->GetComponent<TapAreaController>();
}

}  // namespace

// Waits only while a theme that is not cached is being loaded; on the other paths it runs through
// without a yield. The steps are templates, first area, second area, tint, and last the hand-over
// to the music controller.
engine::Routine GameController::LoadNoteThemeCor() {
  engine::Transform* self = GetTransform();
  const IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  const bool movesUp = IsNoteMovingUp();
  // A local Ref keeps the whole run on one stage, even if mapData changes during the theme's load.
  // The lambdas call Get again on each use because the stage can also vanish in that time.
  const engine::Ref<MapData> stage = mapData;
  // The stage's own templates, with the game's tap area for a stage without one.
  const auto applyStageTemplates = [this, &stage] {
    MapData* map = stage.Get();
    if (!map) return;
    // The tap area is filled in before the perfect area, which falls back on it.
    if (!map->tapArea.Get()) map->tapArea = gDefaultTapArea;
    if (!map->perfectArea.Get()) map->perfectArea = map->tapArea;
    if (map->shortNote.Get()) boxSquarePrefab = map->shortNote;
    if (map->longNote.Get()) boxSquareLongPrefab = map->longNote;
  };
  const auto stageTapArea = [this, &stage] {
    return stage.Get() ? stage->tapArea.Get() : gDefaultTapArea.Get();
  };
  const auto stagePerfectArea = [this, &stage] {
    return stage.Get() ? stage->perfectArea.Get() : gDefaultTapArea.Get();
  };

  // Without a skin the stage decides. Its templates are completed first, because the two lookups
  // below read the filled-in fields.
  if (!selections.HasCustomNoteSkin()) {
    applyStageTemplates();
    engine::GameObject* tap = stageTapArea();
    tTapArea = TakeTapArea(tap, tapAreaPositionY, self);
    engine::GameObject* perfect = stagePerfectArea();
    // The perfect area itself can serve as the second row only when it is a separate object placed
    // in the stage. If it is the same object as the tap area, that one is already the first row,
    // so the second must be a copy.
    if (movesUp && IsPlacedInStage(perfect) && perfect != tap) {
      engine::Transform* second = perfect->GetTransform();
      AdoptUnder(second, self);
      second->SetPosition({0, tapArea2PositionY, 0});
      tTapArea2 = second;
    } else if (movesUp) {
      tTapArea2 = PlaceCopy(perfect, tapArea2PositionY, self);
    }
  } else {
    const std::string themeId = selections.NoteSkinId();
    engine::Ref<NoteThemeData> theme;
    // A cached theme skips the load. If the cached object has no NoteThemeData, theme stays null
    // and the error path below handles it.
    if (engine::GameObject* cached = CustomObjectCacheManager::Instance()->noteTheme.Get()) {
      theme = cached->GetComponent<NoteThemeData>();
    } else {
      engine::Routine load = SelectedNoteResource::Instance()->GetInUseNote();
      // The loader is stepped by hand so that its items can be looked at: one of them may carry
      // the theme. Each item is then passed on, so the waits stay those the loader asked for.
      while (load.MoveNext()) {
        const engine::RoutineItem& item = load.Current();
        if (NoteThemeData* data = SelectedNoteResource::ThemeOf(item)) theme = data;
        co_yield engine::Wait::Same(item);
      }
    }

    engine::Ref<engine::GameObject> secondTemplate;
    if (NoteThemeData* found = theme.Get()) {
      engine::GameObject* themeTapArea = found->tapArea.Get();
      // A theme may lack a tap area and still supply its notes, so the run goes on with the game's
      // own.
      if (!themeTapArea) {
        engine::Log::Error("Note theme " + themeId + " has no tap area; the game's tap area is used");
        themeTapArea = gDefaultTapArea.Get();
      }
      engine::Transform* first = nullptr;
      // The stage's own tap area is put in place first, so that ReplaceWithTheme can move its
      // extra children to the theme's copy. With no such area the theme's is copied directly.
      if (engine::GameObject* own = stage.Get() ? stage->tapArea.Get() : nullptr)
        first =
            ReplaceWithTheme(TakeTapArea(own, tapAreaPositionY, self), themeTapArea, tapAreaPositionY, self);
      else
        first = PlaceCopy(themeTapArea, tapAreaPositionY, self);
      if (MapData* map = stage.Get()) {
        // Filled only when empty, so a tap area the stage still has is kept. The perfect area then
        // follows whichever one it is.
        if (!map->tapArea.Get()) map->tapArea = themeTapArea;
        map->perfectArea = map->tapArea;
        if (found->shortNote.Get()) map->shortNote = found->shortNote;
        if (found->longNote.Get()) map->longNote = found->longNote;
      }
      // The note templates are replaced one by one; a theme with just a short note leaves the long
      // template as it was.
      if (found->shortNote.Get()) boxSquarePrefab = found->shortNote;
      if (found->longNote.Get()) boxSquareLongPrefab = found->longNote;
      if (first) AdoptUnder(first, self);
      tTapArea = first;
      // The second row is copied from the area actually placed, not from the theme's template, so
      // it matches the first, including children taken over from the stage.
      secondTemplate = first ? first->GetGameObject() : nullptr;
    } else {
      engine::Log::Error(
          "Character selection khong ton tai trong Resources/notes. Kiem tra lai id cua nhan vat trong "
          "CharacterSelectCell->characterModel");
      // No theme was found, so the song is still made playable with the stage's templates or the
      // game's tap area.
      applyStageTemplates();
      tTapArea = PlaceCopy(stageTapArea(), tapAreaPositionY, self);
      secondTemplate = stagePerfectArea();
    }
    if (movesUp) tTapArea2 = PlaceCopy(secondTemplate.Get(), tapArea2PositionY, self);

    // Follows both branches, because the templates and areas must be final before they are tinted.
    // The theme's colours therefore also apply when its objects could not be found.
    const std::vector<engine::Color> colors = ThemeColors(themeId);
    TintNoteTemplate(boxSquarePrefab.Get(), colors);
    TintNoteTemplate(boxSquareLongPrefab.Get(), colors);
    TintTapArea(tTapArea.Get(), colors);
    TintTapArea(tTapArea2.Get(), colors);
  }

  MusicController* music = musicController.Get();
  if (engine::Transform* first = tTapArea.Get()) {
    // The tap area stays hidden until the game has started; if the theme arrives after that, it
    // shows at once.
    first->GetGameObject()->SetActive(isGameStarted);
    if (music) music->Add(first->GetGameObject());
  }
  TakeTapAreaParts(tTapArea.Get(), listTouchEffect, tapAreaController);
  if (movesUp) TakeTapAreaParts(tTapArea2.Get(), listNoteTargetEffect, tapAreaController2);
  if (engine::Transform* second = tTapArea2.Get()) {
    second->GetGameObject()->SetActive(isGameStarted);
    if (music) music->Add(second->GetGameObject());
  }
  // These come last, when both areas and their controllers have been set.
  SetTapAreaTransparent();
  ResetTapAreaLayer();
  UseTapAreaAsPerfectArea();
}

// Does nothing without a template or before a first tap area exists.
void GameController::ChangeTapArea(engine::GameObject* prefab) {
  engine::Transform* first = tTapArea.Get();
  if (!prefab || !first) return;
  MusicController* music = musicController.Get();
  engine::Transform* copy = CopyInPlaceOf(prefab, first);
  // The extra children move over before the old area is destroyed, or they would go with it.
  MoveAttachedChildren(first, copy);
  // Taken off the music controller's list while the object still exists; the copy is added once
  // its parts have been collected.
  if (music) music->Remove(first->GetGameObject());
  engine::DestroyImmediate(first->GetGameObject());
  tTapArea = copy;
  TakeTapAreaParts(copy, listTouchEffect, tapAreaController);
  if (music) music->Add(copy->GetGameObject());
  // Shown at once, whether or not the game has started, unlike in LoadNoteThemeCor.
  copy->GetGameObject()->SetActive(true);

  engine::Transform* second = tTapArea2.Get();
  if (IsNoteMovingUp() && second) {
    engine::Transform* secondCopy = CopyInPlaceOf(prefab, second);
    if (music) music->Remove(second->GetGameObject());
    engine::Destroy(second->GetGameObject());
    tTapArea2 = secondCopy;
    TakeTapAreaParts(secondCopy, listNoteTargetEffect, tapAreaController2);
    if (music) music->Add(secondCopy->GetGameObject());
    secondCopy->GetGameObject()->SetActive(true);
  }
  SetTapAreaTransparent();
  ResetTapAreaLayer();
}

}  // namespace tapline
