#include "game/scenes/food_scene_content.h"

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "game/core/game_object_extensions.h"
#include "game/core/scene_names.h"
#include "game/gameplay/notes/on_tap_sprite.h"
#include "game/modes/food/disk.h"
#include "game/modes/food/food_game_controller.h"
#include "game/modes/food/food_game_ui.h"
#include "game/modes/food/food_music_controller.h"
#include "game/results/vantor_game_result_food.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/banner_strip_content.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/result_scene.h"
#include "game/scenes/scene_widgets.h"
#include "game/stage/character.h"
#include "game/stage/food.h"
#include "game/stage/in_game_animation_control.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Transform;

// The table in the stage's world (under the background, on the stage camera's layer): the room and the
// table top behind everything, a row of disks on the table and the player in front of it. Everything stays
// above y 1 and within the design's width, which a wide screen's stage camera still sees.
constexpr float kRoomWidth = 14;
constexpr float kRoomY = 0;
constexpr std::array<float, 4> kDiskX{-2.55f, -0.85f, 0.85f, 2.55f};
constexpr float kDiskY = -1.55f;
constexpr float kDiskWidth = 1.5f;
constexpr float kLidWidth = 1.3f;
constexpr float kFoodWidth = 1.0f;
const engine::Vector3 kLidAt{0, 0.3f, 0};
const engine::Vector3 kFoodAt{0, 0.22f, 0};
// The feet stay above the HUD's score line at every screen shape.
const engine::Vector3 kPlayerFeet{0, -4.9f, 0};
constexpr int kRoomOrder = -20;
constexpr int kPlateOrder = 4;
constexpr int kFoodOrder = 5;
constexpr int kLidOrder = 6;
constexpr int kPlayerOrder = 24;
constexpr const char* kPlayerTemplate = "characters/default-dv";

engine::Sprite* FoodSprite(const std::string& name) {
  engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>("Sprites/Food/" + name).Get();
  if (!sprite) engine::Log::Error("Food table: the picture " + name + " does not load");
  return sprite;
}

engine::SpriteRenderer* Drawn(const std::string& name, Transform* parent, engine::Vector3 at,
                              const std::string& picture, float width, int order) {
  GameObject* object = GameObject::Create(name);
  object->GetTransform()->SetParent(parent, false);
  object->GetTransform()->SetLocalPosition(at);
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSortingOrder(order);
  if (engine::Sprite* sprite = FoodSprite(picture)) {
    renderer->SetSprite(sprite);
    object->GetTransform()->SetLocalScale(
        engine::ScaleToSize(sprite->TextureRect().Size(), sprite->PixelsPerUnit(), {width, 0}));
  }
  return renderer;
}

// The foods of the table: sweets in the lane colours, which the built-in characters' bars share.
struct FoodLook {
  const char* id;
  engine::Color color;
};
constexpr FoodLook kFoods[] = {
    {"berry-tart", {0.98f, 0.22f, 0.25f, 1}},
    {"frost-pudding", {0.0f, 0.75f, 1.0f, 1}},
    {"mint-dumpling", {0.07f, 0.98f, 0.02f, 1}},
    {"plum-bun", {0.76f, 0.29f, 0.8f, 1}},
};

// A plate with its lid and, hidden, the food picture; a tap on it reaches the disk. The tap never holds the
// lanes behind it: during a song the disk takes no part.
Disk* ComposeDisk(Transform* table, int index) {
  GameObject* root = GameObject::Create("Disk" + std::to_string(index + 1));
  root->GetTransform()->SetParent(table, false);
  root->GetTransform()->SetLocalPosition({kDiskX[static_cast<size_t>(index)], kDiskY, 0});
  auto* disk = root->AddComponent<Disk>();
  Drawn("Plate", root->GetTransform(), {}, "plate", kDiskWidth, kPlateOrder);
  // Every food picture has the first one's size, so its scale serves them all.
  engine::SpriteRenderer* food =
      Drawn("Food", root->GetTransform(), kFoodAt, kFoods[0].id, kFoodWidth, kFoodOrder);
  food->SetSprite(nullptr);
  food->GetGameObject()->SetActive(false);
  disk->sprFood = food;
  disk->diskUp = Drawn("Lid", root->GetTransform(), kLidAt, "lid", kLidWidth, kLidOrder)->GetGameObject();
  root->AddComponent<engine::BoxCollider2D>()->SetSize({kDiskWidth, kDiskWidth});
  auto* tap = root->AddComponent<OnTapSprite>();
  tap->isPreventTouchNoteBehide = false;
  tap->onTap.AddListener([self = engine::Ref<Disk>(disk)] {
    if (Disk* live = self.Get()) live->OnClick();
  });
  return disk;
}

Character* ComposeDefaultPlayer(Transform* table) {
  const GameObject* model = engine::Templates::Load(kPlayerTemplate);
  if (!model) {
    engine::Log::Error(std::string("Food table: no player template ") + kPlayerTemplate);
    return nullptr;
  }
  GameObject* copy = engine::Instantiate(model, table, false);
  copy->SetActive(true);
  auto* player = copy->GetComponent<Character>();
  if (!player) return nullptr;
  player->SetPosition(table->TransformPoint(kPlayerFeet));
  player->SetSortingOrder(kPlayerOrder);
  return player;
}

// The table's clips. The intro and end-game cards stand in front of the lanes in the middle of the lane
// camera's view, narrower than its view at every screen shape; the eating clip takes the player's place,
// frame for frame the size of the player's own sprites, while the player is hidden.
constexpr const char* kEnterClip = "food-enter";
constexpr const char* kEatClip = "food-eat";
constexpr const char* kEndClip = "food-end";
const engine::Vector3 kCardAt{0, 0.6f, 0};
constexpr float kCardWidth = 5;
constexpr int kCardOrder = 1000;
// The eating clip's picture centre stands this far (in the player's sprite pixels) above the player's
// frame centre: the clip has room above the head for its hearts.
constexpr float kEatAbovePlayer = 20;

// A clip played once as a stage sequence object, hidden until then, its picture on its own sprite.
GameObject* ComposeClip(const std::string& name, Transform* parent, engine::Vector3 at, int order) {
  GameObject* object = GameObject::Create(name);
  object->GetTransform()->SetParent(parent, false);
  object->GetTransform()->SetLocalPosition(at);
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSortingOrder(order);
  renderer->SetSprite(FoodSprite(name));
  auto* video = object->AddComponent<engine::VideoPlayer>();
  video->SetPlayOnAwake(false);
  video->SetRenderMode(engine::VideoRenderMode::MaterialOverride);
  if (engine::VideoClip* clip = engine::Resources::Load<engine::VideoClip>("Video/" + name).Get())
    video->SetClip(clip);
  else
    engine::Log::Error("Food table: the clip " + name + " does not load");
  object->AddComponent<InGameAnimationControl>();
  object->SetActive(false);
  return object;
}

GameObject* ComposeCard(const std::string& name) {
  GameObject* card = ComposeClip(name, nullptr, kCardAt, kCardOrder);
  if (const engine::Sprite* sprite = card->GetComponent<engine::SpriteRenderer>()->GetSprite())
    card->GetTransform()->SetLocalScale(
        engine::ScaleToSize(sprite->TextureRect().Size(), sprite->PixelsPerUnit(), {kCardWidth, 0}));
  return card;
}

GameObject* ComposeEatClip(const Character& player) {
  const Transform* stand = player.GetTransform();
  GameObject* clip = ComposeClip(kEatClip, stand->Parent(), stand->LocalPosition(), kPlayerOrder);
  const engine::Vector3 scale = stand->LocalScale();
  clip->GetTransform()->SetLocalScale(scale);
  clip->GetTransform()->SetLocalPosition(
      stand->LocalPosition() +
      engine::Vector3(0, kEatAbovePlayer / engine::Sprite::kDefaultPixelsPerUnit * scale.y, 0));
  return clip;
}

std::string FoodPath(const char* id) {
  return std::string("Food/") + id;
}

// Made at the first look-up: their pictures are read then, not at every start.
void RegisterFoods() {
  for (const FoodLook& look : kFoods) {
    auto make = [look]() -> std::unique_ptr<engine::Object> {
      auto food = std::make_unique<Food>();
      food->SetName(look.id);
      food->foodImage = FoodSprite(look.id);
      food->color = look.color;
      food->weight = 1;
      return food;
    };
    if (engine::Status registered = engine::Resources::RegisterDeferred(FoodPath(look.id), make); !registered)
      engine::Log::Error("Food " + std::string(look.id) + ": " + registered.ErrorMessage());
  }
}

GameController* AddFoodController(GameObject& object) {
  return object.AddComponent<FoodGameController>();
}
MusicController* AddFoodClock(GameObject& object) {
  return object.AddComponent<FoodMusicController>();
}
GameUI* AddFoodHud(GameObject& object) {
  return object.AddComponent<FoodGameUI>();
}

}  // namespace

FoodGameController* ComposeFoodGame() {
  const GameScene scene =
      ComposeGameScene(nullptr, NoteTravel::kDown, AddFoodController, {AddFoodClock, AddFoodHud});
  auto* controller = static_cast<FoodGameController*>(scene.controller);
  controller->boxSquarePrefabDefault = controller->boxSquarePrefab;
  controller->boxSquareLongPrefabDefault = controller->boxSquareLongPrefab;

  GameObject* table = GameObject::Create("FoodTable");
  Transform* tableTransform = table->GetTransform();
  tableTransform->SetParent(controller->background->GetTransform(), false);
  Drawn("Room", tableTransform, {0, kRoomY, 0}, "room", kRoomWidth, kRoomOrder);
  for (int index = 0; index < static_cast<int>(kDiskX.size()); ++index)
    controller->disks.emplace_back(ComposeDisk(tableTransform, index));
  controller->defaultPlayer = ComposeDefaultPlayer(tableTransform);
  if (const Character* player = controller->defaultPlayer.Get())
    controller->videoPlayerEat = ComposeEatClip(*player);
  controller->videoPlayerEnter = ComposeCard(kEnterClip);
  controller->videoPlayerEndGame = ComposeCard(kEndClip);
  for (const FoodLook& look : kFoods)
    if (Food* food = engine::Resources::Load<Food>(FoodPath(look.id)).Get())
      controller->listFoodDefault.emplace_back(food);
  GameObjectExtensions::SetLayerRecursively(table, "Map");
  return controller;
}

void ComposeFoodResult() {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetBackgroundColor(kScreenColor);
  auto* controller = GameObject::Create("SceneController")->AddComponent<FoodGameResultController>();
  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  Transform* top = MakeScreenArea(canvas);
  engine::RectTransform* root = MakeRect("GameResult", top, {0, 0}, {1, 1});
  auto* panel = root->GetGameObject()->AddComponent<VantorGameResultFood>();
  Transform* inside = root->GetTransform();
  MakeMenuPanel("Board", inside, {0.03f, 0.04f}, {0.97f, 0.9f}, kCellColor);
  engine::UiText* title = RichLabel("Title", top, {0.05f, 0.9f}, {0.95f, 0.98f}, "Food Table", 64);
  title->SetBold(true);
  FitToBox(title, 64);
  // A full plate over the lines the reveal writes.
  Transform* plate = MakeRect("Plate", inside, {0.3f, 0.56f}, {0.7f, 0.84f})->GetTransform();
  for (const auto& [picture, min, max] :
       {std::tuple{"plate", engine::Vector2{0, 0}, engine::Vector2{1, 0.6f}},
        std::tuple{kFoods[0].id, engine::Vector2{0.3f, 0.12f}, engine::Vector2{0.7f, 0.72f}}}) {
    auto* image = MakeRect(picture, plate, min, max)->GetGameObject()->AddComponent<engine::UiImage>();
    image->SetSprite(FoodSprite(picture));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
  }
  panel->txtResult = RichLabel("TxtResult", inside, {0.06f, 0.22f}, {0.94f, 0.54f}, "", 40);
  FitToBox(panel->txtResult.Get(), 40);
  ComposeResultButtons(*panel, inside);
  // A food play has no next song: its two buttons share the row's middle, tall enough for their labels on a
  // short wide panel.
  for (const auto& [button, left] :
       {std::pair{panel->btnHome.Get(), 0.16f}, std::pair{panel->btnReplay.Get(), 0.52f}}) {
    engine::RectTransform* face = engine::RectTransform::Of(*button);
    face->SetAnchorMin({left, 0.05f});
    face->SetAnchorMax({left + 0.32f, 0.15f});
  }
  root->GetGameObject()->SetActive(false);
  controller->gGameResult = root->GetGameObject();
  PlaceBackKey(canvas->GetTransform(), false);
}

void RegisterFoodContent() {
  engine::ComponentType::Of<Disk>();
  engine::ComponentType::Of<FoodGameController>();
  engine::ComponentType::Of<FoodMusicController>();
  engine::ComponentType::Of<FoodGameUI>();
  engine::ComponentType::Of<FoodGameResultController>();
  engine::ComponentType::Of<VantorGameResultFood>();
  RegisterFoods();
  engine::SceneManager::Register(SceneNames::SCENE_GAME + engine::EnumToName(GameMode::Food),
                                 [] { ComposeFoodGame(); });
  engine::SceneManager::Register(SceneNames::SCENE_FOOD_GAME_RESULT, ComposeFoodResult);
}

}  // namespace tapline
