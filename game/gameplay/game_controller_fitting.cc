// The gameplay controller's fitting of the 9:16 scene to the real screen.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/text/number_format.h"
#include "engine/video/video_player.h"
#include "game/catalogue/song.h"
#include "game/core/debug_logger.h"
#include "game/core/game_object_extensions.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/on_tap_sprite.h"
#include "game/gameplay/show_prop_placement.h"
#include "game/gameplay/world_object_position_controller.h"
#include "game/stage/map_data.h"
#include "game/stage/random_enable_sprite.h"

namespace tapline {
namespace {

// Fits the main and stage cameras to the screen's real aspect, then moves and scales what depends
// on the view: the lines, tap areas, background, and the stage's layers and anchors.
// FitCamerasToScreen runs the whole sequence and passes the old and new camera size to
// OnCameraSizeChanged, which turns them into sizeChangeRatio, the factor the tap-area heights are
// multiplied by. RefreshTapAreaPositionY is a separate path for a height that changes afterwards;
// it carries the notes and the play clocks along.
constexpr float kMinMainCameraSize = 3.5f;
constexpr float kMaxMainCameraSize = 10;

}  // namespace

// Both cameras are scaled from their current size, so the call expects unfitted sizes: a second
// call would scale the fitted ones again.
void GameController::FitCamerasToScreen() {
  // Without a main camera nothing is resized; the lines, tap areas and stage still take their places.
  engine::Camera* main = mainCamera.Get();
  // With no main camera both sizes stay 1, so the ratio worked out from them is 1 and nothing is
  // rescaled.
  const float oldSize = main ? main->OrthographicSize() : 1;
  float newSize = oldSize;
  if (main) {
    const float aspect = main->Aspect(), design = FitDesignAspect();
    // Keeps the visible world width: size 5 with a design aspect of 0.5625 on a screen of 0.45
    // becomes 5 * 0.5625 / 0.45 = 6.25, and both show a width of 5.625. The limits apply before
    // the zoom-out factor, so the final size can lie outside them.
    main->SetOrthographicSize(std::clamp(oldSize * design / aspect, kMinMainCameraSize, kMaxMainCameraSize) *
                              FitZoomOut());
    newSize = mainCameraSize = main->OrthographicSize();
    cameraFitRatio = newSize / oldSize;
    if (engine::Camera* stage = mapCamera.Get()) {
      // The stage camera takes the same aspect correction but neither the limits nor the zoom-out,
      // so its ratio can differ from cameraFitRatio.
      stage->SetOrthographicSize(stage->OrthographicSize() * design / aspect);
      baseMapCameraSize = mapCameraSize = stage->OrthographicSize();
    }
  } else {
    DebugLogger::LogWarning("No main camera to fit to the screen");
  }
  if (const MapData* map = mapData.Get()) baseMapScale = mapZoom = map->GetTransform()->LocalScale().x;
  // Comes after the resize, because the banner's edge is worked out from the main camera's new
  // size, and before OnCameraSizeChanged, which moves the tap area to this height.
  tapAreaPositionY = CalculateTapAreaPositionY();
  OnCameraSizeChanged(oldSize, newSize);
  ResetPlay();
  ApplyMapLayerAndAnchors();
}

void GameController::OnCameraSizeChanged(float oldSize, float newSize) {
  DebugLogger::Log("onSizeChange " + engine::NumberFormat::ToString(oldSize) + " -> " +
                   engine::NumberFormat::ToString(newSize));
  // Going from size 5 to 6.25 gives 1.25, so a line at local height 4 moves to 5 and keeps its
  // relative place in the view. It must be set before UpdateTapAreaPosition, which reads it.
  sizeChangeRatio = newSize / oldSize;
  for (engine::Transform* line : {bottom1Transform.Get(), topTransform.Get()})
    if (line) line->SetLocalPosition(line->LocalPosition() * sizeChangeRatio);
  // The world positions are stored only after the lines have been moved; read earlier, they would
  // be those of the old camera size.
  if (engine::Transform* top = topTransform.Get()) topLinePosition = top->Position();
  if (engine::Transform* bottom = bottom1Transform.Get()) bottomLinePosition = bottom->Position();
  UpdateTapAreaPosition(0);
  if (engine::GameObject* stage = background.Get()) {
    engine::Transform* t = stage->GetTransform();
    t->SetLocalScale(t->LocalScale() * sizeChangeRatio);
  }
}

void GameController::ApplyMapLayerAndAnchors() {
  UpdateMapSize();
  MapData* map = mapData.Get();
  if (!map) return;
  // Objects drawn by their own means (a full-screen animation, a countdown, a video on a camera plane)
  // stay off the stage camera.
  std::vector<engine::Transform*> excluded;
  // Lists each descendant by itself as well as the root, inactive ones included, so a part that is
  // shown later is covered too.
  auto exclude = [&excluded](engine::Transform* root) {
    if (!root) return;
    excluded.push_back(root);
    for (engine::Transform* t : root->GetGameObject()->GetComponentsInChildren<engine::Transform>(true))
      excluded.push_back(t);
  };
  if (engine::Animator* gameOver = map->animCustomGameOver.Get()) exclude(gameOver->GetTransform());
  // A video in MaterialOverride mode is drawn on an object of the stage, so it stays in the
  // stage's layer.
  for (engine::VideoPlayer* video : map->GetGameObject()->GetComponentsInChildren<engine::VideoPlayer>(true))
    if (video->RenderMode() != engine::VideoRenderMode::MaterialOverride) exclude(video->GetTransform());
  if (IntroData* intro = map->introAsset.Get()) exclude(intro->GetTransform());
  GameObjectExtensions::SetLayerRecursively(map->GetGameObject(), "Map", &excluded);
  // Inactive anchors are updated too, so those switched on later already stand in place for the
  // new view.
  for (WorldObjectPositionController* anchor :
       map->GetGameObject()->GetComponentsInChildren<WorldObjectPositionController>(true))
    anchor->OnUpdatePosition();
  // The check lets this run again for the same stage without adding a second placement to a prop.
  for (engine::GameObject* prop : ShowProps())
    if (!prop->GetComponent<ShowPropPlacement>()) prop->AddComponent<ShowPropPlacement>();
}

// Finds the direct children of the stage that hold a tappable sprite or a random board at any
// depth, by climbing from each one to just below the stage. A tappable Lamp under Stand yields
// Stand, and a second tappable under Stand adds nothing.
std::vector<engine::GameObject*> GameController::ShowProps() const {
  std::vector<engine::GameObject*> roots;
  const MapData* map = mapData.Get();
  if (!map) return roots;
  engine::Transform* stage = map->GetTransform();
  std::vector<engine::GameObject*> props;
  for (OnTapSprite* tappable : stage->GetGameObject()->GetComponentsInChildren<OnTapSprite>(true))
    props.push_back(tappable->GetGameObject());
  for (RandomEnableSprite* board : stage->GetGameObject()->GetComponentsInChildren<RandomEnableSprite>(true))
    props.push_back(board->GetGameObject());
  for (engine::GameObject* prop : props) {
    engine::Transform* root = prop->GetTransform();
    while (root->Parent() && root->Parent() != stage) root = root->Parent();
    if (root != stage && std::find(roots.begin(), roots.end(), root->GetGameObject()) == roots.end())
      roots.push_back(root->GetGameObject());
  }
  return roots;
}

void GameController::RefreshTapAreaPositionY() {
  const float previous = tapAreaPositionY;
  tapAreaPositionY = CalculateTapAreaPositionY();
  // Without a change of height the notes and clocks must stay untouched.
  if (tapAreaPositionY == previous) return;
  UpdateTapAreaPosition(0);
  // The tap area sits at its height times the fitting ratio in its parent's space; the notes go as far
  // in the world, whatever scales the two parents have.
  float shift = (tapAreaPositionY - previous) * sizeChangeRatio;
  // Subtracting the transformed origin removes the parent's own position and leaves the pure
  // offset. A shift of 0.5 under a parent scaled by 2 is 1 unit in the world, which is 0.25 in a
  // container parent scaled by 4.
  if (const engine::Transform* tap = tTapArea.Get())
    if (const engine::Transform* parent = tap->Parent())
      shift = parent->TransformPoint({0, shift, 0}).y - parent->TransformPoint({0, 0, 0}).y;
  if (const engine::GameObject* container = boxsContainer.Get())
    if (const engine::Transform* parent = container->GetTransform()->Parent())
      shift = parent->InverseTransformPoint({0, shift, 0}).y - parent->InverseTransformPoint({0, 0, 0}).y;
  UpdateBoxPosition(shift);
  // The notes to come keep their beat too: the container and its clocks move as one (as the heard start's
  // correction does), and the lead-in from the spawn height to the line changes by the same time.
  if (boxSpeed <= 0) return;
  // Distance over speed gives the time: for falling notes a shift of -0.5 at speed 10 adds 0.05 to
  // both clocks, while for rising notes the sign is reversed.
  const float moved = (isNoteDownToUp ? shift : -shift) / boxSpeed;
  elapsedPlayTime += moved;
  timeMoving += moved;
}

void GameController::HandleMapNotFound(const Song& song) {
  ReportStageNotFound(song);
  DebugLogger::LogError("Map is not found from downloaded asset " + song.id);
}

// No exclusion list is passed here, so nothing under either tap area is held back from the layer.
void GameController::ResetTapAreaLayer() {
  for (engine::Transform* tap : {tTapArea.Get(), tTapArea2.Get()})
    if (tap) GameObjectExtensions::SetLayerRecursively(tap->GetGameObject(), "Default");
}

// Shares the reference rather than a position, so the perfect area follows the tap area when it
// moves.
void GameController::UseTapAreaAsPerfectArea() {
  perfectArea = tTapArea;
}

}  // namespace tapline
