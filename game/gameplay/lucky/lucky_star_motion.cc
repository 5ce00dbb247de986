/*
 * Converts the right end of the health bar from canvas pixels to a world point in front of the
 * main camera, and starts the endless scale beat that runs on a star's transform until its tweens
 * are stopped.
 */
#include "game/gameplay/lucky/lucky_star_motion.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"

namespace tapline {

bool HealthBarEndInWorld(const GameController& game, engine::Vector3& end) {
  const HealthBar* bar = game.healthBar.Get();
  const engine::Camera* camera = engine::Camera::Main();
  // On this path `end` is left untouched, so test the result before reading it.
  if (!bar || !camera) return false;
  // The bar sits on a screen canvas: its world points are screen pixels.
  engine::RectTransform* rect = bar->GetGameObject()->GetComponent<engine::RectTransform>();
  const float right = rect ? rect->GetRect().XMax() : 0;
  const engine::Vector3 screenEnd = bar->GetTransform()->TransformPoint({right, 0, 0});
  // Only x comes from the transformed right edge; y is the bar's own position.
  end = camera->ScreenToWorldPoint(engine::Vector3(screenEnd.x, bar->GetTransform()->Position().y, 110));
  return true;
}

void StartStarPulse(engine::Transform* transform, const engine::Ref<engine::Object>& owner) {
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Scale(transform, 0.7f, 0.2f))
      .Append(engine::Tweens::Scale(transform, 0.5f, 0.2f))
      .SetLoops(-1)
      .SetTarget(owner);
}

}  // namespace tapline
