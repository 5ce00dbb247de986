#include "game/scenes/character_content.h"

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/data/data_assets.h"
#include "engine/render/material.h"
#include "engine/render/render_resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "game/stage/animation_controller.h"
#include "game/stage/animator_importer.h"
#include "game/stage/character.h"
#include "game/stage/character_config.h"
#include "game/stage/character_gif.h"
#include "game/stage/echo_fx.h"
#include "game/stage/map_data.h"
#include "game/stage/random_enable_sprite.h"
#include "game/stage/skeletal_character.h"
#include "game/stage/sub_character.h"
#include "game/stage/vantor_color.h"
#include "game/stage/vantor_sprite_converter.h"

namespace tapline {

namespace {

constexpr const char* kGifTemplatePath = "Prefabs/dv-gif-prefab";
constexpr const char* kGifIdleAnimatorPath = "Characters/GifIdleAnimator";
// Characters draw over the lane tracks and tap markers, under the notes.
constexpr int kCharacterOrder = 2;
constexpr float kCharacterScale = 1.3f;
// Stage places of the feet, in lane-camera units.
constexpr float kFootY = -6.3f;
constexpr float kSideX = 1.75f;
// Between a side's main character and its partner.
constexpr float kPartnerGap = 1.2f;

// Where a character's sprite and anchors hang: the sprite stands on the foot point.
struct CharacterShape {
  engine::GameObject* root;
  engine::SpriteRenderer* sprite;
  engine::Transform* foot;
};

CharacterShape Shape(const std::string& name, float spriteLift) {
  engine::GameObject* root = engine::GameObject::Create(name);
  root->SetActive(false);
  engine::GameObject* sprite = engine::GameObject::Create("sprite");
  sprite->GetTransform()->SetParent(root->GetTransform(), false);
  sprite->GetTransform()->SetLocalPosition({0, spriteLift, 0});
  auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
  renderer->SetSortingOrder(kCharacterOrder);
  engine::GameObject* foot = engine::GameObject::Create("foot");
  foot->GetTransform()->SetParent(root->GetTransform(), false);
  return {root, renderer, foot->GetTransform()};
}

// The GIF character template: a hidden model renderer for its GIF children, foot and focus anchors, and
// an animator with one idle state so the beat fits the Idle GIF to the tempo.
engine::GameObject* ComposeGifCharacter() {
  CharacterShape shape = Shape("dv-gif-prefab", 0);
  engine::GameObject::Create("focus")->GetTransform()->SetParent(shape.root->GetTransform(), false);
  auto* animator = shape.root->AddComponent<engine::Animator>();
  animator->ChangeController(engine::Resources::Load<engine::AnimatorController>(kGifIdleAnimatorPath).Get());
  auto* character = shape.root->AddComponent<CharacterGif>();
  character->animator = animator;
  character->footTranform = shape.foot;
  shape.root->SetActive(true);
  return shape.root;
}

Character* PlaceCharacter(MapData& map, const std::string& name, float x, bool drawnForPlayer) {
  // The frames' pivot is their centre: lift the sprite by half a frame so it stands on the foot.
  CharacterShape shape = Shape(name, 1.0f);
  shape.root->GetTransform()->SetParent(map.GetTransform(), false);
  shape.root->GetTransform()->SetLocalPosition({x, kFootY, 0});
  shape.root->GetTransform()->SetLocalScale({kCharacterScale, kCharacterScale, 1});
  auto* animator = shape.root->AddComponent<engine::Animator>();
  animator->SetTargetRenderer(shape.sprite);
  animator->ChangeController(
      engine::DataAssets::Load<engine::AnimatorController>("Characters/" + name + "Animator").Get());
  auto* character = shape.root->AddComponent<Character>();
  character->animator = animator;
  character->footTranform = shape.foot;
  character->isDorvinPrefab = drawnForPlayer;
  if (const engine::AnimatorController* controller = animator->Controller())
    if (const engine::AnimatorState* idle = controller->FindState("Idle")) character->idleClip = idle->clip;
  shape.root->SetActive(true);
  return character;
}

// The roster stage: Mira leads the player's side with a partner drawn in Orin's art, turned to face the
// opponent and answering "duet" notes, both shadowed; Orin leads the opponent's side with a skeletal
// stand-in answering "bass" notes, which sings its group's other notes itself.
engine::GameObject* ComposeRosterStage() {
  engine::GameObject* root = engine::GameObject::Create("roster-stage");
  auto* map = root->AddComponent<MapData>();
  PlaceStageCharacters(*map);
  Character* partner = PlaceCharacter(*map, "Orin", kSideX + kPartnerGap, false);
  partner->GetGameObject()->SetName("Vex");
  partner->GetTransform()->SetLocalScale({-kCharacterScale, kCharacterScale, 1});
  partner->tag = "duet";
  partner->SetSwapDirection(CharacterSide::Dorvin);
  map->myPlayers.emplace_back(partner);

  engine::GameObject* skeletal = engine::GameObject::Create("Lumi");
  skeletal->SetActive(false);
  skeletal->GetTransform()->SetParent(map->GetTransform(), false);
  skeletal->GetTransform()->SetLocalPosition({-kSideX - kPartnerGap, kFootY, 0});
  skeletal->AddComponent<engine::SkeletonAnimation>()->SetBounds({{0, 1}, {1.2f, 2}});
  auto* animator = skeletal->AddComponent<engine::Animator>();
  animator->ChangeController(
      engine::DataAssets::Load<engine::AnimatorController>("Characters/OrinAnimator").Get());
  auto* bass = skeletal->AddComponent<SkeletalCharacter>();
  bass->animator = animator;
  bass->tag = "bass";
  bass->hasShadow = false;
  skeletal->SetActive(true);
  map->opPlayers.emplace_back(bass);
  return root;
}

}  // namespace

void RegisterCharacterContent() {
  // The characters' animators, sprite sheets and their images load as data.
  engine::RegisterImageLoaders();
  engine::RegisterAnimationTypes();
  engine::ComponentType::Of<Character>();
  engine::ComponentType::Of<CharacterGif>();
  engine::ComponentType::Of<SubCharacter>();
  engine::ComponentType::Of<EchoFX>();
  engine::ComponentType::Of<RandomEnableSprite>();
  engine::ComponentType::Of<SkeletalCharacter>();
  engine::ComponentType::Of<engine::SkeletonAnimation>();
  engine::ComponentType::Of<VantorSpriteConverter>();
  engine::ComponentType::Of<AnimationController>();
  engine::DataAssets::RegisterType<VantorColor>();
  engine::DataAssets::RegisterType<AnimatorImporter>();
  engine::DataAssets::RegisterType<CharacterConfig>();

  // Purple over the character's own colours; the character writes its miss tint into both.
  auto miss = std::make_unique<engine::Material>("Tapline/CharacterMiss");
  miss->SetColor(engine::Material::kFlashColor, {0.33f, 0.16f, 0.76f, 0.45f});
  (void)engine::Resources::Register(Character::kMissMaterialPath, std::move(miss));

  auto idle = std::make_unique<engine::AnimatorController>();
  idle->states.resize(1);
  idle->states[0].name = "Idle";
  idle->states[0].clip.name = "Idle";
  idle->states[0].clip.length = 1;
  idle->states[0].clip.loop = true;
  (void)engine::Resources::Register(kGifIdleAnimatorPath, std::move(idle));
  engine::Templates::Register(kGifTemplatePath, ComposeGifCharacter);
  engine::Templates::Register(kRosterStagePath, ComposeRosterStage);

  // Shadows sing in a translucent blue-grey behind their characters.
  auto shadow = std::make_unique<VantorColor>();
  shadow->r = 0.45f;
  shadow->g = 0.5f;
  shadow->b = 0.7f;
  shadow->a = 0.8f;
  (void)engine::Resources::Register(MapData::kShadowColorPath, std::move(shadow));
}

void PlaceStageCharacters(MapData& map) {
  Character* player = PlaceCharacter(map, "Mira", kSideX, true);
  Character* opponent = PlaceCharacter(map, "Orin", -kSideX, false);
  map.myPlayer = player;
  map.opPlayer = opponent;
  map.myPlayers = {player};
  map.opPlayers = {opponent};
  player->SetSwapDirection(CharacterSide::Dorvin);
  opponent->SetSwapDirection(CharacterSide::Opponent);
}

}  // namespace tapline
