/*
 * Turns a UI element a little each frame, in proportion to the frame's duration.
 */
#include "game/ui/popups/loading/spinner.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"

namespace tapline {

void Spinner::Update() {
  engine::RectTransform* rect = Progress.Get();
  if (!rect) return;
  engine::Transform* t = rect->GetTransform();
  // At 100 degrees per second, a frame of 0.02 seconds turns it by 2 degrees.
  const engine::Quaternion turn =
      engine::Quaternion::Euler({0, 0, RotationSpeed * engine::Time::DeltaTime()});
  t->SetLocalRotation(t->LocalRotation() * turn);
}

void Spinner::Describe(engine::TypeBuilder<Spinner>& type) {
  type.Field("Progress", &Spinner::Progress).Field("RotationSpeed", &Spinner::RotationSpeed);
}

}  // namespace tapline
