#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace tapline {

class LoopCharacterIcon;

// The drag layer of the loop stage. A press held 0.2 s that is then over an unselected icon lifts a copy
// of its picture under the finger; letting go over a slot runs the icon's tap with that slot as target,
// elsewhere the picture goes back. Over a selected icon the press highlights the icon's slot instead until
// the finger lifts, and the tap the lift causes is ignored.
class LoopCharacterIconDragAndDrop : public engine::Component {
 public:
  static constexpr float LONG_TOUCH_DELAY = 0.2f;
  static constexpr const char* kResource = "Prefabs/Wumbix/LoopCharacterIconDragAndDrop";

  engine::Ref<engine::UiImage> iconImage;
  engine::Ref<LoopCharacterIcon> loopCharacterIcon;
  bool isDragging = false;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::RectTransform> rectTransform;
  float holdTime = 0;
  bool isHoldHandled = false;
  bool isSlotHighlighted = false;

  static void Describe(engine::TypeBuilder<LoopCharacterIconDragAndDrop>& type);

  void Start() override;
  void Update() override;
  void Hide();
  engine::Routine BeginDrag(LoopCharacterIcon* icon);

 private:
  void HandleHold(engine::Vector2 pointer);
  void HandleRelease();
  void SetListScrolling(bool on);
};

}  // namespace tapline
