/*
 * Moves a layer by a fraction of another object's movement. FindFollowTarget stores the followed
 * object together with its position as the baseline, and LateUpdate measures movement from that
 * baseline, then advances it.
 */
#include "game/stage/effects/parallax_background.h"

#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "game/stage/playing_game.h"

namespace tapline {
void ParallaxBackground::Describe(engine::TypeBuilder<ParallaxBackground>& type) {
  type.Field("parallaxEffectMultiplier", &ParallaxBackground::parallaxEffectMultiplier)
      .Operation<float>("SetValue", &ParallaxBackground::SetValue)
      .Operation("GetValue", &ParallaxBackground::GetValue);
}

bool ParallaxBackground::FindFollowTarget() {
  PlayingGame* game = PlayingGame::OfScene();
  engine::GameObject* root = game ? game->Background() : nullptr;
  if (!root) return false;
  followTarget = root;
  lastTargetPosition = root->GetTransform()->Position();
  return true;
}

void ParallaxBackground::Start() {
  // A failure here is harmless, because LateUpdate searches again while there is no target.
  FindFollowTarget();
}

void ParallaxBackground::LateUpdate() {
  if (!PlayingGame::OfScene()) return;
  if (!followTarget && !FindFollowTarget()) return;
  const engine::Vector3 target = followTarget->GetTransform()->Position();
  // Zero on the frame the target is found, so the layer does not jump.
  const engine::Vector3 moved = target - lastTargetPosition;
  engine::Transform* self = GetTransform();
  const float step = engine::Time::DeltaTime();
  // With a multiplier of 0.5, a root that moved 2 units shifts the layer by 1.
  engine::Tweens::MoveX(self, self->Position().x + moved.x * parallaxEffectMultiplier, step);
  engine::Tweens::MoveY(self, self->Position().y + moved.y * parallaxEffectMultiplier, step);
  lastTargetPosition = target;
}

}  // namespace tapline
