#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace engine {

// Clips the widgets below to this object's rect (the screen rectangle around it). Works only beside a
// graphic, which is drawn unless `showMaskGraphic` is off; touches outside the rect miss the children too.
class Mask : public Component {
 public:
  bool ShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool show) { showMaskGraphic_ = show; }
  // Enabled and beside an enabled graphic.
  bool MaskEnabled() const;

  static void Describe(TypeBuilder<Mask>& type);

 private:
  bool showMaskGraphic_ = true;
};

// Clips the widgets below to this object's rect, without needing a graphic.
class RectMask2D : public Component {};

}  // namespace engine
