/*
 * Turns pointer positions into joystick axes and a knob position. Presses and drags go through
 * Deflect(), which does the geometry, while release and disabling go straight to Show() with zero
 * axes; Show() alone writes to the joystick and the knob.
 */
#include "engine/ui/joystick_pad.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

void JoystickPad::Describe(TypeBuilder<JoystickPad>& type) {
  type.Field("joystick", &JoystickPad::joystick).Field("knob", &JoystickPad::knob);
}

void JoystickPad::OnPointerDown(PointerEventData& data) {
  Deflect(data);
}

// The knob follows from the first move, not after the drag threshold.
void JoystickPad::OnInitializePotentialDrag(PointerEventData& data) {
  data.useDragThreshold = false;
}

void JoystickPad::OnDrag(PointerEventData& data) {
  Deflect(data);
}

void JoystickPad::OnPointerUp(PointerEventData&) {
  Show({0, 0});
}

// A pad hidden mid-drag gets no release: it lets go as it goes.
void JoystickPad::OnDisable() {
  Show({0, 0});
}

void JoystickPad::Deflect(const PointerEventData& data) {
  RectTransform* pad = GetComponent<RectTransform>();
  if (!pad) return;
  const std::optional<Vector2> local = pad->ScreenPointToLocalPoint(data.position, data.PressEventCamera());
  // With no point on the pad's plane the last deflection stays.
  if (!local) return;
  const Rect rect = pad->GetRect();
  const float radius = std::min(rect.width, rect.height) / 2;
  if (radius <= 0) return;
  // The rect's origin is the pivot, so the centre is computed rather than taken as zero. On a 200
  // by 100 pad the radius is 50, and a pointer 60 right and 80 up gives (1.2, 1.6), cut back to
  // (0.6, 0.8).
  Vector2 axes{(local->x - (rect.x + rect.width / 2)) / radius,
               (local->y - (rect.y + rect.height / 2)) / radius};
  const float length = std::hypot(axes.x, axes.y);
  if (length > 1) axes = {axes.x / length, axes.y / length};
  Show(axes);
}

void JoystickPad::Show(Vector2 axes) {
  if (VirtualJoystick* stick = joystick.Get()) stick->SetAxes(axes.x, axes.y);
  RectTransform* moved = knob.Get();
  const RectTransform* pad = GetComponent<RectTransform>();
  // The joystick is already set by now, so a pad without a knob still works.
  if (!moved || !pad) return;
  const Rect rect = pad->GetRect();
  const float radius = std::min(rect.width, rect.height) / 2;
  moved->SetAnchoredPosition({axes.x * radius, axes.y * radius});
}

}  // namespace engine
