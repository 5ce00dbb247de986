/*
 * Registers the battle's component types and the templates of its fighters and attack effects. The
 * templates are factories: a fighter is composed when its template is built, from its row in the
 * table, and then loads the effect of its role by path. Effects and fighters share one folder, and
 * the path helpers keep the registered names and the looked-up names the same.
 */
#include "game/scenes/battle_scene_content.h"

#include <array>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/slider.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/music_battle_character.h"
#include "game/modes/versus/battle/battle_character_slot.h"
#include "game/modes/versus/battle/battle_field_layout.h"
#include "game/modes/versus/battle/battle_slot_hud.h"
#include "game/modes/versus/battle/music_battle_character_deck_ui.h"
#include "game/modes/versus/battle/music_battle_controller.h"
#include "game/modes/versus/battle/music_battle_game_controller.h"
#include "game/modes/versus/battle/music_battle_game_ui.h"
#include "game/scenes/loop_scene_content.h"

namespace tapline {
namespace {

constexpr const char* kFighterFolder = "Prefabs/Wumbix/Battle/";
// Over the field and the characters.
constexpr int kEffectOrder = 300;

// A cast member as it fights: the attack effect of its role and fighter values with attack at least
// defence. The player's side (the first six) outlasts the enemy's, so a battle with the shipped rosters
// ends in a win.
struct FighterLook {
  const char* name;
  const char* effect;
  int hp, attack, defense, speed;
};
// The first six have 51 hp in all against 35 for the rest. The weakest enemy attack, 5, still
// exceeds the highest player defence, 3. Each effect named here must be one of the roles that
// RegisterBattleContent registers, or the fighter's lookup asks for a path nobody filled.
constexpr std::array<FighterLook, 12> kFighters = {{
    {"Pip", "beat", 9, 8, 3, 2},
    {"Grum", "bass", 9, 7, 3, 1},
    {"Harpa", "chords", 8, 7, 2, 2},
    {"Lali", "voice", 8, 8, 2, 1},
    {"Klak", "beat", 8, 7, 3, 1},
    {"Dubbo", "bass", 9, 6, 3, 2},
    {"Tamba", "beat", 6, 5, 2, 2},
    {"Lowe", "bass", 7, 5, 1, 1},
    {"Kiri", "chords", 5, 6, 1, 2},
    {"Oona", "voice", 6, 5, 2, 1},
    {"Sef", "voice", 5, 6, 1, 1},
    {"Nook", "chords", 6, 5, 2, 2},
}};

std::string EffectPath(std::string_view role) {
  // For "beat" this gives "Prefabs/Wumbix/Battle/Effect beat".
  return std::string(kFighterFolder) + "Effect " + std::string(role);
}

engine::GameObject* ComposeEffect(const std::string& role) {
  engine::GameObject* effect = engine::GameObject::Create("Effect " + role);
  // Starts inactive, so the picture does not show until the effect is switched on.
  effect->SetActive(false);
  auto* renderer = effect->AddComponent<engine::SpriteRenderer>();
  engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>("Sprites/Battle/effect " + role).Get();
  // A missing picture is logged but does not stop the battle's setup: the effect object is still
  // returned, with a null sprite.
  if (!sprite) engine::Log::Error("Battle: the effect picture " + role + " does not load");
  renderer->SetSprite(sprite);
  renderer->SetSortingOrder(kEffectOrder);
  return effect;
}

engine::GameObject* ComposeFighter(const FighterLook& look) {
  LoopCharacter* character = MakeLoopCastCharacter(look.name, nullptr, false, true);
  character->customScale = {1, 1, 1};
  auto* fighter = character->GetGameObject()->AddComponent<MusicBattleCharacter>();
  // A fighter starts at full health, so both values come from the one number in the table: Pip
  // begins with 9 of 9.
  fighter->maxHp = fighter->hp = look.hp;
  fighter->attack = look.attack;
  fighter->defense = look.defense;
  fighter->speed = look.speed;
  character->musicBattleCharacter = fighter;
  // Looked up while the fighter is being composed, so the effect's template has to be registered
  // by then.
  character->effectAttack = engine::Templates::Load(EffectPath(look.effect));
  return character->GetGameObject();
}

}  // namespace

std::string BattleFighterPath(std::string_view name) {
  return kFighterFolder + std::string(name);
}

void RegisterBattleContent() {
  engine::ComponentType::Of<BattleCharacterSlot>();
  engine::ComponentType::Of<BattleFieldLayout>();
  engine::ComponentType::Of<BattleSlotHud>();
  engine::ComponentType::Of<MusicBattleCharacterDeckUI>();
  engine::ComponentType::Of<MusicBattleController>();
  engine::ComponentType::Of<MusicBattleGameController>();
  engine::ComponentType::Of<MusicBattleGameUI>();
  engine::ComponentType::Of<engine::Slider>();
  // The lambda keeps its own string, since the factory runs after this loop has ended.
  for (const char* role : {"beat", "bass", "chords", "voice"})
    engine::Templates::Register(EffectPath(role), [role = std::string(role)] { return ComposeEffect(role); });
  // The lambda keeps a reference to the table row. This works because kFighters lasts as long as
  // the program; a row of a local table would be gone when the template is built.
  for (const FighterLook& look : kFighters)
    engine::Templates::Register(BattleFighterPath(look.name), [&look] { return ComposeFighter(look); });
}

}  // namespace tapline
