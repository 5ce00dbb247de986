#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Transform;
}

namespace tapline {

class GameController;

// The world point of the lane camera at the right end of the running game's health bar, at depth 110 in
// front of the camera; false without a running game, health bar or camera.
bool HealthBarEndInWorld(const GameController& game, engine::Vector3& end);
// A lit star's beat: scale to 0.7 and back to 0.5, 0.2 s each, without end, tagged with `owner`.
void StartStarPulse(engine::Transform* transform, const engine::Ref<engine::Object>& owner);

}  // namespace tapline
