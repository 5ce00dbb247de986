// The gameplay controller's object pools: sized from the chart and filled before the song needs them.
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/chart/note_mapping_data.h"
#include "game/core/settings_store.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/touch_effect.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/map_data.h"

namespace tapline {
namespace {

// The table's pool under `key`, made with one copy of `source` under `parent` when it is new.
GameObjectPool* PoolOf(std::map<std::string, std::unique_ptr<GameObjectPool>>& table, const std::string& key,
                       const engine::GameObject* source, engine::Transform* parent,
                       GameObjectPool::CreateCallback onCreate) {
  // Indexing adds an empty entry for a new key, and the reference lets the pool be stored straight
  // into it.
  std::unique_ptr<GameObjectPool>& pool = table[key];
  if (!pool) {
    // The callback is handed over before the first copy is made. For a key that already has a
    // pool, the caller's source, parent and callback are not used.
    pool = std::make_unique<GameObjectPool>(std::move(onCreate));
    pool->CreateInstance(source, parent);
  }
  // The table keeps ownership; callers get a plain pointer that lasts as long as the entry.
  return pool.get();
}

// A judgement-text template (null: the stage's, else the game's) and the parent of its copies: the stage
// object, except for the game's own text, a widget whose copies stay on its canvas.
std::pair<TextScoreBonusEffect*, engine::Transform*> TextTemplate(const GameController& controller,
                                                                  TextScoreBonusEffect* prefab) {
  MapData* map = controller.mapData.Get();
  if (!prefab && map) prefab = map->textScoreBonusEffect.Get();
  if (!prefab) prefab = controller.defaultTextScoreBonusEffect.Get();
  if (!prefab) return {nullptr, nullptr};
  // Compared by identity, so the game's text is recognised both as the fallback and when a caller
  // passes it in.
  const bool isGameText = prefab == controller.defaultTextScoreBonusEffect.Get();
  return {prefab, isGameText || !map ? prefab->GetTransform()->Parent() : map->GetTransform()};
}

}  // namespace

// Pools are keyed by the effect's id, so two prefabs with the same id share the pool made from the
// first. Null, or a prefab without TouchEffect, gives no pool.
GameObjectPool* GameController::GetTouchEffectPool(engine::GameObject* prefab) {
  const TouchEffect* effect = prefab ? prefab->GetComponent<TouchEffect>() : nullptr;
  if (!effect) return nullptr;
  return PoolOf(touchEffectPoolHash, effect->id, prefab, GetTransform(), {});
}

// A text without an id is keyed by its object's name. Null comes back only when neither the
// caller, the stage nor the game has a text.
GameObjectPool* GameController::GetTextScoreBonusEffectPool(TextScoreBonusEffect* prefab) {
  const auto [text, parent] = TextTemplate(*this, prefab);
  if (!text) return nullptr;
  engine::GameObject* source = text->GetGameObject();
  // The pool keeps the callback beyond this call, so it holds a Ref and tests it before placing a
  // copy.
  const engine::Ref<GameController> self(this);
  return PoolOf(textScoreBonusEffectPoolHash, text->id.empty() ? source->Name() : text->id, source, parent,
                [self](engine::GameObject* copy) {
                  if (GameController* controller = self.Get()) controller->PlaceTextScoreBonusEffect(copy);
                });
}

// Reads the position and scale at the time of the call, so a later change of either field does not
// reach copies placed earlier.
void GameController::PlaceTextScoreBonusEffect(engine::GameObject* copy) {
  copy->GetTransform()->SetPosition(textScoreBonusEffectPosition);
  copy->GetTransform()->SetLocalScale(textScoreBonusEffectScale);
}

// The offsets are worked out from the start speed, so that speed has to be settled before this
// call.
void GameController::PrepareNoteSortingOrder(LevelData& levelData) {
  levelData.CalculateOffsetSortingOrderForEachNote(GetStartSpeed());
}

// Needs the music controller, which supplies the note counts, and does nothing without it. The
// order is touch effects, plain notes, judgement text, then the tagged notes of the stage's
// mapping.
void GameController::PrewarmPools() {
  MusicController* music = musicController.Get();
  if (!music) return;
  MapData* map = mapData.Get();
  engine::GameObject* container = boxsContainer.Get();
  engine::Transform* notesParent = container ? container->GetTransform() : nullptr;
  const bool splashes = SettingsStore::IsShowNoteSplash();
  const auto warm = [this](GameObjectPool* pool, const engine::GameObject* source, engine::Transform* parent,
                           int count) {
    // A missing pool, template or parent skips that one entry. Each filling runs as its own
    // coroutine, so none waits for another here.
    if (pool && source && parent) StartCoroutine(pool->Prewarm(source, parent, count));
  };
  const auto warmTouchEffect = [&](engine::GameObject* prefab, const std::string& tag, int kind) {
    const TouchEffect* effect = prefab ? prefab->GetComponent<TouchEffect>() : nullptr;
    if (effect)
      warm(GetTouchEffectPool(prefab), prefab, GetTransform(),
           music->GetMaxNoteByTag(tag, kind, effect->time));
  };

  if (splashes) {
    // The stage's tap effect goes before the game's own.
    engine::GameObject* tapEffect = map ? map->tapEffect.Get() : nullptr;
    warmTouchEffect(tapEffect ? tapEffect : touchEffectPrefab.Get(), "", MusicController::kAnyNote);
  }
  const std::vector<engine::Ref<engine::Transform>>& lanes = defaulBoxPos;
  const engine::Transform* spawn = lanes.empty() ? nullptr : lanes.front().Get();
  // The time a note needs from its spawn point to the bottom line: from y 6 to y -4 at speed 5
  // that is 10 / 5 = 2. The absolute distance makes it work for notes moving either way, and a
  // missing lane or a speed of 0 gives 0 instead of a division by zero.
  const float travel =
      spawn && boxSpeed > 0 ? std::fabs(spawn->Position().y - bottomLinePosition.y) / boxSpeed : 0;
  warm(GetPoolGameObject("", false), boxSquarePrefab.Get(), notesParent,
       music->GetMaxNoteByTag("", MusicController::kShortNotes, travel));
  warm(GetPoolGameObject("", true), boxSquareLongPrefab.Get(), notesParent,
       music->GetMaxNoteByTag("", MusicController::kLongNotes, travel));
  // The parent comes from the same TextTemplate lookup the pool uses, so prewarmed copies land
  // beside the first one.
  if (const auto [text, parent] = TextTemplate(*this, nullptr); text)
    warm(GetTextScoreBonusEffectPool(text), text->GetGameObject(), parent,
         music->GetMaxNoteByTag("", MusicController::kAnyNote, 1));

  const NoteMappingData* mapping = map ? map->noteMappingData.Get() : nullptr;
  if (!mapping) return;
  std::set<std::string> seen;
  // A tag may be listed more than once: with A, B, A the second A is skipped, so its pools are not
  // filled twice.
  for (const NoteMappingPrefab& first : mapping->listNotePrefab) {
    if (!seen.insert(first.tag).second) continue;
    // The prefabs come from this lookup by tag, not from the list entry, which serves only to name
    // the tag.
    const NoteMappingPrefab* entry = mapping->FindNotePrefabEntry(0, first.tag, true);
    if (!entry) continue;
    const auto warmForm = [&](engine::GameObject* prefab, bool isLong, int kind) {
      if (!prefab) return;
      warm(GetPoolGameObject(first.tag, isLong), prefab, notesParent,
           music->GetMaxNoteByTag(first.tag, kind, travel));
      const BoxBase* note = prefab->GetComponent<BoxBase>();
      // Tagged notes can bring a touch effect of their own, which is counted with the same tag and
      // kind as the note.
      if (splashes && note) warmTouchEffect(note->touchEffPrefab.Get(), first.tag, kind);
    };
    warmForm(entry->shortNotePrefab.Get(), false, MusicController::kShortNotes);
    // An entry marked short-only gets no long pool, even if it names a long prefab.
    if (!entry->isShortNoteOnly) warmForm(entry->longNotePrefab.Get(), true, MusicController::kLongNotes);
  }
}

}  // namespace tapline
