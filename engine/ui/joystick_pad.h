#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/services/virtual_joystick.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The on-screen joystick's pad: a press or a drag on it deflects the joystick by the pointer's offset from
// the pad's centre over its radius (half its smaller side), kept inside the circle, and the knob follows;
// the release centres both.
class JoystickPad : public Component,
                    public IPointerDownHandler,
                    public IInitializePotentialDragHandler,
                    public IDragHandler,
                    public IPointerUpHandler {
 public:
  Ref<VirtualJoystick> joystick;
  Ref<RectTransform> knob;

  static void Describe(TypeBuilder<JoystickPad>& type);
  void OnPointerDown(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnDisable() override;

 private:
  void Deflect(const PointerEventData& data);
  void Show(Vector2 axes);
};

}  // namespace engine
