#include "game/stage/stage_camera_floor.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace tapline {

void StageCameraFloor::LateUpdate() {
  const engine::Camera* camera = GetGameObject()->GetComponent<engine::Camera>();
  if (!camera) return;
  const engine::Transform* carrier = stage.Get();
  const float half = designHalfHeight * (carrier ? carrier->LossyScale().y : 1.0f);
  engine::Transform* t = GetTransform();
  engine::Vector3 at = t->Position();
  at.y = std::min(restY, restY - half + camera->OrthographicSize());
  t->SetPosition(at);
}

}  // namespace tapline
