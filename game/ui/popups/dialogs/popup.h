#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"

namespace tapline {

// A panel shown and put away by placing it (no animation) at the anchored position of one of two
// placeholder rectangles of the layout. Until the first show or hide it stays where the layout put it.
class Popup : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> hidePos, showPos;
  engine::Ref<engine::GameObject> popup;  // activated by a show; the own object when unset at start

  void init();
  void showPopup();
  // `popup` stays active.
  void hidePopup();
  bool isShow() const { return showing; }
  // Hidden for 0.2 s of scaled time, then shown.
  void ReShow();
  void MoveGuiElement(float x, float y);

  void Start() override;

  static void Describe(engine::TypeBuilder<Popup>& type);

 protected:
  engine::Ref<engine::RectTransform> panelRect;
  bool showing = false;

 private:
  void MoveToShowPos();
  engine::Routine ReShowCor();
};

}  // namespace tapline
