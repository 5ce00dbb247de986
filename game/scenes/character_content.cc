#include "game/scenes/character_content.h"

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/data/data_assets.h"
#include "engine/data/data_document.h"
#include "engine/io/files.h"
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
constexpr const char* kRosterStageFile = "Characters/RosterStage.json";
// Characters draw over the lane tracks and tap markers, under the notes.
constexpr int kCharacterOrder = 2;

// Where a character's sprite and anchors hang.
struct CharacterShape {
  engine::GameObject* root;
  engine::SpriteRenderer* sprite;
  engine::Transform* foot;
};

CharacterShape Shape(const std::string& name) {
  engine::GameObject* root = engine::GameObject::Create(name);
  root->SetActive(false);
  engine::GameObject* sprite = engine::GameObject::Create("sprite");
  sprite->GetTransform()->SetParent(root->GetTransform(), false);
  auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
  renderer->SetSortingOrder(kCharacterOrder);
  engine::GameObject* foot = engine::GameObject::Create("foot");
  foot->GetTransform()->SetParent(root->GetTransform(), false);
  return {root, renderer, foot->GetTransform()};
}

// The GIF character template: a hidden model renderer for its GIF children, foot and focus anchors, and
// an animator with one idle state so the beat fits the Idle GIF to the tempo.
engine::GameObject* ComposeGifCharacter() {
  CharacterShape shape = Shape("dv-gif-prefab");
  engine::GameObject::Create("focus")->GetTransform()->SetParent(shape.root->GetTransform(), false);
  auto* animator = shape.root->AddComponent<engine::Animator>();
  animator->ChangeController(engine::Resources::Load<engine::AnimatorController>(kGifIdleAnimatorPath).Get());
  auto* character = shape.root->AddComponent<CharacterGif>();
  character->animator = animator;
  character->footTranform = shape.foot;
  shape.root->SetActive(true);
  return shape.root;
}

}  // namespace

void RegisterCharacterContent() {
  // The characters' animators, sprite sheets and their images load as data.
  engine::RegisterImageLoaders();
  engine::RegisterAnimationTypes();
  engine::ComponentType::Of<engine::SpriteRenderer>();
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
  // The roster stage is a data document beside the characters' art, like the built-in stages.
  engine::DataDocuments::RegisterTemplateFile(kRosterStagePath, engine::Resources::Root() / kRosterStageFile);

  // Shadows sing in a translucent blue-grey behind their characters.
  auto shadow = std::make_unique<VantorColor>();
  shadow->r = 0.45f;
  shadow->g = 0.5f;
  shadow->b = 0.7f;
  shadow->a = 0.8f;
  (void)engine::Resources::Register(MapData::kShadowColorPath, std::move(shadow));
}

}  // namespace tapline
