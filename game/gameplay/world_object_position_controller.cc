/*
 * Places a stage object by turning a point on the screen's edge into a world point of the stage
 * camera and subtracting the object's offset. Each update works from the remembered start position
 * instead of the current one, so repeated calls do not add up.
 */
#include "game/gameplay/world_object_position_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/core/debug_logger.h"

namespace tapline {

namespace {

// Has to match the camera object's name in the scene, or nothing is moved.
constexpr const char* kStageCameraName = "MapCamera";

}  // namespace

void WorldObjectPositionController::Describe(engine::TypeBuilder<WorldObjectPositionController>& type) {
  type.Field("anchor", &WorldObjectPositionController::anchor)
      .Field("offsetPosition", &WorldObjectPositionController::offsetPosition)
      .Operation("OnUpdatePosition", &WorldObjectPositionController::OnUpdatePosition);
}

void WorldObjectPositionController::Awake() {
  StartPosition();
}

engine::Vector3 WorldObjectPositionController::StartPosition() {
  // Anything that moves the object before the first call changes what counts as its start.
  if (!hasStartPosition_) {
    startPosition_ = GetTransform()->Position();
    hasStartPosition_ = true;
  }
  return startPosition_;
}

void WorldObjectPositionController::OnUpdatePosition() {
  const engine::Vector3 start = StartPosition();
  // The centre fixes no axis, and a value outside the enum has no valid row or column.
  if (anchor < ScreenAnchor::TOP_LEFT || anchor > ScreenAnchor::BOTTOM_RIGHT ||
      anchor == ScreenAnchor::MIDDLE_CENTER)
    return;
  engine::GameObject* cameraObject = engine::FindObjectByName(kStageCameraName);
  const engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (!camera) {
    DebugLogger::LogWarning(ObjectName() + ": no stage camera to anchor to; left in place");
    return;
  }
  const auto w = static_cast<float>(engine::Screen::Width());
  const auto h = static_cast<float>(engine::Screen::Height());
  // The enum runs row by row, three to a row: MIDDLE_RIGHT is 5, so column 2 and row 1.
  const int column = static_cast<int>(anchor) % 3;
  // Screen y grows upwards, so the top row reads h and the bottom row 0.
  const int row = static_cast<int>(anchor) / 3;
  // Centre columns and middle rows leave that axis at the start position; the other axis reads any
  // point on the edge, so the left or bottom one serves.
  const engine::Vector3 p =
      camera->ScreenToWorldPoint(engine::Vector2(column == 2 ? w : 0, row == 0 ? h : 0));
  // z comes from the start position for every anchor.
  engine::Vector3 position = start;
  if (column != 1) position.x = p.x - offsetPosition.x;
  if (row != 1) position.y = p.y - offsetPosition.y;
  GetTransform()->SetPosition(position);
}

}  // namespace tapline
