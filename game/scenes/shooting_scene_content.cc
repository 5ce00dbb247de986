#include "game/scenes/shooting_scene_content.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/services/virtual_joystick.h"
#include "engine/ui/joystick_pad.h"
#include "engine/ui/ui_image.h"
#include "game/catalogue/level_controller.h"
#include "game/core/scene_names.h"
#include "game/modes/shooting/gun_controller.h"
#include "game/modes/shooting/player_move_controller.h"
#include "game/modes/shooting/shotting_game_controller.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Transform;

// World sizes and drawing orders: the gun and its sight over the notes and their hit splashes.
constexpr float kGunWidth = 1.2f;
constexpr float kSightSize = 1.3f;
constexpr float kFlashSize = 0.9f;
constexpr float kTapLineWidth = 6.6f;
constexpr int kTapLineOrder = 1;
constexpr int kBodyOrder = 24;
constexpr int kFlashOrder = 26;
constexpr int kSightOrder = 30;
// The body stands just under the tap line, its muzzle up, so it shows whole above the score line on a
// landscape screen too, where the lane camera sees less below the line.
const engine::Vector3 kBodyHome{0, -3.45f, 0};
const engine::Vector3 kMuzzle{0, 1.05f, 0};
constexpr float kFlashSeconds = 0.12f;
// The joystick steers the guns sideways, a full step a frame, at most this far from the middle.
constexpr float kSteerStep = 0.06f;
constexpr float kSteerReach = 1.2f;
constexpr float kPadSize = 170;

engine::Sprite* ShootingSprite(const std::string& name) {
  engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>("Sprites/Shooting/" + name).Get();
  if (!sprite) engine::Log::Error("Shooting: the picture " + name + " does not load");
  return sprite;
}

GameObject* Drawn(const std::string& name, Transform* parent, engine::Vector3 at, const std::string& picture,
                  float width, int order) {
  GameObject* object = GameObject::Create(name);
  object->GetTransform()->SetParent(parent, false);
  object->GetTransform()->SetLocalPosition(at);
  engine::Sprite* sprite = ShootingSprite(picture);
  if (!sprite) return object;
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSortingOrder(order);
  object->GetTransform()->SetLocalScale(
      engine::ScaleToSize(sprite->TextureRect().Size(), sprite->PixelsPerUnit(), {width, 0}));
  return object;
}

// One gun: the sight on the tap line, the body below it with the muzzle flash at its barrel, the shot
// sound of its kind.
GameObject* ComposeGun(int index) {
  const std::string id = kBuiltInGunIds[static_cast<size_t>(index)];
  GameObject* root = GameObject::Create(id);
  auto* gun = root->AddComponent<GunController>();
  gun->gunID = id;
  gun->gunHomePosition = kBodyHome;
  Transform* self = root->GetTransform();
  gun->gunSightTrans = Drawn("Sight", self, {}, "sight", kSightSize, kSightOrder)->GetTransform();
  GameObject* body = Drawn("Body", self, kBodyHome, id, kGunWidth, kBodyOrder);
  gun->gunTrans = body->GetTransform();
  GameObject* muzzle = GameObject::Create("Muzzle");
  muzzle->GetTransform()->SetParent(body->GetTransform(), false);
  muzzle->GetTransform()->SetLocalPosition(kMuzzle);
  auto* flash = muzzle->AddComponent<engine::ParticleSystem>();
  flash->SetPlayOnAwake(false);
  flash->SetEmissionRate(0);
  flash->SetBurstCount(3);
  flash->SetStartLifetime(kFlashSeconds);
  flash->SetStartSpeed(1.5f);
  flash->SetStartSize(kFlashSize);
  flash->SetConeAngle(25);
  flash->SetSortingOrder(kFlashOrder);
  if (engine::Sprite* puff = ShootingSprite("flash")) flash->SetSprite(puff);
  gun->gunShotEff = flash;
  auto* sound = root->AddComponent<engine::AudioSource>();
  sound->SetPlayOnAwake(false);
  sound->SetClip(
      engine::Resources::Load<engine::AudioClip>("Audio/gunShot" + std::to_string(index + 1)).Get());
  gun->audioSource = sound;
  root->SetActive(false);
  return root;
}

// The line the sight rides on: one bar across the lanes.
GameObject* ComposeTapLine() {
  GameObject* line = GameObject::Create("ShootingTapLine");
  Drawn("Bar", line->GetTransform(), {}, "tap-line", kTapLineWidth, kTapLineOrder);
  line->SetActive(false);
  return line;
}

// A corner of the steering's reach, in the world.
Transform* SteerCorner(const std::string& name, float x) {
  Transform* corner = GameObject::Create(name)->GetTransform();
  corner->SetPosition({x, 0, 0});
  return corner;
}

// The on-screen joystick low on the left, clear of the gun under the tap line, and the mover that steers
// `steered` with it.
void ComposeJoystick(const GameScene& scene, Transform* steered) {
  engine::RectTransform* pad = MakeRect("Joystick", scene.aboveBanner, {0.03f, 0.1f}, {0.03f, 0.1f});
  pad->SetPivot({0, 0});
  pad->SetSizeDelta({kPadSize, kPadSize});
  MakeSpriteImage(pad, "Sprites/Shooting/joystick-pad")->SetRaycastTarget(true);
  engine::RectTransform* knob = MakeRect("Knob", pad->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f});
  knob->SetSizeDelta({kPadSize / 2, kPadSize / 2});
  MakeSpriteImage(knob, "Sprites/Shooting/joystick-knob");
  auto* stick = pad->GetGameObject()->AddComponent<engine::VirtualJoystick>();
  auto* control = pad->GetGameObject()->AddComponent<engine::JoystickPad>();
  control->joystick = stick;
  control->knob = knob;

  auto* mover = GameObject::Create("ShooterMover")->AddComponent<PlayerMoveController>();
  mover->inputControl = stick;
  mover->target = steered;
  mover->moveSpeed = kSteerStep;
  mover->boundaryTransform1 = SteerCorner("SteerLeft", -kSteerReach);
  mover->boundaryTransform2 = SteerCorner("SteerRight", kSteerReach);
}

}  // namespace

GameScene ComposeShottingGame(AddGameController addController) {
  LevelController* level = LevelController::ins.Get();
  if (!addController)
    addController = [](GameObject& object) -> GameController* {
      return object.AddComponent<ShottingGameController>();
    };
  const GameScene scene =
      ComposeGameScene(level ? level->GetCurrentSong().get() : nullptr, NoteTravel::kDown, addController);
  auto* controller = static_cast<ShottingGameController*>(scene.controller);
  controller->gDefaultTapArea = ComposeTapLine();
  controller->gunContainerTrans = GameObject::Create("Guns")->GetTransform();
  ComposeJoystick(scene, controller->gunContainerTrans.Get());
  auto* config = GameObject::Create("GunsConfig")->AddComponent<GunsConfig>();
  for (const char* id : kBuiltInGunIds)
    if (GunController* gun = GunsConfig::LoadTemplate(id)) config->listGuns.emplace_back(gun);
  controller->gunsConfig = config;
  return scene;
}

void RegisterShootingContent() {
  engine::ComponentType::Of<GunController>();
  engine::ComponentType::Of<GunsConfig>();
  engine::ComponentType::Of<WeaponProperty>();
  engine::ComponentType::Of<ShottingGameController>();
  engine::ComponentType::Of<PlayerMoveController>();
  for (int index = 0; index < static_cast<int>(kBuiltInGunIds.size()); ++index)
    engine::Templates::Register(std::string(GunsConfig::kTemplateFolder) + kBuiltInGunIds[index],
                                [index] { return ComposeGun(index); });
  engine::SceneManager::Register(SceneNames::SCENE_GAME_SHOTTING_GAME, [] { ComposeShottingGame(); });
}

}  // namespace tapline
