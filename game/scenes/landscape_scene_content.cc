#include "game/scenes/landscape_scene_content.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_config.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/modes/landscape/landscape_game_controller.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/lane_key_tap_points.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Transform;
using LaneX = std::array<float, 4>;

// Each control mode's lanes as the player sees them on a 16:9 view (world x under the zoomed-out camera,
// whose half width is about 14.8): the opponent's on the left and the player's on the right in mode 1, the
// player's in the middle in mode 2, one player and one opponent lane in each of mode 3's strips, and the
// player's beside mode 4's buttons on the left.
struct ModeLanes {
  LaneX player;
  LaneX opponent;
};
constexpr std::array<ModeLanes, LandscapeGameController::kControlModes> kModeLanes{{
    {{4.4f, 6.6f, 8.8f, 11.0f}, {-11.0f, -8.8f, -6.6f, -4.4f}},
    {{-3.3f, -1.1f, 1.1f, 3.3f}, {-12.6f, -10.8f, -9.0f, -7.2f}},
    {{-9.5f, -2.1f, 5.3f, 12.7f}, {-13.1f, -5.7f, 1.7f, 9.1f}},
    {{-3.3f, -1.1f, 1.1f, 3.3f}, {6.6f, 8.8f, 11.0f, 13.2f}},
}};
// Notes come in just above the zoomed-out view's top edge.
constexpr float kSpawnY = 8.6f;
constexpr float kTrackBottom = -9.2f;
constexpr const char* kButtonNames[] = {"left", "down", "up", "right"};

engine::Sprite* LandscapeSprite(const std::string& name) {
  return engine::Resources::Load<engine::Sprite>("Sprites/Landscape/" + name).Get();
}

engine::UiImage* LandscapeImage(engine::RectTransform* rect, const std::string& name) {
  auto* image = rect->GetGameObject()->AddComponent<engine::UiImage>();
  image->SetSprite(LandscapeSprite(name));
  image->SetRaycastTarget(false);
  image->SetPreserveAspect(true);
  return image;
}

// Lane markers placed so that, once the controller scales their x by the zoom-out, they stand at `x`.
LandscapeGameController::LaneSet MakeLaneSet(Transform* parent, const std::string& name, const LaneX& x) {
  LandscapeGameController::LaneSet set;
  for (size_t lane = 0; lane < x.size(); ++lane) {
    GameObject* marker = GameObject::Create(name + std::to_string(lane));
    marker->GetTransform()->SetParent(parent, false);
    marker->GetTransform()->SetLocalPosition({x[lane] / GameConfig::LANDSCAPE_CAMERA_ZOOM_OUT, kSpawnY, 0});
    set.emplace_back(marker->GetTransform());
  }
  return set;
}

// The game's tap area with a controller over its receptors, so they follow the mode's lanes.
GameObject* MakeLandscapeTapArea() {
  GameObject* tapArea = MakeTapAreaTemplate();
  auto* controller = tapArea->AddComponent<TapAreaController>();
  for (engine::SpriteRenderer* receptor : tapArea->GetComponentsInChildren<engine::SpriteRenderer>(true))
    controller->sNotesLayer1.emplace_back(receptor);
  return tapArea;
}

// Mode 3's four full-height strips, one a quarter of the view wide each: faint, and under the rest of the
// HUD, so the notes and the texts show through.
constexpr float kStripAlpha = 0.22f;
GameObject* ComposeStrips(Transform* canvas) {
  engine::RectTransform* root = MakeRect("TapAreaControl3", canvas, {0, 0}, {1, 1});
  root->GetTransform()->SetAsFirstSibling();
  for (int strip = 0; strip < 4; ++strip) {
    engine::RectTransform* rect = MakeRect("Strip" + std::to_string(strip), root->GetTransform(),
                                           {strip * 0.25f + 0.005f, 0}, {(strip + 1) * 0.25f - 0.005f, 1});
    engine::UiImage* image = LandscapeImage(rect, "strip");
    image->SetPreserveAspect(false);
    image->SetColor({1, 1, 1, kStripAlpha});
  }
  return root->GetGameObject();
}

// Mode 4's panel on the left: four arrow buttons along its foot; the controller hangs it above the line.
GameObject* ComposeButtonPanel(Transform* canvas, LandscapeGameController& controller) {
  engine::RectTransform* panel = MakeRect("TapAreaControl4", canvas, {0.06f, 0}, {0.3f, 0});
  panel->SetPivot({0.5f, 1});
  panel->SetSizeDelta({panel->SizeDelta().x, LandscapeGameController::kPanelAboveLinePixels});
  std::array<engine::Ref<Transform>*, 4> buttons{&controller.buttonLeftControl4,
                                                 &controller.buttonDownControl4, &controller.buttonUpControl4,
                                                 &controller.buttonRightControl4};
  for (int lane = 0; lane < 4; ++lane) {
    // A slot a quarter of the panel wide; the button's picture keeps its round shape within it.
    engine::RectTransform* slot = MakeRect(std::string("Button_") + kButtonNames[lane], panel->GetTransform(),
                                           {lane * 0.25f, 0}, {(lane + 1) * 0.25f, 0.5f});
    LandscapeImage(slot, std::string("button_") + kButtonNames[lane]);
    *buttons[static_cast<size_t>(lane)] = slot->GetTransform();
  }
  return panel->GetGameObject();
}

}  // namespace

GameScene ComposeLandscapeGameScene(const Song* song) {
  const GameScene scene = ComposeGameScene(
      song, NoteTravel::kDown,
      [](GameObject& object) -> GameController* { return object.AddComponent<LandscapeGameController>(); });
  auto& controller = static_cast<LandscapeGameController&>(*scene.controller);
  GameObject* lanesObject = engine::GameObject::Find("Lanes");
  Transform* lanes = lanesObject ? lanesObject->GetTransform() : nullptr;
  // The portrait tracks give way to the mode's own.
  if (lanes)
    for (Transform* child : lanes->Children())
      if (child->GetGameObject()->Name() == "Track") child->GetGameObject()->SetActive(false);
  for (int mode = 0; mode < LandscapeGameController::kControlModes; ++mode) {
    const std::string suffix = "_control" + std::to_string(mode + 1);
    controller.playerLaneSets[mode] =
        MakeLaneSet(lanes, "PlayerLane" + suffix + "_", kModeLanes[mode].player);
    controller.opponentLaneSets[mode] =
        MakeLaneSet(lanes, "OpponentLane" + suffix + "_", kModeLanes[mode].opponent);
  }
  const int mode = LandscapeGameController::ControlMode();
  if (mode >= 1 && mode <= LandscapeGameController::kControlModes)
    for (const LaneX* side : {&kModeLanes[mode - 1].player, &kModeLanes[mode - 1].opponent})
      for (float x : *side) MakeLaneTrack(lanes, x, kTrackBottom, kSpawnY);
  controller.gDefaultTapArea = MakeLandscapeTapArea();
  controller.tapAreaControl3 = ComposeStrips(scene.canvas->GetTransform());
  controller.tapAreaControl4 = ComposeButtonPanel(scene.canvas->GetTransform(), controller);
  controller.tapAreaControl3->SetActive(false);
  controller.tapAreaControl4->SetActive(false);
  if (lanesObject)
    if (auto* keys = lanesObject->GetComponent<LaneKeyTapPoints>()) {
      const engine::Ref<LandscapeGameController> game(&controller);
      keys->columnX = [game](int lane) -> std::optional<float> {
        const LandscapeGameController* landscape = game.Get();
        return landscape ? landscape->LaneColumnX(lane) : std::nullopt;
      };
    }
  return scene;
}

void RegisterLandscapeContent() {
  engine::ComponentType::Of<LandscapeGameController>();
}

}  // namespace tapline
