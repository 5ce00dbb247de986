// The stage's characters: who sings a note, the last singer of each side, shadows, changes and swaps.
#include <algorithm>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/data_assets.h"
#include "game/catalogue/level_controller.h"
#include "game/chart/box_base_data.h"
#include "game/core/common_util.h"
#include "game/core/debug_logger.h"
#include "game/core/general_utils.h"
#include "game/stage/character_gif.h"
#include "game/stage/echo_fx.h"
#include "game/stage/map_data.h"
#include "game/stage/playing_game.h"
#include "game/stage/sub_character.h"

namespace tapline {

namespace {

// Compares only the prefab flag; the scaling code below uses the answer to choose the sign of x.
bool SameArt(const Character& a, const Character& b) {
  return a.isDorvinPrefab == b.isDorvinPrefab;
}

// `anchor` lies under `from`: the object at the same path under `to`, or none.
engine::Transform* Counterpart(const engine::Transform* anchor, const engine::Transform* from,
                               const engine::Transform* to) {
  if (!anchor || !anchor->IsChildOf(from)) return nullptr;
  // The root has no path below itself, so it maps straight to the other root.
  if (anchor == from) return const_cast<engine::Transform*>(to);
  std::string path = anchor->GetGameObject()->Name();
  // Builds the path from the leaf upwards and stops before `from`: an anchor "Eye" under "Head"
  // gives "Head/Eye", which is then looked up by name under `to`.
  for (const engine::Transform* t = anchor->Parent(); t && t != from; t = t->Parent())
    path = t->GetGameObject()->Name() + "/" + path;
  return to->Find(path);
}

}  // namespace

// --- Last singers ---------------------------------------------------------------------------------------

Character* MapData::CurrentMyPlayer() const {
  // While no last singer is set, the side's main character stands in; the other two sides work the
  // same way.
  return currentMyPlayer ? currentMyPlayer.Get() : myPlayer.Get();
}

Character* MapData::CurrentOpPlayer() const {
  return currentOpPlayer ? currentOpPlayer.Get() : opPlayer.Get();
}

Character* MapData::CurrentSelkaPlayer() const {
  return currentSelkaPlayer ? currentSelkaPlayer.Get() : selkaPlayer.Get();
}

// --- Lookups --------------------------------------------------------------------------------------------

std::vector<Character*> MapData::SelectByTag(const std::vector<engine::Ref<Character>>& side,
                                             const engine::Ref<Character>& main, const std::string& tag) {
  std::vector<Character*> out;
  if (!tag.empty())
    for (const engine::Ref<Character>& ref : side)
      if (Character* c = ref.Get(); c && c->GetGameObject()->ActiveInHierarchy() && c->HasTag(tag))
        out.push_back(c);
  // Keeps the result from ever being empty, so callers may use front(). The single entry can still
  // be null when the side has no main character. If tagged characters were found, the main one is
  // included only when it is listed and matches too.
  if (out.empty()) out.push_back(main.Get());
  return out;
}

std::vector<Character*> MapData::GetMyPlayer(const std::string& tag) const {
  return SelectByTag(myPlayers, myPlayer, tag);
}

std::vector<Character*> MapData::GetOpPlayer(const std::string& tag) const {
  return SelectByTag(opPlayers, opPlayer, tag);
}

std::vector<Character*> MapData::GetSelkaPlayer(const std::string& tag) const {
  return SelectByTag(selkaPlayers, selkaPlayer, tag);
}

std::vector<Character*> MapData::GetPlayer(const std::string& tag) const {
  // Each side falls back to its main character on its own, so a tag that matches only an opponent
  // still brings in the other two mains. The order is my side, opponents, Selka, and entries may
  // be null.
  std::vector<Character*> all = GetMyPlayer(tag);
  for (const std::vector<Character*>& side : {GetOpPlayer(tag), GetSelkaPlayer(tag)})
    all.insert(all.end(), side.begin(), side.end());
  return all;
}

std::vector<Character*> MapData::GetPlayers(const BoxBaseData& note) {
  std::vector<Character*> singers;
  // Selka sings only if the stage flag, the note flag and a main Selka are all present; otherwise
  // mustHitSection decides between the two sides. The first singer is recorded as that side's
  // current one before shadows are substituted, so the current player is the character itself and
  // not its shadow.
  if (isUseSkSection && note.skSection && selkaPlayer) {
    singers = GetSelkaPlayer(note.note_tag);
    currentSelkaPlayer = singers.front();
  } else if (note.mustHitSection) {
    singers = GetMyPlayer(note.note_tag);
    currentMyPlayer = singers.front();
  } else {
    singers = GetOpPlayer(note.note_tag);
    currentOpPlayer = singers.front();
  }
  if (!note.isMainNote && hasCharacterShadow) return GetSubPlayers(singers);
  return singers;
}

std::vector<Character*> MapData::GetSubPlayers(const std::vector<Character*>& characters) {
  std::vector<Character*> out;
  for (Character* character : characters) {
    // Drops the null entry that a side without a main character yields, so this result can be
    // empty, unlike the tag lookups.
    if (!character || !character->GetGameObject()->ActiveInHierarchy()) continue;
    // These characters sing the note themselves instead of through a shadow.
    if (!character->hasShadow || character->GetGameObject()->GetComponent<CharacterGif>()) {
      out.push_back(character);
      continue;
    }
    // Shadows are kept by object name: the first use inserts an empty reference and fills it, and
    // later notes reuse the same clone.
    engine::Ref<engine::GameObject>& stored = subCharactersHash[character->ObjectName()];
    if (!stored) stored = MakeShadow(*character);
    SubCharacter* shadow = stored->GetComponent<SubCharacter>();
    // Runs for a reused shadow too, so it is brought up to date with its character on every call.
    shadow->CopyProperty(*character);
    out.push_back(shadow);
  }
  return out;
}

// Clones the whole object and then exchanges its Character for a SubCharacter. The order matters:
// the new component is added first, the fields are copied across while the cloned Character still
// exists, and only then is that one destroyed.
engine::GameObject* MapData::MakeShadow(const Character& character) {
  const engine::GameObject* original = character.GetGameObject();
  engine::GameObject* clone = engine::Instantiate(original, original->GetTransform()->Parent());
  // A shadow leaves no trail.
  CommonUtil::DestroyComponentImmediate<EchoFX>(clone);
  auto* shadow = clone->AddComponent<SubCharacter>();
  // The clone's first Character is the copy of the character; the shadow was appended behind it.
  Character* copied = clone->GetComponent<Character>();
  GeneralUtils::CopyPublicFields<Character>(*copied, *shadow);
  shadow->LoadSpriteRenderer();
  // One step lower than the copied order, so the shadow is drawn behind its character.
  shadow->SetSortingOrder(shadow->GetSortingOrder() - 1);
  shadow->SetColor(engine::DataAssets::Load<VantorColor>(kShadowColorPath).Get());
  // Once this is gone, looking up a Character on the clone finds the shadow instead of the copy.
  engine::DestroyImmediate(copied);
  clone->SetName(original->Name() + "_Sub");
  if (PlayingGame* game = PlayingGame::OfScene())
    if (BPMTick* clock = game->SongClock()) clock->Add(clone);
  return clone;
}

// --- Changing a side's main character -------------------------------------------------------------------

Character* MapData::CharacterToChangeTo(engine::GameObject* object, const char* operation) {
  // MakeMain and ChangeSideInMap use the scene's game without a null check of their own; they rely
  // on this one having passed.
  if (!object || !PlayingGame::OfScene()) return nullptr;
  DebugLogger::Log(std::string(operation) + " " + object->Name());
  Character* character = object->GetComponent<Character>();
  if (!character) engine::Log::Warning("Doi nhan vat khong thanh cong - kiem tra lai - null");
  return character;
}

// Replaces the main character of one side and makes it the last singer as well; otherwise the
// Current getters would go on returning the earlier singer until the next note. The side's tag
// list is left as it is.
void MapData::MakeMain(Character& character, engine::Ref<Character>& main, engine::Ref<Character>& current) {
  if (Character* old = main.Get()) old->ResetSpritePosition();
  main = &character;
  if (BPMTick* clock = PlayingGame::OfScene()->SongClock()) clock->Add(character.GetGameObject());
  current = main;
}

void MapData::ChangeSideInMap(engine::GameObject* object, const char* operation, bool opponentSide) {
  Character* character = CharacterToChangeTo(object, operation);
  if (!character) return;
  // On swapped sides the player plays the opponent's slot.
  const bool swapped = LevelController::ins && LevelController::ins->isSwapCharacter;
  // With normal sides, a change of my player compares false with false and goes to myPlayer. With
  // swapped sides it compares false with true and goes to opPlayer, and an opponent change goes to
  // myPlayer.
  if (opponentSide != swapped)
    MakeMain(*character, opPlayer, currentOpPlayer);
  else
    MakeMain(*character, myPlayer, currentMyPlayer);
  // The bar's icons show the side's new character.
  PlayingGame::OfScene()->RefreshHealthBar();
}

void MapData::ChangeMyPlayerInMap(engine::GameObject* object) {
  ChangeSideInMap(object, "ChangeMyPlayerInMap", false);
}

void MapData::ChangeOpPlayerInMap(engine::GameObject* object) {
  ChangeSideInMap(object, "ChangeOpPlayerInMap", true);
}

// Selka has no opposite slot, so swapped sides play no part here, and the health bar is not
// refreshed.
void MapData::ChangeSelkaInMap(engine::GameObject* object) {
  if (Character* character = CharacterToChangeTo(object, "ChangeSelkaInMap"))
    MakeMain(*character, selkaPlayer, currentSelkaPlayer);
}

// --- Swaps ----------------------------------------------------------------------------------------------

void MapData::SwapCharacter() {
  // The main character is handled apart from the list because it need not be listed; one that is
  // in both just receives the same type twice.
  const auto face = [](const engine::Ref<Character>& main, const std::vector<engine::Ref<Character>>& side,
                       CharacterType type) {
    if (Character* c = main.Get()) c->SetSwapDirection(type);
    for (const engine::Ref<Character>& ref : side)
      if (Character* c = ref.Get()) c->SetSwapDirection(type);
  };
  face(myPlayer, myPlayers, CharacterType::Dorvin);
  face(opPlayer, opPlayers, CharacterType::Opponent);
}

void MapData::SwapCharacter(Character& character, Character& target, bool useSelectionScale) {
  character.LoadSpriteRenderer();
  target.LoadSpriteRenderer();
  engine::Transform* mine = character.GetTransform();
  engine::Transform* theirs = target.GetTransform();
  // The first half below overwrites the character's place, order, parent, scale and name, so all
  // of them are saved here for the target to take over in the second half.
  const engine::Vector3 foot = character.GetFootPosition();
  const int order = character.GetSortingOrder();
  engine::Transform* parent = mine->Parent();
  const engine::Vector3 scale = mine->LocalScale();
  const std::string name = character.ObjectName();
  const bool same = SameArt(character, target);

  mine->SetParent(theirs->Parent(), true);
  character.SetPosition(target.GetFootPosition());
  if (useSelectionScale) {
    // The ratio evens out the two selection scales: with 2 for the character, 1 for the target and
    // a target y of 3, the new y is 6.
    const float r = character.characterSelectionScale / target.characterSelectionScale;
    const engine::Vector3 t = theirs->LocalScale();
    mine->SetLocalScale({r * (same ? t.x : -t.x), r * t.y, 0});
  } else {
    // Without selection scales each keeps its own size and is only mirrored. The scale is read
    // after the parent change, so it is the one that holds under the new parent.
    const engine::Vector3 own = mine->LocalScale();
    mine->SetLocalScale({-own.x, own.y, 0});
  }
  character.SetSortingOrder(target.GetSortingOrder());
  character.GetGameObject()->SetName(target.ObjectName());

  // Uses the saved parent, since the character already hangs under the target's old one.
  theirs->SetParent(parent, true);
  target.SetPosition(foot);
  if (useSelectionScale) {
    const float r = target.characterSelectionScale / character.characterSelectionScale;
    theirs->SetLocalScale({r * (same ? -scale.x : scale.x), r * scale.y, 0});
  } else {
    const engine::Vector3 own = theirs->LocalScale();
    theirs->SetLocalScale({-own.x, own.y, 0});
  }
  target.SetSortingOrder(order);
  target.GetGameObject()->SetName(name);
}

// --- Loaded characters ----------------------------------------------------------------------------------

bool MapData::IsValidCharacterFormat(const Character* character) {
  // A null character is refused without a log entry; only an existing one with the wrong layout is
  // reported.
  if (!character) return false;
  // The engine has no bone-deformed sprite yet, so no character carries one.
  const engine::GameObject* self = character->GetGameObject();
  // The first sprite renderer found must sit on a direct child, because ChangeCharacterInfo treats
  // that child as the replaceable art.
  const engine::SpriteRenderer* first = self->GetComponentInChildren<engine::SpriteRenderer>(true);
  const bool valid =
      first && first->GetTransform()->Parent() == self->GetTransform() && !self->GetComponent<CharacterGif>();
  if (!valid) DebugLogger::LogError("Character invalid format :: " + character->ObjectName());
  return valid;
}

// Puts a loaded character in the place of an existing one, in one of two ways. If both have the
// valid layout, the existing object stays, takes over the loaded look and fields, and the source
// is destroyed. Otherwise the source takes the slot and the existing object is destroyed. Callers
// must not assume which pointer survives.
void MapData::ChangeCharacterInfo(Character* character, Character* source, CharacterType side) {
  if (!character || !source) return;
  // Tags belong to the place in the stage, not to the loaded character, so they are saved here and
  // put back on whichever object remains.
  const std::string tag = character->tag;
  const std::vector<std::string> tags = character->tags;
  engine::Transform* self = character->GetTransform();
  engine::Transform* loaded = source->GetTransform();
  // A source scale of 1.5 against 1 turns an x of 2 into 3, or into -3 when the art differs.
  const float r = source->characterSelectionScale / character->characterSelectionScale;
  const engine::Vector3 s = self->LocalScale();
  // x negated when the two are drawn for different sides.
  const engine::Vector3 scaled{SameArt(*source, *character) ? r * s.x : -r * s.x, r * s.y, 0};
  if (IsValidCharacterFormat(character) && IsValidCharacterFormat(source)) {
    engine::Transform* foot = character->footTranform.Get();
    // The foot is detached while the object is rescaled, so it does not scale along, and is
    // attached again afterwards.
    if (foot) foot->SetParent(self->Parent(), true);
    engine::SpriteRenderer* art =
        character->GetGameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    const engine::SpriteRenderer* newArt =
        source->GetGameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    // Counterpart searches by name, so an anchor below the loaded art can be found under this
    // object only once the art child bears the same name.
    art->GetGameObject()->SetName(newArt->GetGameObject()->Name());
    if (const engine::Animator* animator = source->animator.Get())
      character->ChangeAnimator(animator->Controller());
    self->SetLocalScale(scaled);
    loaded->SetParent(self->Parent(), true);
    loaded->SetLocalScale(scaled);
    if (foot) foot->SetParent(self, true);
    // The source is first placed by the character, then its transform position is taken back, so
    // this object stands where the loaded one would have stood.
    source->SetPosition(*character);
    self->SetPosition(loaded->Position());
    // Copies references as well, so the anchors and animator may now point into the source and are
    // reset below before it is destroyed.
    GeneralUtils::CopyPublicFields<Character>(*source, *character);
    character->ShareOwnedLook(*source);
    // Not a registered field, but the character is now the one loaded for that resource.
    character->characterResource = source->characterResource;
    character->SetFootTransform(source->footTranform.Get());
    // The copied anchors point into the loaded object, which goes now: take this one's own, or none.
    character->focusCameraTranform = Counterpart(character->focusCameraTranform.Get(), loaded, self);
    if (!character->footTranform || !character->footTranform->IsChildOf(self))
      character->footTranform = nullptr;
    character->animator = character->GetGameObject()->GetComponent<engine::Animator>();
    character->LoadSpriteRenderer();
    // Comes last, since the steps above still read from the source.
    engine::DestroyImmediate(source->GetGameObject());
  } else {
    loaded->SetParent(self->Parent(), true);
    loaded->SetLocalScale(scaled);
    source->SetPosition(*character);
    source->SetSortingOrder(character->GetSortingOrder());
    source->GetGameObject()->SetName(character->ObjectName());
    source->GetGameObject()->SetActive(true);
    engine::Ref<Character>& main = side == CharacterType::Selka      ? selkaPlayer
                                   : side == CharacterType::Opponent ? opPlayer
                                                                     : myPlayer;
    std::vector<engine::Ref<Character>>& list = side == CharacterType::Selka      ? selkaPlayers
                                                : side == CharacterType::Opponent ? opPlayers
                                                                                  : myPlayers;
    main = source;
    // The old entry is removed while the character still exists, as the comparison needs its live
    // pointer. The source is then added at the end, which can change who comes first for a tag.
    std::erase_if(list, [&](const engine::Ref<Character>& c) { return c.Get() == character; });
    engine::DestroyImmediate(character->GetGameObject());
    list.emplace_back(source);
    // Redirects the closing lines to the surviving object; the caller's own pointer is not changed
    // by this.
    character = source;
  }
  character->SetSwapDirection(side);
  character->tag = tag;
  character->tags = tags;
}

}  // namespace tapline
