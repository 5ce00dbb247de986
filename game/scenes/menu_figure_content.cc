/*
 * Loads a timeline export and its cut sprites, builds the animated figure far from the menu, and
 * shows it in the given rect through a camera that films into a texture. Loading comes first: both
 * text assets, then the sprites the map names, so a failure there returns null before an object
 * exists. The player's set-up must succeed before the camera and picture are made.
 */
#include "game/scenes/menu_figure_content.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/json_value.h"
#include "engine/io/safe_names.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/ui/raw_image.h"

namespace tapline {
namespace {

// File and sprite names are appended directly, so the closing slash is needed.
constexpr const char* kFolder = "Sprites/Figures/Lumi/";
// Far from where any menu camera looks, so only the figure's own camera films it.
constexpr engine::Vector3 kPlace{1000, 0, 0};
// The figure's frame in pixels, at the sprites' 100 pixels per unit.
constexpr int kPictureWidth = 160, kPictureHeight = 200;
constexpr float kPixelsPerUnit = 100;

// The cut sprites the sprite map names; empty when one is missing.
std::vector<engine::Ref<engine::Sprite>> CutSprites(const engine::TextAsset& spriteMap) {
  auto json = engine::ParseJson(spriteMap.Text());
  if (!json) {
    engine::Log::Error("Menu figure: the sprite map does not parse: " + json.ErrorMessage());
    return {};
  }
  // A map without these keys gives an empty array, hence no sprites, and the caller gives up on
  // the figure.
  const nlohmann::json sprites =
      json->value("ATLAS", nlohmann::json::object()).value("SPRITES", nlohmann::json::array());
  std::vector<engine::Ref<engine::Sprite>> cut;
  for (const nlohmann::json& entry : sprites) {
    const std::string name = entry.value("SPRITE", nlohmann::json::object()).value("name", "");
    // The name comes from data and becomes part of a resource path, so it is checked before
    // loading.
    engine::Ref<engine::Sprite> sprite = engine::SafeNames::IsSafeName(name)
                                             ? engine::Resources::Load<engine::Sprite>(kFolder + name)
                                             : nullptr;
    if (!sprite) {
      engine::Log::Error("Menu figure: no sprite '" + name + "'");
      // One missing sprite discards those already gathered, so the player never gets a partial
      // list.
      return {};
    }
    cut.push_back(sprite);
  }
  return cut;
}

}  // namespace

MainAnimation* ComposeMenuFigure(engine::RectTransform& rect) {
  engine::Ref<engine::TextAsset> animation =
      engine::Resources::Load<engine::TextAsset>(std::string(kFolder) + "Animation");
  engine::Ref<engine::TextAsset> spriteMap =
      engine::Resources::Load<engine::TextAsset>(std::string(kFolder) + "spritemap1");
  if (!animation || !spriteMap) {
    engine::Log::Error("Menu figure: the export is missing");
    return nullptr;
  }
  std::vector<engine::Ref<engine::Sprite>> cut = CutSprites(*spriteMap);
  if (cut.empty()) return nullptr;
  engine::GameObject* figure = engine::GameObject::Create("MenuFigure");
  figure->GetTransform()->SetPosition(kPlace);
  auto* player = figure->AddComponent<MainAnimation>();
  if (!player->Init(animation.Get(), spriteMap.Get(), nullptr, std::move(cut))) {
    engine::DestroyImmediate(figure);
    return nullptr;
  }
  // Set-up makes the timeline's objects at the world's origin; they stand at the figure's place instead.
  for (const auto& [name, state] : player->LayerStateObjDICT)
    if (engine::GameObject* object = state->sceneObject.Get())
      object->GetTransform()->SetParent(figure->GetTransform(), false);
  auto* camera = engine::GameObject::Create("MenuFigureCamera")->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  // Orthographic size is half the visible height: 200 / 2 / 100 = 1 unit, so 2 units fill the 200
  // pixels.
  camera->SetOrthographicSize(kPictureHeight / 2.0f / kPixelsPerUnit);
  camera->SetBackgroundColor({0, 0, 0, 0});
  camera->GetTransform()->SetPosition(kPlace + engine::Vector3{0, 0, -10});
  auto picture = std::make_unique<engine::RenderTexture>(kPictureWidth, kPictureHeight, 0);
  // The camera gets a plain pointer, taken before the move below empties the unique_ptr; the
  // RawImage takes ownership.
  camera->SetTargetTexture(picture.get());
  auto* shown = rect.GetGameObject()->AddComponent<engine::RawImage>();
  shown->AdoptTexture(std::move(picture));
  shown->SetRaycastTarget(false);
  // Keeps the picture's 4:5 shape when the rect has other proportions.
  shown->SetPreserveAspect(true);
  return player;
}

}  // namespace tapline
